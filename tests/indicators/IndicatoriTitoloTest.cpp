/*
 * Checks the per-security indicator container. Reading an accessor creates that indicator on first
 * use, except for the Bollinger bands, which stay empty until they are set. A recomputation on a
 * series too short for an indicator leaves that indicator empty rather than holding values from
 * the old days. Recomputing never creates an indicator that was not there.
 */
#include "GiorniDiProva.h"
#include "TestSupport.h"
#include "indicators/IndicatoriTitolo.h"
#include <gtest/gtest.h>

TEST(IndicatoriTitolo, ReadingCreatesExceptTheBands)
{
    IndicatoriTitolo t;
    EXPECT_EQ(t.bollingerBands(), nullptr);
    // The same MACD is returned on every call, so the first read creates it once.
    MACD *primo = &t.macd();
    EXPECT_EQ(&t.macd(), primo);
    EXPECT_EQ(t.medieMobili().Count(), 0);
}

TEST(IndicatoriTitolo, ReloadOnTooFewDaysKeepsNoValuesOfTheOldDays)
{
    MessaggiRegistrati msg;
    const DayDates prima = giorniCasuali(80);
    IndicatoriTitolo t;
    ASSERT_NE(t.medieMobili().Add(20, prima, 0, 255, 0, QStringLiteral("20S")), nullptr);
    ASSERT_NE(t.rsis().Add(14, prima, 255, 0, QStringLiteral("14")), nullptr);
    ASSERT_NE(t.stochastics().Add(14, 1, 3, prima, 3, 1, 1, 2, 0, 2, QStringLiteral("1_14_3")), nullptr);
    ASSERT_TRUE(t.macd().Calcola(prima));
    ASSERT_TRUE(t.pistaCiclica().Calcola(prima));
    ASSERT_TRUE(t.obv().Calcola(prima));
    auto bande = std::make_unique<BollingerBands>();
    ASSERT_TRUE(bande->Calcola(prima));
    t.impostaBollingerBands(std::move(bande));

    const DayDates dopo = giorniCasuali(8);
    // Eight days are too few for every indicator here except OBV, which has a value on every day.
    t.Ricalcola(dopo);
    EXPECT_EQ(t.medieMobili().Item(1).mDati().Count(), 0);
    EXPECT_EQ(t.rsis().Item(1).mDati().Count(), 0);
    EXPECT_EQ(t.stochastics().Item(1).mDati().Count(), 0);
    EXPECT_EQ(t.stochastics().Item(1).mDatiD().Count(), 0);
    EXPECT_EQ(t.macd().mDati().Count(), 0);
    EXPECT_EQ(t.pistaCiclica().mDati().Count(), 0);
    EXPECT_EQ(t.obv().mDati().Count(), 8); // OBV always fits
    EXPECT_EQ(t.bollingerBands()->mDatiUpperBand().Count(), 0);

    // Back on 80 days, the 20-day average has 80 − 20 + 1 = 61 values and the MACD has 80 − 26 + 1
    // = 55.
    t.Ricalcola(prima);
    EXPECT_EQ(t.medieMobili().Item(1).mDati().Count(), 61);
    EXPECT_EQ(t.macd().mDati().Count(), 55);
}

TEST(IndicatoriTitolo, ReloadCreatesNothing)
{
    IndicatoriTitolo t;
    t.Ricalcola(giorniCasuali(50));
    EXPECT_EQ(t.bollingerBands(), nullptr);
}
