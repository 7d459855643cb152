#include "chart/Pannelli.h"
#include <gtest/gtest.h>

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

TEST(Pannelli, AltezzaMinimaDelPannelloPrezzi)
{
    struct Caso { int indicatori; int32_t altezza; bool massimizzata; int32_t prezzi; std::optional<int32_t> finestra; };
    const Caso casi[] = {
        {1, 4000, false, 4000 - 1011 - 1463, std::nullopt},
        {2, 4000, false, 1134, 500 + 1134 + 2 * 1463 + 500},
        {2, 4000, true, 1134, std::nullopt},     // a maximized window keeps its size
        {0, 1145, false, 1134, 500 + 1134 + 500}, // 1145 - 1011 = 134 < 1134
    };
    for (const Caso &c : casi) {
        Pannelli p(45);
        for (int k = 0; k < c.indicatori; ++k)
            p.AggiungiPannello();
        auto l = p.CalcolaLayout(10000, c.altezza, 15, c.massimizzata);
        EXPECT_EQ(p[1].Altezza, c.prezzi) << c.indicatori << " " << c.altezza;
        EXPECT_EQ(l.AreaGrafico[1].height(), c.prezzi);
        EXPECT_EQ(l.AltezzaFinestra, c.finestra);
    }
}
