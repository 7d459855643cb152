/*
 * Checks how a trend line is measured against a point, picked among several, drawn, moved and
 * clipped on a chart of one security. The fixture loads 17 days and sets their X positions from
 * CoordinateGrafico, so day i sits at X = 1000 i - 500 (day 1 at 500, day 3 at 2500, day 5 at
 * 4500). Its linea helper builds a Trend and passes it once through Disegna before handing it
 * back. Every test measures or moves lines made that way.
 */
#include "chart/CoordinateGrafico.h"
#include "chart/TrendGrafico.h"
#include "core/Titolo.h"
#include "SuperficieRegistrata.h"
#include <gtest/gtest.h>

namespace {
// 17 days from 9 to 13 with 3 free slots: 20 slots of 1000 units, day i at 1000 i - 500.
struct TitoloProva {
    Titolo t;
    TitoloProva() {
        std::vector<Titolo::RigaArchivio> righe;
        // Seventeen consecutive days: row 3 has 13 where the others have 12 and row 4 has 9 where
        // the others have 10, giving prices from 9 to 13.
        QDate d(2005, 3, 1);
        for (int i = 0; i < 17; ++i, d = d.addDays(1))
            righe.push_back({d, 10, 11, i == 3 ? 13.0 : 12.0, i == 4 ? 9.0 : 10.0, 1000});
        t.CaricaRighe(righe);
        t.VisualizzaUltimiGG(17);
        const CoordinateGrafico c(t);
        // Idx2X takes 1-based day numbers while DayDates is indexed from 0, hence i - 1; the
        // drawing and hit tests below rely on these XData values to place the days.
        for (int16_t i = 1; i <= 17; ++i)
            t.DayDates().data()[i - 1].XData = c.Idx2X(i);
    }
    Trend linea(int16_t i1, float y1, int16_t i2, float y2, bool infinito = false) {
        Trend l;
        l.PuntoIniziale.idx = i1;
        l.PuntoIniziale.ValorePunto.Valore = y1;
        l.PuntoFinale.idx = i2;
        l.PuntoFinale.ValorePunto.Valore = y2;
        l.Infinito = infinito;
        SuperficieRegistrata s(3000, 1500);
        TrendGrafico::Disegna(l, s, t);
        return l;
    }
};
} // namespace

TEST(TrendGrafico, DistanzaDalSegmentoDisegnato)
{
    TitoloProva p;
    struct Caso { const char *nome; Trend linea; float px, py, attesa; };
    const Caso casi[] = {
        {"vertical: only the horizontal gap counts", p.linea(1, 10, 1, 12), 700, 50, 40000},
        {"vertical: on the line", p.linea(1, 10, 1, 12), 500, 11, 0},
        {"horizontal: only the price gap counts", p.linea(1, 11, 5, 11), 19000, 11.5f, 0.25f},
        {"sloping: left of the start", p.linea(1, 10, 5, 12), 400, 10, TrendGrafico::Lontano},
        {"sloping: right of the end", p.linea(1, 10, 5, 12), 4600, 12, TrendGrafico::Lontano},
        {"sloping: on the line", p.linea(1, 10, 5, 12), 2500, 11, 0},
        {"sloping: a price too far (over a thirtieth of the range)", p.linea(1, 10, 5, 12), 2500, 11.2f,
         TrendGrafico::Lontano},
        {"infinite: measured along its extension", p.linea(1, 10, 5, 12, true), 10500, 15, 0},
    };
    for (const Caso &c : casi) {
        // A copy, because the case table is const and the TipoDraw check reads the trend that was
        // passed in.
        Trend l = c.linea;
        // The result is a squared gap: 200 X units from the vertical line give 40000, and half a
        // price unit from the horizontal one gives 0.25. For the sloping line from (500, 10) to
        // (4500, 12), 11.2 at X 2500 is 0.2 above the line, over 4/30 ≈ 0.133 of the 9 to 13 span,
        // so it comes back as Lontano.
        EXPECT_NEAR(TrendGrafico::DistanzaPuntoTrend(l, c.px, c.py, p.t), c.attesa, 1e-3) << c.nome;
        // Measuring leaves every line in Misurato, whichever case it is.
        EXPECT_EQ(l.TipoDraw, Trend::Misurato) << c.nome;
    }
    Trend l = p.linea(1, 10, 5, 12);
    // 0.05 above the line squares to 0.0025 and stays under the limit.
    EXPECT_NEAR(TrendGrafico::DistanzaPuntoTrend(l, 2500, 11.05f, p.t), 0.0025, 1e-4);
}

TEST(TrendGrafico, ZoneDiPresa)
{
    TitoloProva p;
    // end at (4500, 12), middle of the two ends at (2500, 11); the infinite extension does not move them
    struct Caso { float px, py; bool fine, centro; };
    const Caso casi[] = {
        {4500, 12, true, false}, {4599, 111.9f, true, false}, {4600, 12, false, false},
        {4500, 112, false, false}, {2401, 11, false, true}, {2400, 11, false, false},
    };
    for (const Caso &c : casi) {
        // Each case starts from a fresh line set to Misurato, because a hit switches TipoDraw to a
        // drag mode.
        Trend l = p.linea(1, 10, 5, 12, true);
        l.TipoDraw = Trend::Misurato;
        // The grab zone is a box, not a circle: 99 X units together with 99.9 price units still
        // hit the end at (4500, 12), while a gap of 100 on either axis misses. The middle at
        // (2500, 11) behaves the same way: 2401 is in and 2400 is out.
        EXPECT_EQ(TrendGrafico::CheckSpostaPuntoFinale(l, c.px, c.py), c.fine) << c.px << " " << c.py;
        EXPECT_EQ(l.TipoDraw, c.fine ? Trend::TrascinaFine : Trend::Misurato);
        // Reset so the middle check does not start from a mode the end check changed.
        l.TipoDraw = Trend::Misurato;
        EXPECT_EQ(TrendGrafico::CheckSpostaTrend(l, c.px, c.py), c.centro) << c.px << " " << c.py;
        EXPECT_EQ(l.TipoDraw, c.centro ? Trend::TrascinaTutto : Trend::Misurato);
    }
}

TEST(TrendGrafico, SceltaDellaLineaPiuVicina)
{
    TitoloProva p;
    struct Caso { const char *nome; float px, py; int scelta; uint8_t modo; };
    // lines 1 and 2 lie on each other, line 3 is horizontal at 9.5
    const Caso casi[] = {
        {"tie: the earlier line", 2500, 11, 1, Trend::TrascinaTutto},
        {"on the end point", 4500, 12, 1, Trend::TrascinaFine},
        {"on the line, away from its grab zones", 3500, 11.5f, 1, Trend::Misurato},
        {"nearer to the horizontal line", 8000, 9.6f, 3, Trend::Misurato},
        {"a horizontal line is near at any X: the price gap decides", 15000, 13, 3, Trend::Misurato},
        {"far from every line", 15000, 2100, 0, Trend::Misurato},
    };
    for (const Caso &c : casi) {
        Trends trends;
        for (const Trend &l : {p.linea(1, 10, 5, 12), p.linea(1, 10, 5, 12), p.linea(1, 9.5f, 9, 9.5f)})
            trends.Add(l.PuntoIniziale, l.PuntoFinale, 0, false);
        SuperficieRegistrata s(3000, 1500);
        // The lines are drawn before the search, as linea does for a single line.
        TrendGrafico::DisegnaTrends(trends, s, p.t);
        // At X 15000 the flat line is still chosen even though it ends at 8500, unlike the sloping
        // lines, which are Lontano past their ends.
        TrendGrafico::TrovaTrendSelezionato(trends, c.px, c.py, p.t);
        const Trend *scelto = trends.PrimoTrendSelezionato();
        int posizione = 0;
        // Item is 1-based; posizione stays 0 when nothing was selected, as at price 2100.
        for (int i = 1; i <= trends.Count() && scelto; ++i)
            if (&trends.Item(i) == scelto)
                posizione = i;
        EXPECT_EQ(posizione, c.scelta) << c.nome;
        // Only the chosen line is Selected and in a drag mode; all the others stay Misurato.
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(trends.Item(i).Selected, i == c.scelta) << c.nome;
            EXPECT_EQ(trends.Item(i).TipoDraw, i == c.scelta ? c.modo : Trend::Misurato) << c.nome;
        }
    }
}

TEST(TrendGrafico, CancellazioneDeiSelezionati)
{
    Trends vuoto;
    EXPECT_EQ(vuoto.PrimoTrendSelezionato(), nullptr);
    Trends trends;
    for (int i = 1; i <= 5; ++i) {
        Punto a, b;
        a.idx = static_cast<int16_t>(i);
        // Colours 1 to 5 tag the trends; the odd ones (1, 3 and 5) are selected.
        trends.Add(a, b, i, false).Selected = i % 2 == 1;
    }
    EXPECT_EQ(trends.PrimoTrendSelezionato()->colore, 1);
    // Deleting keeps the unselected trends in their order and renumbers them from 1.
    trends.CancellaTrendSelezionati();
    ASSERT_EQ(trends.Count(), 2);
    EXPECT_EQ(trends.Item(1).colore, 2);
    EXPECT_EQ(trends.Item(2).colore, 4);
    EXPECT_EQ(trends.PrimoTrendSelezionato(), nullptr);
}

TEST(TrendGrafico, DisegnoSelezionatoEInfinito)
{
    TitoloProva p;
    Trend l = p.linea(1, 10, 5, 12);
    l.colore = 255 << 8;
    l.Infinito = true;
    SuperficieRegistrata s(3000, 1500);
    // Unselected, the infinite line is drawn once in its own colour, with no circles.
    TrendGrafico::Disegna(l, s, p.t);
    auto linee = s.di(ElementoDisegnato::Linea);
    ASSERT_EQ(linee.size(), 1u);
    EXPECT_EQ(linee[0].colore, l.colore);
    // The extension reaches X 20000, the right edge of the 20 slots. The slope is 2/4000 = 0.0005
    // per unit, carried 15500 units past the end at 4500, so the line ends at 19.75.
    EXPECT_FLOAT_EQ(linee[0].x2, 20000);
    EXPECT_FLOAT_EQ(linee[0].y2, 12 + 0.0005f * 15500); // the slope carried on to the right edge
    EXPECT_TRUE(s.di(ElementoDisegnato::Cerchio).empty());

    l.Selected = true;
    SuperficieRegistrata sel(3000, 1500);
    TrendGrafico::Disegna(l, sel, p.t);
    linee = sel.di(ElementoDisegnato::Linea);
    ASSERT_EQ(linee.size(), 1u);
    // Selection draws the line in red instead of its own colour and adds two circles: the middle
    // at (2500, 11) first, then the end.
    EXPECT_EQ(linee[0].colore, Superficie::RGB(255, 0, 0));
    const auto cerchi = sel.di(ElementoDisegnato::Cerchio);
    ASSERT_EQ(cerchi.size(), 2u);
    EXPECT_EQ(std::pair(cerchi[0].x1, cerchi[0].y1), std::pair(2500.0, 11.0));
    EXPECT_EQ(std::pair(cerchi[1].x1, cerchi[1].y1), std::pair(4500.0, 12.0));
    EXPECT_EQ(cerchi[1].raggio, 100);
    EXPECT_EQ(cerchi[1].riempimento, Superficie::RGB(0, 0, 0));
}

TEST(TrendGrafico, ValoreSpostamentoERitaglio)
{
    TitoloProva p;
    // 0.0005 per unit times the 8000 units from day 1 adds 4 to the start price of 10.
    EXPECT_FLOAT_EQ(TrendGrafico::ValoreTitolo(p.linea(1, 10, 5, 12), 8500, p.t), 14);
    // With both ends on day 3 there is no slope to follow.
    EXPECT_FLOAT_EQ(TrendGrafico::ValoreTitolo(p.linea(3, 10, 3, 12), 8500, p.t), 12); // one day: the end's price

    // moved as a whole: the middle day 3 goes to day 7 and the middle price 11 to 11.5
    Trend l = p.linea(1, 10, 5, 12);
    // X 6500 is day 7, four days right of the middle day 3, so both ends move four days and 0.5
    // up.
    TrendGrafico::CentraTrend(l, 6500, 11.5f, p.t);
    EXPECT_EQ(l.PuntoIniziale.idx, 5);
    EXPECT_EQ(l.PuntoFinale.idx, 9);
    EXPECT_FLOAT_EQ(l.PuntoIniziale.ValorePunto.Valore, 10.5f);
    EXPECT_FLOAT_EQ(l.PuntoFinale.ValorePunto.Valore, 12.5f);

    // an end in the free slots after day 17 comes back onto day 17, on the line
    Trend fuori = p.linea(13, 10, 19, 13);
    // Day 19 lies in a free slot. The line climbs 0.5 a day from 10 on day 13, so on day 17 it
    // reads 12.
    TrendGrafico::Clip(fuori, p.t);
    EXPECT_EQ(fuori.PuntoFinale.idx, 17);
    EXPECT_FLOAT_EQ(fuori.PuntoFinale.ValorePunto.Valore, 12);
    // An end already on day 17 is left as it is.
    Trend dentro = p.linea(13, 10, 17, 13);
    TrendGrafico::Clip(dentro, p.t);
    EXPECT_EQ(dentro.PuntoFinale.idx, 17);
    EXPECT_FLOAT_EQ(dentro.PuntoFinale.ValorePunto.Valore, 13);
    // and a start before day 1 onto day 1, on the line, whatever the end does
    Trend prima = p.linea(-3, 8, 5, 12);
    // From 8 on day -3 at 0.5 a day, day 1 reads 10; the end inside the range is kept.
    TrendGrafico::Clip(prima, p.t);
    EXPECT_EQ(prima.PuntoIniziale.idx, 1);
    EXPECT_FLOAT_EQ(prima.PuntoIniziale.ValorePunto.Valore, 10);
    EXPECT_EQ(prima.PuntoFinale.idx, 5);
    EXPECT_FLOAT_EQ(prima.PuntoFinale.ValorePunto.Valore, 12);
    Trend entrambe = p.linea(-3, 8, 21, 20);
    // The slope is 12/24 = 0.5 a day: day 1 gives 10 and day 17 gives 8 + 20 × 0.5 = 18.
    TrendGrafico::Clip(entrambe, p.t);
    EXPECT_EQ(entrambe.PuntoIniziale.idx, 1);
    EXPECT_EQ(entrambe.PuntoFinale.idx, 17);
    EXPECT_FLOAT_EQ(entrambe.PuntoIniziale.ValorePunto.Valore, 10);
    EXPECT_FLOAT_EQ(entrambe.PuntoFinale.ValorePunto.Valore, 18);
}
