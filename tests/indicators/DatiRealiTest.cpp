// Every indicator on twenty years of a real index: the ranges each series
// must keep and the counts its lag gives.
#include "GiorniDiProva.h"
#include "TestSupport.h"
#include "indicators/IndicatoriTitolo.h"
#include <QFile>
#include <QTextStream>
#include <cmath>
#include <gtest/gtest.h>

namespace {
DayDates leggiIndice()
{
    DayDates g;
    QFile f(QStringLiteral(VELARIX_DATA_DIR "/sp500-2000.csv"));
    // A missing file gives an empty list, which the test turns into a failure.
    if (!f.open(QIODevice::ReadOnly))
        return g;
    QTextStream in(&f);
    // Skips the header line. Rows with fewer than seven fields are dropped further down.
    in.readLine();
    while (!in.atEnd()) {
        const QStringList c = in.readLine().split(u',');
        if (c.size() < 7)
            continue;
        // Column 0 is an ISO date. Column 6 is divided by 1000 and rounded to the nearest whole
        // number before it is stored as the volume.
        g.Add(QDate::fromString(c[0], Qt::ISODate), c[1].toFloat(), c[4].toFloat(), c[2].toFloat(), c[3].toFloat(),
              static_cast<int32_t>(std::llround(c[6].toDouble() / 1000)));
    }
    return g;
}
} // namespace

TEST(DatiReali, EveryIndicatorKeepsItsRangeAndCount)
{
    const DayDates g = leggiIndice();
    if (g.Count() == 0)
        FAIL() << "sp500-2000.csv not found in " VELARIX_DATA_DIR;
    const int n = g.Count();
    MessaggiRegistrati msg;
    IndicatoriTitolo t;
    MediaMobile *semplice = t.medieMobili().Add(200, g, 0, 255, 0, QStringLiteral("200S"));
    ASSERT_NE(semplice, nullptr);
    ASSERT_NE(t.rsis().Add(14, g, 255, 0, QStringLiteral("14")), nullptr);
    ASSERT_NE(t.stochastics().Add(14, 1, 3, g, 3, 1, 1, 2, 0, 2, QStringLiteral("1_14_3")), nullptr);
    ASSERT_NE(t.stochastics().Add(14, 3, 1, g, 3, 0, 1, 2, 0, 2, QStringLiteral("3_14_3")), nullptr);
    ASSERT_TRUE(t.macd().Calcola(g));
    ASSERT_TRUE(t.pistaCiclica().Calcola(g));
    ASSERT_TRUE(t.obv().Calcola(g));
    auto bande = std::make_unique<BollingerBands>();
    ASSERT_TRUE(bande->Calcola(g));
    // Adding and computing every indicator on this much data must raise no message at all.
    EXPECT_TRUE(msg.messaggi.empty());

    // The running single sum stays close to the average computed afresh.
    EXPECT_EQ(semplice->mDati().Count(), n - 199);
    // Every 97th value of the 200-day average is checked against a fresh double sum of its 200
    // closes, within a relative 0.001. Item k covers days k to k + 199.
    for (int k = 1; k <= semplice->mDati().Count(); k += 97) {
        double s = 0;
        for (int j = k; j < k + 200; ++j)
            s += g.Item(j).Chiusura;
        EXPECT_NEAR(semplice->mDati().Item(k).Valore, s / 200, 1e-3 * s / 200) << k;
    }
    for (const Valore &v : t.rsis().Item(1).mDati())
        ASSERT_TRUE(v.Valore >= 0 && v.Valore <= 100);
    for (const Stochastic &s : t.stochastics()) {
        EXPECT_EQ(s.mDati().Count(), n - s.RitardoK());
        EXPECT_EQ(s.mDatiD().Count(), n - s.RitardoD());
        for (const Valore &v : s.mDati())
            ASSERT_TRUE(v.Valore >= 0 && v.Valore <= 100) << v.Valore;
    }
    // The counts follow the lags: 25 days for the MACD line, 33 for its signal and 9 for the cycle
    // track.
    EXPECT_EQ(t.macd().mDati().Count(), n - 25);
    EXPECT_EQ(t.macd().Segnale().Count(), n - 33);
    EXPECT_EQ(t.pistaCiclica().mDati().Count(), n - 9);
    for (int k = 1; k <= bande->mDatiUpperBand().Count(); ++k) {
        const float m = bande->mDatiMA().mDati().Item(k).Valore;
        ASSERT_GE(bande->mDatiUpperBand().Item(k).Valore, m);
        ASSERT_LE(bande->mDatiLowerBand().Item(k).Valore, m);
    }
    double obv = 0;
    // A higher close adds the day's volume in thousands. An unchanged or lower close subtracts it.
    for (int i = 2; i <= n; ++i)
        obv += (g.Item(i).Chiusura > g.Item(i - 1).Chiusura ? 1 : -1) * g.Item(i).Volume / 1000.0;
    // The tolerance is relative 1e-4 plus one whole unit, which leaves room for the
    // single-precision running total.
    EXPECT_NEAR(t.obv().mDati().Item(n).Valore, obv, 1e-4 * std::fabs(obv) + 1);
}
