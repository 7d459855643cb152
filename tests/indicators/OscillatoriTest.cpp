/*
 * Checks OBV, MACD and the cyclic track on worked and seeded series. Each test checks the values,
 * the ranges over the whole series and over a visible window, the lags, and the refusals when
 * there are too few days. Flat series must still give a range of nonzero height. Values that
 * cannot be computed must never become a NaN range.
 */
#include "GiorniDiProva.h"
#include "TestSupport.h"
#include "indicators/MACD.h"
#include "indicators/OBV.h"
#include "indicators/PistaCiclica.h"
#include <cmath>
#include <gtest/gtest.h>

TEST(OBV, SeriesAndWholeRange)
{
    struct Caso { std::vector<float> chiusure; std::vector<int32_t> volumi; std::vector<float> attesi; float massimo, minimo; };
    // Values are in thousands. A rise adds the day's volume and a fall or equal close subtracts
    // it. The first day's 0 is not counted toward the minimum, which is why closes 1, 2, 3 give a
    // minimum of 1.
    const Caso casi[] = {
        {{10, 11, 11, 10.5f}, {5000, 2000, 3000, 4000}, {0, 2, -1, -5}, 2, -5},
        {{1, 2, 3}, {1000, 1000, 1000}, {0, 1, 2}, 2, 1}, // day 1 does not count for the bottom
        {{3, 2, 1}, {1000, 1000, 1000}, {0, -1, -2}, 0, -2},
        {{5}, {1000}, {0}, 0, 1e9f},
    };
    for (const auto &c : casi) {
        OBV o;
        ASSERT_TRUE(o.Calcola(giorniConChiusure(c.chiusure, c.volumi)));
        EXPECT_EQ(valoriDi(o.mDati()), c.attesi);
        EXPECT_EQ(o.Massimo(), c.massimo);
        EXPECT_EQ(o.Minimo(), c.minimo);
    }
    OBV o;
    EXPECT_EQ(o.GraphStyle(), 2);
    EXPECT_EQ(o.Ritardo(), 0);
}

TEST(OBV, VisibleRange)
{
    OBV o;
    ASSERT_TRUE(o.Calcola(giorniConChiusure({10, 11, 11, 10.5f}, {5000, 2000, 3000, 4000})));
    // Relative (true) takes the range of days 2 and 3 only. Absolute (false) keeps the maximum and
    // minimum of the whole series.
    o.CalcolaMaxMinVisibili(2, 2, true); // days 2 and 3: 2 and -1
    EXPECT_EQ(o.MassimoRel(), 2);
    EXPECT_EQ(o.MinimoRel(), -1);
    o.CalcolaMaxMinVisibili(2, 2, false);
    EXPECT_EQ(o.MassimoRel(), 2);
    EXPECT_EQ(o.MinimoRel(), -5);
}

TEST(MACD, RefusalsByNumberOfDays)
{
    struct Caso { int giorni; bool riesce; QStringList messaggi; int valori, segnale; };
    // The 26-day average needs 26 days, so 25 days gives its warning. The 9-day signal needs 26 +
    // 9 − 1 = 34 days, and below that the MACD fails silently. On 60 days there are 60 − 26 + 1 =
    // 35 MACD values and 35 − 9 + 1 = 27 signal values.
    const Caso casi[] = {
        {25, false, {QStringLiteral("La media a  26 giorni non è possibile. Non ci sono dati sufficienti nel titolo")}, 0, 0},
        {30, false, {}, 0, 0},
        {33, false, {}, 0, 0},
        {34, true, {}, 9, 1},
        {60, true, {}, 35, 27},
    };
    for (const auto &c : casi) {
        MessaggiRegistrati msg;
        MACD m;
        EXPECT_EQ(m.Calcola(giorniCasuali(c.giorni)), c.riesce) << c.giorni;
        EXPECT_EQ(msg.testi(), c.messaggi);
        EXPECT_EQ(m.mDati().Count(), c.valori);
        EXPECT_EQ(m.Segnale().Count(), c.segnale);
    }
}

TEST(MACD, LagsDefaultsAndFlatCloses)
{
    MACD m;
    EXPECT_EQ(m.Ritardo(), 25);
    EXPECT_EQ(m.RitardoSegnale(), 33);
    EXPECT_EQ(m.StileLineaMA(), 3);
    EXPECT_EQ(m.coloreMA(), IndicatoreBase::RGB(200, 0, 0));
    // Flat closes make every MACD value 0, and the range is widened to ±0.005 so it never has zero
    // height.
    ASSERT_TRUE(m.Calcola(giorniConChiusure(std::vector<float>(40, 12.0f))));
    for (float v : valoriDi(m.mDati()))
        EXPECT_EQ(v, 0.0f);
    EXPECT_NEAR(m.Massimo(), 0.005, 1e-7);
    EXPECT_NEAR(m.Minimo(), -0.005, 1e-7);
}

TEST(MACD, ReloadWithTooFewDaysClearsTheSeries)
{
    MessaggiRegistrati msg;
    MACD m;
    ASSERT_TRUE(m.Calcola(giorniCasuali(50)));
    EXPECT_FALSE(m.Calcola(giorniCasuali(30)));
    EXPECT_EQ(m.mDati().Count(), 0);
    EXPECT_EQ(m.Segnale().Count(), 0);
}

TEST(MACD, VisibleWindowBeforeTheFirstValueKeepsTheStartValuesWidened)
{
    MACD m;
    ASSERT_TRUE(m.Calcola(giorniCasuali(60)));
    // A window that holds no MACD value still yields a range, and the test expects it from the
    // whole-series bounds widened by 0.005 in opposite directions.
    m.CalcolaMaxMinVisibili(10, 5, true); // days 5 to 14: no MACD value
    EXPECT_FLOAT_EQ(m.MassimoRel(), static_cast<float>(m.Minimo() + 0.005));
    EXPECT_FLOAT_EQ(m.MinimoRel(), static_cast<float>(m.Massimo() - 0.005));
}

TEST(PistaCiclica, WorkedClosesAndRefusal)
{
    MessaggiRegistrati msg;
    PistaCiclica p;
    EXPECT_EQ(p.Ritardo(), 9);
    // The lag is 9, so 11 closes give 2 values, and ten flat closes give a single 0 with the range
    // widened to ±0.005. Nine closes are too few for its 10-day average, which gives the warning
    // and empties the series.
    ASSERT_TRUE(p.Calcola(giorniConChiusure({10, 10, 10, 10, 10, 10, 10, 10, 10, 11, 11})));
    const auto v = valoriDi(p.mDati());
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[0], 8.9109, 1e-4);
    EXPECT_NEAR(v[1], 7.1745, 1e-4);

    ASSERT_TRUE(p.Calcola(giorniConChiusure(std::vector<float>(10, 4.0f))));
    EXPECT_EQ(valoriDi(p.mDati()), std::vector<float>{0});
    EXPECT_NEAR(p.Massimo(), 0.005, 1e-7);
    EXPECT_NEAR(p.Minimo(), -0.005, 1e-7);

    EXPECT_FALSE(p.Calcola(giorniConChiusure(std::vector<float>(9, 4.0f))));
    EXPECT_EQ(msg.testi(), QStringList{QStringLiteral("La media a  10 giorni non è possibile. Non ci sono dati sufficienti nel titolo")});
    EXPECT_EQ(p.mDati().Count(), 0);
}

TEST(PistaCiclica, AnAverageOfZeroGivesNoValue)
{
    // Eleven zero closes followed by a 5 make the first two 10-day averages zero, so those days
    // are NaN. The third average is nonzero and has a value, and neither range may become NaN.
    std::vector<float> c(12, 0.0f);
    c[11] = 5.0f;
    PistaCiclica p;
    ASSERT_TRUE(p.Calcola(giorniConChiusure(c)));
    const auto v = valoriDi(p.mDati());
    ASSERT_EQ(v.size(), 3u);
    EXPECT_TRUE(std::isnan(v[0]));
    EXPECT_TRUE(std::isnan(v[1]));
    EXPECT_FALSE(std::isnan(v[2]));
    EXPECT_FALSE(std::isnan(p.Massimo()));
    p.CalcolaMaxMinVisibili(12, 1, true);
    EXPECT_FALSE(std::isnan(p.MassimoRel()));
    EXPECT_FALSE(std::isnan(p.MinimoRel()));
}
