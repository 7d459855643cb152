/*
 * Checks how long items stay reachable in the keyed collections: items of KeyedCollection and
 * Trends keep their address while the collection grows or shrinks, and DayDates and Valori hand
 * items out by value.
 */
#include "core/DayDates.h"
#include "core/Trends.h"
#include "core/Valori.h"
#include <gtest/gtest.h>
#include <type_traits>

// A reference to an item stays valid while others are added or removed.
TEST(KeyedCollection, ReferencesOutliveLaterAddsAndRemovals)
{
    KeyedCollection<QString> nomi;
    QString &primo = nomi.Add(QStringLiteral("primo"), QStringLiteral("a"));
    // Looking up key "A" finds the item added under "a", so lookups ignore case; indices start at
    // 1, as Item(1) below is the first item.
    QString &secondo = nomi.Item(QStringLiteral("A"));
    for (int i = 0; i < 1000; ++i)
        nomi.Add(QString::number(i));
    nomi.Remove(2);
    EXPECT_EQ(primo, "primo");
    EXPECT_EQ(secondo, "primo");
    EXPECT_EQ(&primo, &nomi.Item(1));

    Trends trends;
    Trend &linea = trends.Add(Punto(), Punto(), 255, true);
    for (int i = 0; i < 100; ++i)
        trends.Add(Punto(), Punto(), i, false);
    EXPECT_EQ(linea.colore, 255);
    EXPECT_TRUE(linea.Infinito);
}

// The array collections hand out copies, never a reference into the array.
TEST(KeyedCollection, ArrayCollectionsGiveNoReferenceIntoTheirArray)
{
    // These checks run at compile time, so the test stops building if Item or Add starts returning
    // a reference.
    static_assert(!std::is_reference_v<decltype(std::declval<DayDates &>().Item(1))>);
    static_assert(!std::is_reference_v<decltype(std::declval<Valori &>().Item(1))>);
    static_assert(std::is_void_v<decltype(std::declval<Valori &>().Add(1.0f))>);
    Valori v;
    v.Add(1.5f);
    const Valore primo = v.Item(1);
    for (int i = 0; i < 1000; ++i)
        v.Add(static_cast<float>(i));
    EXPECT_EQ(primo.Valore, 1.5f);
    EXPECT_EQ(v.data()[0].Valore, 1.5f);
}
