/*
 * Checks the Bollinger band indicator end to end. Calcola fills the upper band, the lower band and
 * the average they carry, and CalcolaMaxMinRelative then takes the extremes over a stretch of
 * visible days. The cases cover worked closes, flat closes, a stretch in the middle of random
 * days, and too few days.
 */
#include "GiorniDiProva.h"
#include "TestSupport.h"
#include "indicators/BollingerBands.h"
#include <gtest/gtest.h>

TEST(BollingerBands, AlternatingClosesGiveBandsTwelveAndEight)
{
    BollingerBands b;
    ASSERT_TRUE(b.Calcola(giorniConChiusure(chiusureAlterne(20))));
    EXPECT_EQ(valoriDi(b.mDatiUpperBand()), std::vector<float>{12});
    EXPECT_EQ(valoriDi(b.mDatiLowerBand()), std::vector<float>{8});
    EXPECT_EQ(valoriDi(b.mDatiMA().mDati()), std::vector<float>{10});
    // Twenty closes with a 20-day period give a single value, so the lag is 20 - 1 = 19.
    EXPECT_EQ(b.Ritardo(), 19);
    b.CalcolaMaxMinRelative(20, 1, false);
    EXPECT_FLOAT_EQ(b.Massimo(), 12);
    EXPECT_FLOAT_EQ(b.Minimo(), 8);
}

TEST(BollingerBands, FlatClosesWidenTheRange)
{
    BollingerBands b;
    // Both bands sit at 7 here, so the expected extremes show that a range of zero is opened by
    // 0.005 on each side.
    ASSERT_TRUE(b.Calcola(giorniConChiusure(std::vector<float>(25, 7.0f))));
    b.CalcolaMaxMinRelative(25, 1, false);
    EXPECT_NEAR(b.Massimo(), 7.005, 1e-5);
    EXPECT_NEAR(b.Minimo(), 6.995, 1e-5);
}

TEST(BollingerBands, VisibleRangeCountsExactlyTheDrawnDays)
{
    const DayDates g = giorniCasuali(120);
    BollingerBands b;
    ASSERT_TRUE(b.Calcola(g));
    const int start = 60, visibili = 30;
    float alto = -1e9f, basso = 1e9f;
    for (int i = start; i < start + visibili; ++i) {
        // Band item k belongs to day k + 19, so day i is read at item i - 19.
        alto = std::max(alto, b.mDatiUpperBand().Item(i - 19).Valore);
        basso = std::min(basso, b.mDatiLowerBand().Item(i - 19).Valore);
    }
    b.CalcolaMaxMinRelative(visibili, start, true);
    EXPECT_EQ(b.Massimo(), alto);
    EXPECT_EQ(b.Minimo(), basso);
}

TEST(BollingerBands, TooFewDaysLeaveNoBands)
{
    MessaggiRegistrati msg;
    BollingerBands b;
    ASSERT_TRUE(b.Calcola(giorniCasuali(30)));
    // The 19 days fall one short of the period. The failure also empties the bands left by the
    // 30-day run just above.
    EXPECT_FALSE(b.Calcola(giorniCasuali(19)));
    EXPECT_EQ(msg.testi(), QStringList{QStringLiteral("La media a  20 giorni non è possibile. Non ci sono dati sufficienti nel titolo")});
    EXPECT_EQ(b.mDatiUpperBand().Count(), 0);
    EXPECT_EQ(b.mDatiLowerBand().Count(), 0);
    EXPECT_EQ(b.mDatiMA().mDati().Count(), 0);
}
