/*
 * Tests the daily price collection. It checks the percent change of each close against the last
 * earlier non-zero close, and one-based positional and case-insensitive keyed access with their
 * errors. It also checks the empty state of a chart point. A helper builds a collection from
 * closes on consecutive days, so each case states only closes and expected changes.
 */
#include "core/DayDates.h"
#include "core/Punto.h"
#include <gtest/gtest.h>

namespace {
// The close also fills open, high and low, and volume is zero, so only the close affects the
// change.
DayDates conChiusure(std::initializer_list<float> chiusure)
{
    DayDates g;
    QDate d(2020, 1, 1);
    for (float c : chiusure) {
        g.Add(d, c, c, c, c, 0);
        d = d.addDays(1);
    }
    return g;
}
} // namespace

TEST(DayDates, CalcolaVariazioniFollowsTheLastNonZeroClose)
{
    struct Caso { std::initializer_list<float> chiusure; std::vector<float> attese; };
    // In {10, 11, 0, 12.1} day 2 is (11-10)/10 = 10%. Day 3 closes at 0 and gets 0. Day 4 compares
    // with 11, not 0: (12.1-11)/11 = 10%.
    const Caso casi[] = {
        {{}, {}},
        {{10}, {0}},
        {{10, 11, 0, 12.1f}, {0, 10, 0, 10}},
        {{10, 9.5f}, {0, -5}},
        {{0, 5, 6}, {0, 0, 20}}, // a first close of 0 gives no change, not a division by zero
    };
    for (const auto &c : casi) {
        DayDates g = conChiusure(c.chiusure);
        g.CalcolaVariazioni();
        ASSERT_EQ(g.Count(), static_cast<int>(c.attese.size()));
        // Item is one-based, so position i reads expected entry i-1.
        for (int i = 1; i <= g.Count(); ++i)
            EXPECT_NEAR(g.Item(i).Variazione, c.attese[static_cast<size_t>(i - 1)], 1e-4) << "day " << i;
    }
}

TEST(DayDates, OneBasedPositionsKeysAndRemoval)
{
    DayDates g;
    g.Add(QDate(2020, 1, 1), 1, 1, 1, 1, 1);
    g.Add(QDate(2020, 1, 2), 2, 2, 2, 2, 2);
    g.Add(QDate(2020, 1, 3), 3, 3, 3, 3, 3, QStringLiteral("Ter"));
    EXPECT_EQ(g.Count(), 3);
    EXPECT_EQ(g.Item(1).Volume, 1);
    EXPECT_EQ(g.Item(QStringLiteral("ter")).Volume, 3);
    // Positions 0 and Count()+1 throw rather than clamp.
    EXPECT_THROW(g.Item(0), CollectionError);
    EXPECT_THROW(g.Item(4), CollectionError);
    // Keys ignore case, so "TER" duplicates "Ter".
    EXPECT_THROW(g.Add(QDate(2020, 1, 4), 4, 4, 4, 4, 4, QStringLiteral("TER")), CollectionError);
    g.Remove(1);
    // Removal shifts later positions down by one, while the key still finds the same item.
    EXPECT_EQ(g.Item(1).Volume, 2);
    EXPECT_EQ(g.Item(QStringLiteral("Ter")).Volume, 3);
    g.RemoveAll();
    g.Add(QDate(2020, 2, 1), 5, 5, 5, 5, 5);
    EXPECT_EQ(g.Count(), 1);
    EXPECT_EQ(g.Item(1).Volume, 5);
}

TEST(Punto, StartsEmpty)
{
    Punto p;
    EXPECT_EQ(p.idx, 0);
    EXPECT_FALSE(p.Giorno.isValid());
    EXPECT_EQ(p.ValorePunto.Valore, 0.0f);
}
