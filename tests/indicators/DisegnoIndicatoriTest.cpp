/*
 * Checks what each indicator draws on a recording surface that keeps every line, rectangle and
 * text it receives. Each test computes an indicator on a small or seeded day series, then draws
 * it. It checks which days get segments or columns, their positions in the surface's scale, and
 * the colours and line styles. It also checks the legend texts and which font and line style are
 * left on the pane afterwards. The last test uses a bare oscillator pane fed raw values to show
 * how infinite, overflowing and missing values are handled.
 */
#include "GiorniDiProva.h"
#include "SuperficieRegistrata.h"
#include "TestSupport.h"
#include "indicators/BollingerBands.h"
#include "indicators/MACD.h"
#include "indicators/MediaMobile.h"
#include "indicators/OBV.h"
#include "indicators/RSI.h"
#include "indicators/ScalaIndicatori.h"
#include "indicators/SerieGiorni.h"
#include "indicators/Stochastic.h"
#include <cmath>
#include <limits>
#include <gtest/gtest.h>

namespace {
// Closes 1, 2, …, n, so a simple average over any window equals its middle close.
std::vector<float> salita(int n)
{
    std::vector<float> c;
    for (int i = 1; i <= n; ++i)
        c.push_back(static_cast<float>(i));
    return c;
}
} // namespace

// Ten days across 20000 units give 2000 per day, with each value drawn at its day's centre. With a
// 3-day simple average of closes 1..10, the first value falls on day 3 (index 2), so x1 = 2·2000 +
// 1000 = 5000 and y1 = (1+2+3)/3 = 2. The last value is on day 10, so there are 7 segments. The
// legend draws its sample line in the average's own style and its text in Arial. It then restores
// the font name, size and line style the pane had before.
TEST(DisegnoIndicatori, AverageStartsAtItsFirstDayAndLegendKeepsTheSurface)
{
    MediaMobile m;
    m.setGiorni(3);
    m.setTipo(0);
    m.setColore(200);
    m.setStileLinea(Superficie::TrattoPunto);
    ASSERT_TRUE(m.Calcola(giorniConChiusure(salita(10))));
    SuperficieRegistrata area(9000, 3000);
    area.Scale(0, 10, 20000, 0);
    m.Disegna(area, 10, 1, 0);
    const auto linee = area.di(ElementoDisegnato::Linea);
    ASSERT_EQ(linee.size(), 7u); // days 3 to 9, each to the next day
    EXPECT_DOUBLE_EQ(linee[0].x1, 5000);
    EXPECT_DOUBLE_EQ(linee[0].x2, 7000);
    EXPECT_FLOAT_EQ(linee[0].y1, 2);
    EXPECT_EQ(linee[0].colore, 200u);
    EXPECT_EQ(linee[0].stile, Superficie::Continua); // the pane's style, not the legend's

    area.setFontName(QStringLiteral("Courier"));
    area.setFontSize(11);
    m.DisegnaSpiegazione(area, 200, 9);
    EXPECT_EQ(area.testi(), std::vector<QString>{QStringLiteral("MM 3gg Semplice")});
    const auto campione = area.di(ElementoDisegnato::Linea).back();
    EXPECT_EQ(campione.stile, Superficie::TrattoPunto);
    EXPECT_DOUBLE_EQ(campione.x2 - campione.x1, 567);
    EXPECT_EQ(area.di(ElementoDisegnato::Testo)[0].fontName, QStringLiteral("Arial"));
    EXPECT_EQ(area.FontName(), QStringLiteral("Courier"));
    EXPECT_EQ(area.FontSize(), 11);
    EXPECT_EQ(area.DrawStyle(), Superficie::Continua);
}

// RSI defaults to 14 days. On 40 days its first value is on day 15, so a view of days 11 to 40
// joins days 15 to 39, each to the next day.
TEST(DisegnoIndicatori, RsiPaneLevelsAndLegend)
{
    RSI r;
    ASSERT_TRUE(r.Calcola(giorniCasuali(40)));
    SuperficieRegistrata area(9000, 3000), strip(1000, 3000);
    // Placing the scale writes the 30 and 70 labels on the strip and draws two dotted level lines
    // across the pane. These lines stay among the pane's lines after the series is drawn.
    r.ImpostaScala(area, strip);
    EXPECT_EQ(strip.testi(), (std::vector<QString>{QStringLiteral("30"), QStringLiteral("70")}));
    const auto livelli = area.di(ElementoDisegnato::Linea);
    ASSERT_EQ(livelli.size(), 2u);
    EXPECT_EQ(livelli[0].stile, Superficie::Punteggiata);
    r.Disegna(area, strip, 30, 11, 0);
    EXPECT_EQ(area.di(ElementoDisegnato::Linea).size(), 2u + 25u); // days 15 to 39, each to the next
    r.DisegnaSpiegazione(area, 100, 90);
    EXPECT_EQ(area.testi().back(), QStringLiteral("RSI 14gg"));
}

// Closes 10, 11, 11, 10.5 with volumes 5000, 2000, 3000, 4000 give OBV 0, 2, -1, -5 in thousands.
// The equal close on day 3 subtracts its volume.
TEST(DisegnoIndicatori, ObvColumnsReachTheZeroLineAndNoVisibleDaysDrawNothing)
{
    OBV o;
    ASSERT_TRUE(o.Calcola(giorniConChiusure({10, 11, 11, 10.5f}, {5000, 2000, 3000, 4000})));
    SuperficieRegistrata area(9000, 3000), strip(1000, 1500);
    // Zero visible days: nothing is drawn on either surface, not even the scale.
    o.Disegna(area, strip, 0, 1, 0, false);
    EXPECT_TRUE(area.elementi.empty());
    EXPECT_TRUE(strip.elementi.empty());

    // Four visible days fit 20000 units at 5000 per day. Day 2's column is centred at 5000 + 2500
    // and is 2500 wide. It runs from its value 2 down to the zero line, and the vertical scale
    // spans the series' range 2 to -5.
    o.Disegna(area, strip, 4, 1, 0, false);
    EXPECT_DOUBLE_EQ(area.ScaleTop(), 2);
    EXPECT_DOUBLE_EQ(area.ScaleTop() + area.ScaleHeight(), -5);
    const auto colonne = area.di(ElementoDisegnato::Rettangolo);
    ASSERT_EQ(colonne.size(), 4u);
    EXPECT_DOUBLE_EQ(colonne[1].x1, 5000 + 2500 - 1250);
    EXPECT_DOUBLE_EQ(colonne[1].x2, 5000 + 2500 + 1250);
    EXPECT_FLOAT_EQ(colonne[1].y1, 2);
    EXPECT_EQ(colonne[1].y2, 0);
    EXPECT_TRUE(colonne[1].pieno);
    EXPECT_EQ(area.testi().back(), QStringLiteral("OBV (x 1000)"));
}

TEST(DisegnoIndicatori, MacdSignalOverColumnsAndNothingWithoutSeries)
{
    MessaggiRegistrati msg;
    SuperficieRegistrata area(9000, 3000), strip(1000, 1500);
    // With 20 days the MACD cannot be computed, so it has no series and draws nothing.
    MACD vuoto;
    vuoto.Calcola(giorniCasuali(20));
    vuoto.Disegna(area, strip, 20, 1, 0, false);
    EXPECT_TRUE(area.elementi.empty());

    MACD m;
    m.setGraphStyle(2);
    ASSERT_TRUE(m.Calcola(giorniCasuali(60)));
    area.setDrawStyle(Superficie::Tratteggio);
    // Graph style 2 draws the MACD as columns, one per value on days 26 to 60. The 9-day signal is
    // drawn in the MA colour with dash-dot lines from day 34. Drawing leaves the MACD's own line
    // style on the pane in place of the dashed style set before.
    m.Disegna(area, strip, 60, 1, 0, true);
    EXPECT_EQ(area.di(ElementoDisegnato::Rettangolo).size(), 35u);  // days 26 to 60
    int segnale = 0;
    for (const auto &l : area.di(ElementoDisegnato::Linea))
        segnale += l.colore == static_cast<uint32_t>(m.coloreMA()) && l.stile == Superficie::TrattoPunto;
    EXPECT_EQ(segnale, 26 + 1); // days 34 to 59, plus the legend sample
    EXPECT_EQ(area.DrawStyle(), m.StileLinea());
    const auto t = area.testi();
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[t.size() - 2], QStringLiteral("MACD "));
    EXPECT_EQ(t.back(), QStringLiteral("MM 9 Esponenziale"));
}

TEST(DisegnoIndicatori, StochasticLegendsAndLevels)
{
    // One seeded series is shared by both cases, so only the slowing period differs. A slowing of
    // 1 names the %K line Fast, and any other value names it Slow with its period.
    const DayDates g = giorniCasuali(40);
    struct Caso { int16_t slowing; QString k; };
    const Caso casi[] = {{1, QStringLiteral("Stochastic %K (14) Fast")}, {3, QStringLiteral("Stochastic %K (14) Slow (3)")}};
    for (const auto &c : casi) {
        Stochastic s;
        s.setGiorniSlowingPeriod(c.slowing);
        ASSERT_TRUE(s.Calcola(g));
        SuperficieRegistrata area(9000, 3000), strip(1000, 3000);
        s.ImpostaScala(area, strip);
        EXPECT_EQ(strip.testi(), (std::vector<QString>{QStringLiteral("20 %"), QStringLiteral("50 %"), QStringLiteral("80 %")}));
        // Drawing the stochastic leaves the pane's line style solid.
        s.Disegna(area, strip, 40, 1, 0);
        EXPECT_EQ(area.DrawStyle(), Superficie::Continua);
        s.DisegnaSpiegazione(area, 100, 90);
        const auto t = area.testi();
        EXPECT_EQ(t[t.size() - 2], c.k);
        EXPECT_EQ(t.back(), QStringLiteral("Stochastic %D(3)"));
    }
}

// Twenty alternating closes with the default 20-day bands give one value only, so no segment is
// drawn. The bands' own dashed style is still left on the pane.
TEST(DisegnoIndicatori, BollingerLeavesItsStyleOnThePane)
{
    BollingerBands b;
    b.setStileLinea(Superficie::Tratteggio);
    ASSERT_TRUE(b.Calcola(giorniConChiusure(chiusureAlterne(20))));
    SuperficieRegistrata area(9000, 3000);
    b.Disegna(area, 20, 1, 0);
    EXPECT_TRUE(area.di(ElementoDisegnato::Linea).empty()); // one value: no segment
    EXPECT_EQ(area.DrawStyle(), Superficie::Tratteggio);
    b.DisegnaSpiegazione(area, 200, 10);
    EXPECT_EQ(area.testi().back(), QStringLiteral("Bollinger Bands (MA:20 width: 2)"));
}

// Every 20-day window of alternating 9 and 11 has mean 10 and deviation 1. Width 2 therefore puts
// the bands at 12 and 8 and the middle line at 10. On 24 days the values fall on days 20 to 24,
// giving 4 segments for each of the three lines. Each segment is one day (20000/24) wide and
// starts at the centre of day 20.
TEST(DisegnoIndicatori, BollingerBandsAndMiddleLineFromTheirFirstDay)
{
    BollingerBands b;
    b.setStileLineaMA(Superficie::TrattoPunto);
    ASSERT_TRUE(b.Calcola(giorniConChiusure(chiusureAlterne(24))));
    SuperficieRegistrata area(9000, 3000);
    area.Scale(0, 15, 20000, 5);
    b.Disegna(area, 24, 1, 0);
    const double passo = 20000.0 / 24;
    int su = 0, giu = 0, medie = 0;
    for (const auto &l : area.di(ElementoDisegnato::Linea)) {
        if (l.colore == static_cast<uint32_t>(b.coloreMA())) {
            EXPECT_FLOAT_EQ(l.y1, 10);
            EXPECT_EQ(l.stile, Superficie::TrattoPunto);
            ++medie;
            continue;
        }
        EXPECT_EQ(l.colore, static_cast<uint32_t>(b.colore()));
        EXPECT_EQ(l.stile, Superficie::Continua);
        EXPECT_NEAR(l.x2 - l.x1, passo, 1e-6);
        if (l.y1 == 12 && l.y2 == 12)
            ++su;
        if (l.y1 == 8 && l.y2 == 8)
            ++giu;
    }
    // days 20 to 23, each to the next day
    EXPECT_EQ(su, 4);
    EXPECT_EQ(giu, 4);
    EXPECT_EQ(medie, 4);
    EXPECT_DOUBLE_EQ(area.di(ElementoDisegnato::Linea)[0].x1, 19 * passo + passo / 2);
}

namespace {
// A pane whose series is given as it is, whatever its values.
class SerieData : public OscillatorePannello {
public:
    // The colour 200 given to the base is what the test below uses to pick out the series lines.
    // Maximum and minimum are taken over the non-NaN values only, so a NaN never widens the range.
    explicit SerieData(const std::vector<float> &valori) : OscillatorePannello(200, 0, false)
    {
        // The values go into the series exactly as given, with no computation.
        SerieGiorni::riempi(dati_, valori.data(), static_cast<int>(valori.size()));
        for (float v : valori)
            if (!std::isnan(v)) {
                massimo_ = std::max(massimo_, v);
                minimo_ = std::min(minimo_, v);
            }
    }
    int Ritardo() const override { return 0; }
    bool Calcola(const DayDates &) override { return true; }
    void DisegnaSpiegazione(Superficie &, float, float) const override {}

protected:
    int TipoIndicatore() const override { return 2; }
    bool Decimali() const override { return false; }
    QString TestoRiga() const override { return QStringLiteral("X"); }
};
} // namespace

// A value the pane cannot place never reaches a conversion to a position:
// an infinite value or a span past the range of a float leaves the pane
// saying so; a missing value (NaN) is skipped and the rest is drawn.
TEST(DisegnoIndicatori, AValueThePaneCannotPlace)
{
    // For each bad case, both absolute and relative ranges must show only the refusal text, with
    // no series, grid or strip labels. The NaN case must instead draw the rest of the series.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct { const char *nome; std::vector<float> valori; bool disegnabile; } casi[] = {
        {"infinite", {1, 2, inf, 3}, false},
        {"minus infinite", {1, -inf, 2, 3}, false},
        {"span past the range", {3e38f, 1, -3e38f, 2}, false},
        {"missing value", {1, nan, 2, 3}, true},
    };
    for (const auto &c : casi) {
        for (const bool relativi : {false, true}) {
            SerieData s(c.valori);
            SuperficieRegistrata area(9000, 3000), strip(1000, 1500);
            // Four values and four visible days. For {1, NaN, 2, 3}, the NaN breaks the joins 1–2
            // and 2–3, so only the join from day 3 to day 4 remains.
            s.Disegna(area, strip, 4, 1, 0, relativi);
            const auto testi = area.testi();
            if (c.disegnabile) {
                EXPECT_TRUE(testi.empty()) << c.nome;
                size_t serie = 0;
                for (const auto &l : area.di(ElementoDisegnato::Linea))
                    serie += l.colore == 200;
                EXPECT_EQ(serie, 1u) << c.nome << ": days 3 to 4 only";
                EXPECT_FALSE(strip.testi().empty()) << c.nome;
                continue;
            }
            ASSERT_EQ(testi.size(), 1u) << c.nome;
            EXPECT_TRUE(testi[0].startsWith("L'indicatore non si può disegnare")) << c.nome;
            EXPECT_TRUE(area.di(ElementoDisegnato::Linea).empty()) << c.nome << ": no series, no grid";
            EXPECT_TRUE(strip.testi().empty()) << c.nome;
        }
    }
    // The strip itself never draws ticks for such a range.
    SuperficieRegistrata strip(1000, 1500), pane(9000, 3000);
    // A value range from 0 to infinity leaves both the strip and the pane empty.
    ScalaIndicatori::DisegnaScalaValori(strip, pane, 0, inf, false);
    EXPECT_TRUE(strip.testi().empty());
    EXPECT_TRUE(pane.di(ElementoDisegnato::Linea).empty());
}
