/*
 * Tests the indicator value scale: a ladder of step sizes indexed 1 to 45, the choice of a step
 * index that lets a given number of labels fit between a minimum and a maximum, the tick values
 * that step yields, and the drawing of labels on a strip and grid lines on a pane. ScegliPasso
 * picks the index, PassiScalaIndicatori turns it into a step and Tacche lists the ticks;
 * DisegnaScalaValori chains them and draws. SuperficieRegistrata records every drawn element so
 * the tests read back texts and lines. Drawing tests first set the default QLocale to US English,
 * which formats the labels, and restore the system locale at the end.
 */
#include "SuperficieRegistrata.h"
#include "indicators/ScalaIndicatori.h"
#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

namespace {
// A strip on which 5 labels fit: 1500 twips high, "333" 198 twips high.
struct Striscia {
    SuperficieRegistrata strip{1000, 1500};
    SuperficieRegistrata pane{9000, 3000};
};

// Collects the y1 of every recorded line in draw order; on the pane these are the grid lines, so
// each y1 is a tick value.
std::vector<float> valoriTacche(const SuperficieRegistrata &s)
{
    std::vector<float> v;
    for (const auto &e : s.di(ElementoDisegnato::Linea))
        v.push_back(static_cast<float>(e.y1));
    return v;
}
} // namespace

// An index past the top returns the top step, as 46 shows against 45, and the loop checks that the
// ladder strictly rises from 1 to 45.
TEST(ScalaIndicatori, LadderOfSteps)
{
    EXPECT_FLOAT_EQ(ScalaIndicatori::PassiScalaIndicatori(1), 0.005f);
    EXPECT_FLOAT_EQ(ScalaIndicatori::PassiScalaIndicatori(9), 1);
    EXPECT_FLOAT_EQ(ScalaIndicatori::PassiScalaIndicatori(16), 200);
    EXPECT_FLOAT_EQ(ScalaIndicatori::PassiScalaIndicatori(27), 1000000);
    EXPECT_FLOAT_EQ(ScalaIndicatori::PassiScalaIndicatori(29), 2500000);
    EXPECT_FLOAT_EQ(ScalaIndicatori::PassiScalaIndicatori(45), 600000000);
    EXPECT_FLOAT_EQ(ScalaIndicatori::PassiScalaIndicatori(46), 600000000);
    for (int k = 2; k <= 45; ++k)
        EXPECT_GT(ScalaIndicatori::PassiScalaIndicatori(k), ScalaIndicatori::PassiScalaIndicatori(k - 1)) << k;
}

TEST(ScalaIndicatori, StepAndTicks)
{
    // n is the number of labels the strip takes, passo the expected ladder index, and tacche the
    // ticks in the order Tacche returns them.
    struct Caso { float min, max; int n; int passo; std::vector<float> tacche; };
    // Ticks start at the rounded-down minimum or at 0 and climb, then fill below: for -3..7 the
    // step is 2, giving 0, 2, 4, 6 and then -2. For 0.13..0.16 the start rounds down to 0.12
    // because of float division. Index 0 means no step fits.
    const Caso casi[] = {
        {0, 1000, 5, 16, {0, 200, 400, 600, 800}},     // 1000 itself is not drawn
        {-3, 7, 5, 10, {0, 2, 4, 6, -2}},              // -4 is beyond min
        {2e6f, 7e6f, 5, 27, {2e6f, 3e6f, 4e6f, 5e6f, 6e6f}},
        {0.13f, 0.16f, 5, 2, {0.12f, 0.13f, 0.14f, 0.15f}}, // 0.13 / 0.01 falls just short of 13
        {-0.02f, -0.01f, 3, 1, {-0.02f, -0.015f}},
        {0, 4e9f, 5, 0, {}},                           // beyond 600,000,000 a label
    };
    for (const auto &c : casi) {
        const int k = ScalaIndicatori::ScegliPasso(c.min, c.max, c.n);
        EXPECT_EQ(k, c.passo) << c.min << ".." << c.max;
        // With index 0 there is no step, so there are no ticks to compare.
        if (k == 0)
            continue;
        const auto t = ScalaIndicatori::Tacche(c.min, c.max, ScalaIndicatori::PassiScalaIndicatori(k));
        ASSERT_EQ(t.size(), c.tacche.size()) << c.min << ".." << c.max;
        for (size_t i = 0; i < t.size(); ++i)
            EXPECT_NEAR(t[i], c.tacche[i], 1e-5 * std::max(1.0f, std::fabs(c.tacche[i])));
    }
    // Rounds down to a multiple of the step: -3/2 = -1.5 floors to -2, giving -4; 7.9/2 = 3.95
    // floors to 3, giving 6.
    EXPECT_FLOAT_EQ(ScalaIndicatori::ArrotondaAlPasso(-3, 2), -4);
    EXPECT_FLOAT_EQ(ScalaIndicatori::ArrotondaAlPasso(7.9f, 2), 6);
}

TEST(ScalaIndicatori, StripInThousandsWithGridLines)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Striscia s;
    // The pane's own dash style is set here so that the end of the test can check it is back after
    // the grid is drawn dotted.
    s.pane.setDrawStyle(Superficie::Tratteggio);
    ScalaIndicatori::DisegnaScalaValori(s.strip, s.pane, 2e6f, 7e6f, false);
    // With the last argument false the 2e6..7e6 range is shown in thousands. The first text is the
    // legend, and the 7,000 top is not labelled.
    EXPECT_EQ(s.strip.testi(), (std::vector<QString>{QStringLiteral("x 1000"), QStringLiteral("2,000"), QStringLiteral("3,000"),
                                                      QStringLiteral("4,000"), QStringLiteral("5,000"), QStringLiteral("6,000")}));
    const auto griglia = s.pane.di(ElementoDisegnato::Linea);
    // There is one grid line for each of the five ticks.
    ASSERT_EQ(griglia.size(), 5u);
    for (const auto &g : griglia) {
        EXPECT_EQ(g.stile, Superficie::Punteggiata);
        EXPECT_EQ(g.colore, Superficie::RGB(150, 150, 150));
        EXPECT_EQ(g.x1, 0);
        EXPECT_EQ(g.x2, 20000);
    }
    EXPECT_EQ(s.pane.DrawStyle(), Superficie::Tratteggio);
    EXPECT_EQ(s.strip.FontSize(), 8); // the size comes back rounded
    const auto tacca = s.strip.di(ElementoDisegnato::Linea).front();
    EXPECT_EQ(tacca.x2, 113.4);
    EXPECT_EQ(tacca.colore, 1u);
    QLocale::setDefault(QLocale::system());
}

TEST(ScalaIndicatori, DecimalsAndBlankStrip)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Striscia s;
    // With the last argument true the labels carry three decimals. The large range below shows
    // that values are then not divided by 1000.
    ScalaIndicatori::DisegnaScalaValori(s.strip, s.pane, -3, 7, true);
    EXPECT_EQ(s.strip.testi(), (std::vector<QString>{QStringLiteral("0.000"), QStringLiteral("2.000"), QStringLiteral("4.000"),
                                                      QStringLiteral("6.000"), QStringLiteral("-2.000")}));
    // The grid lines sit at the same values, in the same order, as the labels.
    EXPECT_EQ(valoriTacche(s.pane), (std::vector<float>{0, 2, 4, 6, -2}));

    Striscia grande;
    ScalaIndicatori::DisegnaScalaValori(grande.strip, grande.pane, 2e6f, 4e6f, true);
    EXPECT_EQ(grande.strip.testi().front(), QStringLiteral("2,000,000.000")); // undivided, so no "x 1000"

    Striscia vuota;
    // This range has no fitting step, so the call only clears the strip and leaves the pane
    // untouched.
    ScalaIndicatori::DisegnaScalaValori(vuota.strip, vuota.pane, 0, 4e9f, false);
    ASSERT_EQ(vuota.strip.elementi.size(), 1u); // cleared only
    EXPECT_EQ(vuota.strip.elementi[0].tipo, ElementoDisegnato::Pulizia);
    EXPECT_TRUE(vuota.pane.elementi.empty());
    QLocale::setDefault(QLocale::system());
}

// Labels stand centred on their values but never cut by the strip's edges:
// the one at the bottom value, or at a level of 0 or 100, moves inside.
TEST(ScalaIndicatori, EtichetteInteraNellaStriscia)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Checks that each label except the legend, spanning from y1 down by its text height, stays
    // between ScaleTop and ScaleTop + ScaleHeight.
    const auto dentro = [](SuperficieRegistrata &strip) {
        const double alto = strip.ScaleTop(), basso = strip.ScaleTop() + strip.ScaleHeight();
        for (const auto &e : strip.di(ElementoDisegnato::Testo)) {
            if (e.testo.startsWith(QLatin1Char('x')))
                continue; // the legend rests on the bottom edge by itself
            EXPECT_LE(e.y1, alto + 1e-3) << e.testo.toStdString();
            EXPECT_GE(e.y1 - std::fabs(strip.TextHeight(e.testo)), basso - 1e-3) << e.testo.toStdString();
        }
    };
    Striscia scala;
    ScalaIndicatori::DisegnaScalaValori(scala.strip, scala.pane, 2e6f, 7e6f, false);
    dentro(scala.strip);
    Striscia livelli;
    // Levels of 0 and 100 sit on the strip's edges, so their labels must be moved inside.
    ScalaIndicatori::DisegnaLivelli(livelli.strip, livelli.pane, {0, 30, 70, 100}, QStringLiteral("%"));
    ASSERT_EQ(livelli.strip.testi().size(), 4u);
    dentro(livelli.strip);
    QLocale::setDefault(QLocale::system());
}
