#include "chart/Pannelli.h"
#include <gtest/gtest.h>
#include <vector>

TEST(Pannelli, SoloIlPannelloPrezzi)
{
    Pannelli p(45);
    auto l = p.CalcolaLayout(15000, 9000, 15, false);
    EXPECT_EQ(l.HScroll, QRect(0, 8745, 15000, 255));
    EXPECT_EQ(l.LblPeriodo, QRect(0, 8245, 15000, 500));
    EXPECT_EQ(l.slgrafico, QRect(0, 0, 15000 - 855, 255));
    // from one twip below the slider track down to the date strip: inner height less 1011
    EXPECT_EQ(l.AreaGrafico[1], QRect(0, 256, 15000 - 855, 9000 - 1011));
    EXPECT_EQ(l.LblValori[1], QRect(15000 - 855, 256, 855, 9000 - 1011));
    EXPECT_FALSE(l.AltezzaFinestra);
}

TEST(Pannelli, IndicatoriImpilatiDalBassoInOrdineDiSlot)
{
    Pannelli p(45);
    const int16_t volume = p.AggiungiPannello();
    p[volume].Tipo = 0;
    const int16_t rsi = p.AggiungiPannello();
    p[rsi].Tipo = 1;
    EXPECT_EQ(volume, 2);
    EXPECT_EQ(rsi, 3);
    EXPECT_EQ(p.NumeroPannelli(), 3);

    auto l = p.CalcolaLayout(15000, 9000, 15, false);
    EXPECT_EQ(l.AreaGrafico[2], QRect(0, 8245 - 1418, 15000 - 855, 1418));
    EXPECT_EQ(l.AreaGrafico[3], QRect(0, 8245 - 1463 - 1418, 15000 - 855, 1418));
    // the splitter fills its band except the band's top pixel
    EXPECT_EQ(l.Dimensionatore[2], QRect(0, 8245 - 1418 - 45 + 15, 15000, 30));
    EXPECT_EQ(l.AreaGrafico[1].height(), 8245 - 2 * 1463 - 256);

    // closing the volume pane and opening OBV reuses slot 2, below the RSI
    p.RimuoviPannello(volume);
    EXPECT_EQ(p.NumeroPannelli(), 2);
    const int16_t obv = p.AggiungiPannello();
    p[obv].Tipo = 2;
    EXPECT_EQ(obv, 2);
    l = p.CalcolaLayout(15000, 9000, 15, false);
    EXPECT_GT(l.AreaGrafico[obv].top(), l.AreaGrafico[rsi].top());
}

TEST(Pannelli, RicercaPerTipo)
{
    Pannelli p;
    const int16_t i = p.AggiungiPannello();
    p[i].Tipo = 4;
    EXPECT_TRUE(p.EsisteIndicatore(4));
    EXPECT_EQ(p.TrovaIndicatore(4), 2);
    EXPECT_FALSE(p.EsisteIndicatore(5));
    EXPECT_EQ(p.TrovaIndicatore(5), -1);
    for (int k = 0; k < 6; ++k)
        p.AggiungiPannello();
    EXPECT_EQ(p.TrovaPannelloLibero(), -1);
    EXPECT_EQ(p.AggiungiPannello(), -1);
    EXPECT_EQ(p.NumeroPannelli(), 8);
}

// Over window heights from none at all to roomy, with 0 to 6 indicator panes
// (one of them dragged taller): the price pane keeps its minimum, the controls
// follow one another from top to bottom without overlapping, and a window that
// is not maximized asks for exactly the inner height that gives every pane its
// height, which then lays out without asking again.
TEST(Pannelli, PrezziMaiSottoIlMinimoENessunaSovrapposizione)
{
    const int32_t altezze[] = {0, 300, 1011, 2145, 3000, 4000, 5500, 7000, 9000, 12000, 20000};
    for (int indicatori = 0; indicatori <= 6; ++indicatori) {
        for (const int32_t H : altezze) {
            for (const bool massimizzata : {false, true}) {
                SCOPED_TRACE(testing::Message() << indicatori << " panes, height " << H
                                                << (massimizzata ? " maximized" : ""));
                Pannelli p(45);
                int32_t richieste = 0;
                for (int k = 0; k < indicatori; ++k) {
                    const int16_t i = p.AggiungiPannello();
                    if (k == 1)
                        p[i].Altezza = 3000;
                    richieste += p[i].Altezza + 45;
                }
                const int32_t necessaria = 1011 + 1134 + richieste;
                const auto l = p.CalcolaLayout(10000, H, 15, massimizzata);
                EXPECT_GE(l.AreaGrafico[1].height(), 1134);
                EXPECT_EQ(p[1].Altezza, l.AreaGrafico[1].height());

                // top to bottom: slider, price pane, then each pane's band and pane
                // from the highest slot down, the date strip and the scroll bar
                std::vector<std::pair<int, int>> fasce = {{l.slgrafico.top(), l.slgrafico.bottom() + 1},
                                                          {l.AreaGrafico[1].top(), l.AreaGrafico[1].bottom() + 1}};
                for (int i = 2 + indicatori - 1; i >= 2; --i) {
                    const QRect &area = l.AreaGrafico[static_cast<size_t>(i)];
                    fasce.push_back({area.top() - 45, area.top()});
                    fasce.push_back({area.top(), area.top() + area.height()});
                    EXPECT_EQ(l.LblValori[static_cast<size_t>(i)].top(), area.top());
                    EXPECT_EQ(l.LblValori[static_cast<size_t>(i)].height(), area.height());
                    EXPECT_GE(area.height(), 0);
                    if (H >= necessaria)
                        EXPECT_EQ(area.height(), p[i].Altezza) << "slot " << i;
                }
                fasce.push_back({l.LblPeriodo.top(), l.LblPeriodo.bottom() + 1});
                fasce.push_back({l.HScroll.top(), l.HScroll.bottom() + 1});
                for (size_t k = 1; k < fasce.size(); ++k)
                    EXPECT_LE(fasce[k - 1].second, fasce[k].first) << "control " << k << " overlaps the one above";
                EXPECT_EQ(fasce.back().second, std::max(H, 1011 + 1134 + 45 * indicatori));

                if (massimizzata || H >= necessaria) {
                    EXPECT_FALSE(l.AltezzaFinestra);
                } else {
                    ASSERT_EQ(l.AltezzaFinestra, necessaria);
                    EXPECT_FALSE(p.CalcolaLayout(10000, necessaria, 15, false).AltezzaFinestra);
                }
            }
        }
    }
}
