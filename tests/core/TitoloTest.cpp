/*
 * Tests Titolo on rows handed to CaricaRighe in memory, with no archive. They cover which rows
 * become days and how volumes round, which progress texts go out, and how many days are kept. They
 * also cover how VisualizzaUltimiGG and setStartDay place the visible window and scroll bar, and
 * how CalcolaMaxMinRelativi builds scale limits with an AmpliamentiScala stub. righe builds a
 * steadily rising series whose extremes and volumes follow from the day number, and the
 * Ampliamenti stub counts how often band limits are asked for.
 */
#include "core/Titolo.h"
#include <QLocale>
#include <gtest/gtest.h>

namespace {
using Riga = Titolo::RigaArchivio;

// n days from 2 Jan 2020 on, every price p(i) = 10 + i, volume 1000 * i.
std::vector<Riga> righe(int n)
{
    std::vector<Riga> r;
    for (int i = 1; i <= n; ++i) {
        const double p = 10 + i;
        // For i = 1: 2 January 2020, open and close 11, high 12, low 10, and volume 1000, which
        // reads back as 1 in thousands.
        r.push_back({QDate(2020, 1, 1).addDays(i), p, p, p + 1, p - 1, 1000.0 * i});
    }
    return r;
}

// The notes default to a minimum above the maximum, an empty range that widens nothing;
// LimitiValori is filled minimum first.
class Ampliamenti : public AmpliamentiScala {
public:
    bool bande = false;
    LimitiValori limitiBande{0, 0};
    LimitiValori note{100000000, -100000000};
    int richiesteBande = 0;
    bool BollingerPresenti() const override { return bande; }
    // Counts each request, so a test can see when band limits come from a cache.
    LimitiValori LimitiBollinger(int16_t, int16_t) override { ++richiesteBande; return limitiBande; }
    LimitiValori LimitiNote() const override { return note; }
};
} // namespace

TEST(Titolo, CaricaRigheSkipsClosedDaysAndRoundsVolumeHalfEven)
{
    Titolo t;
    t.CaricaRighe({
        {QDate(2021, 3, 1), 10, 10, 12, 9, 1500},
        {QDate(2021, 3, 2), 0, 11, 99, 1, 9999999}, // no open: left out, extremes too
        {QDate(2021, 3, 3), 11, 11, 11.5, 10, 2500},
        {QDate(2021, 3, 4), 11, 0, 11, 11, 3500},
        {QDate(2021, 3, 5), 12, 12.1, 13, 11, 499},
    });
    ASSERT_EQ(t.DayDates().Count(), 4);
    const int32_t volumi[] = {2, 2, 4, 0};
    const float variazioni[] = {0, 10, 0, 10};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(t.DayDates().Item(i).Volume, volumi[i - 1]) << i;
        EXPECT_NEAR(t.DayDates().Item(i).Variazione, variazioni[i - 1], 1e-4) << i;
    }
    // The second kept day is 3 March because 2 March was dropped.
    EXPECT_EQ(t.DayDates().Item(2).Data, QDate(2021, 3, 3));
    EXPECT_FLOAT_EQ(t.Massimo(), 13);
    EXPECT_FLOAT_EQ(t.Minimo(), 9);
    EXPECT_EQ(t.VolumeMassimo(), 4);
    EXPECT_EQ(t.DayVisible(), 4);
    EXPECT_EQ(t.StartDay(), 1);
}

TEST(Titolo, NoKeptRowKeepsTheStartExtremes)
{
    Titolo t;
    // Opens of 0 and -1 are both left out, so the extremes below stay at their start values.
    t.CaricaRighe({{QDate(2021, 3, 1), 0, 10, 12, 9, 1500}, {QDate(2021, 3, 2), -1, 10, 12, 9, 1500}});
    EXPECT_EQ(t.DayDates().Count(), 0);
    EXPECT_FLOAT_EQ(t.Massimo(), -1);
    EXPECT_FLOAT_EQ(t.Minimo(), 1000000000);
    EXPECT_EQ(t.VolumeMassimo(), -1);
    EXPECT_EQ(t.DayVisible(), 0);
    EXPECT_EQ(t.StartDay(), 1);
}

TEST(Titolo, ProgressTextsEveryHundredRows)
{
    // The Italian locale makes the loading percentages use a comma; it is set back to C straight
    // after the call so later tests are unaffected.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    Titolo t;
    QStringList inCorso, eseguiti;
    t.StepInCorso = [&](const QString &s) { inCorso << s; };
    t.StepEseguito = [&](const QString &s) { eseguiti << s; };
    t.CaricaRighe(righe(250));
    QLocale::setDefault(QLocale::c());
    // Progress goes out at rows 0, 100 and 200 of 250, which is 0, 40 and 80 per cent; the closing
    // 100.00% keeps a dot whatever the locale.
    EXPECT_EQ(inCorso, QStringList({"Loading Data...0,00%", "Loading Data...40,00%", "Loading Data...80,00%",
                                    "Loaded....100.00%", "Calcolo Variazioni", "Calcolo Variazioni 100%"}));
    EXPECT_EQ(eseguiti, QStringList({"Step 1/4 completato", "Step 2/4 completato"}));
}

TEST(Titolo, AtMostTheNewestDaysAnIndexCanReach)
{
    Titolo t;
    t.CaricaRighe(righe(DayDates::MaxGiorni + 5));
    ASSERT_EQ(t.DayDates().Count(), DayDates::MaxGiorni);
    EXPECT_EQ(t.DayDates().Item(1).Data, QDate(2020, 1, 1).addDays(6));
    // The first kept row is i = 6, whose low is 10 + 6 - 1 = 15.
    EXPECT_FLOAT_EQ(t.Minimo(), 10 + 6 - 1);
}

TEST(Titolo, VisualizzaUltimiGGSetsWindowAndScrollBar)
{
    struct Caso { int giorni; int16_t start, visibili; int max, piccolo, grande; };
    // With 500 days the start is 500 - giorni + 1, capped at 1 for 700. The small and large steps
    // grow with the window: 1 and 10 under 60 days, 1 and 20 up to 119, 5 and 40 up to 179, 10 and
    // 60 up to 239, and 20 and 120 from 240. The bar value equals its maximum, the rightmost
    // position.
    const Caso casi[] = {
        {700, 1, 500, 1, 20, 120}, {100, 401, 100, 401, 1, 20}, {500, 1, 500, 1, 20, 120},
        {59, 442, 59, 442, 1, 10},  {60, 441, 60, 441, 1, 20},  {119, 382, 119, 382, 1, 20},
        {120, 381, 120, 381, 5, 40}, {179, 322, 179, 322, 5, 40}, {180, 321, 180, 321, 10, 60},
        {239, 262, 239, 262, 10, 60}, {240, 261, 240, 261, 20, 120},
    };
    Titolo t;
    t.CaricaRighe(righe(500));
    for (const Caso &c : casi) {
        const BarraScorrimento b = t.VisualizzaUltimiGG(c.giorni);
        EXPECT_EQ(t.StartDay(), c.start) << c.giorni;
        EXPECT_EQ(t.DayVisible(), c.visibili) << c.giorni;
        EXPECT_EQ(t.OffsetVisibileADestra(), 3) << c.giorni;
        EXPECT_EQ(b.Minimo, 1);
        EXPECT_EQ(b.Massimo, c.max) << c.giorni;
        EXPECT_EQ(b.Valore, c.max) << c.giorni;
        EXPECT_EQ(b.PassoPiccolo, c.piccolo) << c.giorni;
        EXPECT_EQ(b.PassoGrande, c.grande) << c.giorni;
    }
}

TEST(Titolo, StartDayMovesTheRightOffset)
{
    Titolo t;
    t.CaricaRighe(righe(500));
    t.VisualizzaUltimiGG(100);
    // With a window of 100, start 401 shows the full offset of 3, and each day moved left takes
    // one off, down to 0 from 398.
    const std::pair<int16_t, int16_t> casi[] = {{400, 2}, {399, 1}, {398, 0}, {300, 0}, {401, 3}};
    for (auto [start, offset] : casi) {
        t.setStartDay(start);
        EXPECT_EQ(t.OffsetVisibileADestra(), offset) << start;
    }
}

TEST(Titolo, ScaleLimitsWholeRangeOrVisibleDays)
{
    Titolo t;
    t.CaricaRighe(righe(500));
    t.VisualizzaUltimiGG(100); // days 401..500: highs 412..511, lows 410..509
    Ampliamenti a;
    a.bande = true;
    a.limitiBande = {0, 1000};
    a.note = {5, 2000};

    t.CalcolaMaxMinRelativi(false, &a); // whole range: neither bands nor notes
    EXPECT_FLOAT_EQ(t.MassimoRel(), 511);
    // The whole range reaches back to day 1, whose low is 10.
    EXPECT_FLOAT_EQ(t.MinimoRel(), 10);
    EXPECT_EQ(t.VolumeMassimoRel(), 500);

    t.CalcolaMaxMinRelativi(true);
    EXPECT_FLOAT_EQ(t.MassimoRel(), 511);
    // Only days 401..500 count, so the lows start at 410.
    EXPECT_FLOAT_EQ(t.MinimoRel(), 410);
    EXPECT_EQ(t.VolumeMassimoRel(), 500);

    t.setStartDay(300); // days 300..399
    t.CalcolaMaxMinRelativi(true);
    // For days 300..399 the highs run 311..410, the lows 309..408, and the top volume is 399.
    EXPECT_FLOAT_EQ(t.MassimoRel(), 410);
    EXPECT_FLOAT_EQ(t.MinimoRel(), 309);
    EXPECT_EQ(t.VolumeMassimoRel(), 399);

    // Bands attached: the cache no longer matches; notes widen every call.
    a.note = {100000000, -100000000};
    t.CalcolaMaxMinRelativi(true, &a);
    // The bands' 0..1000 replace the price limits and are asked for once.
    EXPECT_EQ(a.richiesteBande, 1);
    EXPECT_FLOAT_EQ(t.MassimoRel(), 1000);
    EXPECT_FLOAT_EQ(t.MinimoRel(), 0);
    a.note = {-50, 3000};
    t.CalcolaMaxMinRelativi(true, &a);
    EXPECT_EQ(a.richiesteBande, 1); // same window: cached
    // Notes of -50..3000 widen beyond the bands and are read on every call.
    EXPECT_FLOAT_EQ(t.MassimoRel(), 3000);
    EXPECT_FLOAT_EQ(t.MinimoRel(), -50);
    a.note = {100000000, -100000000};
    t.CalcolaMaxMinRelativi(true, &a);
    // With the notes back to the empty range, only the cached band limits remain.
    EXPECT_FLOAT_EQ(t.MassimoRel(), 1000);
    EXPECT_FLOAT_EQ(t.MinimoRel(), 0);

    // With every day shown the visible-range switch makes no difference.
    t.VisualizzaUltimiGG(700);
    t.CalcolaMaxMinRelativi(true, &a);
    // As in the whole-range call above, the bands' 0..1000 do not widen the result.
    EXPECT_FLOAT_EQ(t.MassimoRel(), 511);
    EXPECT_FLOAT_EQ(t.MinimoRel(), 10);
}

TEST(Titolo, FlatRangeIsOpenedByOne)
{
    Titolo t;
    std::vector<Riga> r;
    for (int i = 0; i < 20; ++i)
        r.push_back({QDate(2020, 1, 1).addDays(i), 7, 7, i < 10 ? 7.0 : 9.0, i < 10 ? 7.0 : 5.0, 0});
    t.CaricaRighe(r);
    t.VisualizzaUltimiGG(10);
    t.setStartDay(1); // days 1..10, all at 7
    t.CalcolaMaxMinRelativi(true);
    // A flat range of 7 is opened by one on each side, to 6..8.
    EXPECT_FLOAT_EQ(t.MinimoRel(), 6);
    EXPECT_FLOAT_EQ(t.MassimoRel(), 8);
}

TEST(Titolo, Data2IdxEnhancedFindsOnlyTradingDays)
{
    Titolo t;
    std::vector<Riga> r;
    for (QDate d(2024, 1, 1); d <= QDate(2024, 12, 31); d = d.addDays(1))
        if (d.dayOfWeek() < 6)
            r.push_back({d, 1, 1, 1, 1, 0});
    t.CaricaRighe(r);
    const int n = t.DayDates().Count();
    EXPECT_EQ(t.Data2IdxEnhanced(QDate(2024, 1, 1)), 1);
    EXPECT_EQ(t.Data2IdxEnhanced(QDate(2024, 12, 31)), n);
    // Dates with no day, dates before the first day and dates after the last day all give 0.
    EXPECT_EQ(t.Data2IdxEnhanced(QDate(2024, 6, 15)), 0); // a Saturday
    EXPECT_EQ(t.Data2IdxEnhanced(QDate(2023, 12, 29)), 0);
    EXPECT_EQ(t.Data2IdxEnhanced(QDate(2025, 1, 2)), 0);
    // Every 37th day maps back to its own 1-based index.
    for (int i = 1; i <= n; i += 37)
        EXPECT_EQ(t.Data2IdxEnhanced(t.DayDates().Item(i).Data), i);

    Titolo uno;
    uno.CaricaRighe({{QDate(2024, 1, 1), 1, 1, 1, 1, 0}});
    EXPECT_EQ(uno.Data2IdxEnhanced(QDate(2024, 1, 1)), 1);
    EXPECT_EQ(uno.Data2IdxEnhanced(QDate(2024, 1, 2)), 0);
    EXPECT_EQ(Titolo().Data2IdxEnhanced(QDate(2024, 1, 2)), 0);
}

TEST(Titolo, StylesAndTables)
{
    Titolo t;
    EXPECT_EQ(t.GraphStyle(), 0);
    EXPECT_EQ(t.VolumeGraphStyle(), 2);
    EXPECT_FLOAT_EQ(Titolo::PassiScala(1), 0.05f);
    // Indices 37 and 38 give the same step.
    EXPECT_FLOAT_EQ(Titolo::PassiScala(37), 200000000);
    EXPECT_FLOAT_EQ(Titolo::PassiScala(38), 200000000);
    EXPECT_TRUE(t.NomiMesi(1).at(0).isUpper());
}
