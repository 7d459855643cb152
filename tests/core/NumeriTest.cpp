/*
 * Tests the numeric helpers. Rounding goes half to even at a given number of decimals. Checked
 * conversions to 16- and 32-bit integers throw ErroreNumerato number 6, "Overflow". A strict
 * decimal reader returns NaN for any text it cannot read whole.
 */
#include "core/ErroreNumerato.h"
#include "core/Numeri.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

TEST(NumeriTest, HalvesGoToTheEvenNeighbour)
{
    struct Caso { double valore; int decimali; double atteso; };
    // Each row is value, decimals, expected. For example, 2.00015 at four decimals lies halfway
    // between 2.0001 and 2.0002, so it goes to the even last digit, 2.0002.
    const Caso casi[] = {
        {2.00005, 4, 2.0},         // half: 0 is even
        {2.00015, 4, 2.0002},      // half: 2 is even
        {2.00025, 4, 2.0002},
        {2.000251, 4, 2.0003},     // above the half
        {-2.00015, 4, -2.0002},
        {12.345678, 4, 12.3457},
        {0.99995, 4, 1.0},         // the carry reaches the units
        {1.1, 4, 1.1},             // fewer decimals than asked: unchanged
        {-0.00004, 4, 0.0},        // no negative zero
        {2.5, 0, 2.0},
        {3.5, 0, 4.0},
        {-2.5, 0, -2.0},
        {static_cast<double>(1.1f), 4, 1.1}, // a single-precision price
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.valore);
        const double r = Numeri::ArrotondaMetaPari(c.valore, c.decimali);
        EXPECT_EQ(r, c.atteso);
        // EXPECT_EQ cannot tell -0.0 from 0.0, so the sign bit is checked here.
        EXPECT_FALSE(std::signbit(r) && r == 0);
    }
    // Prices round at four decimals: 10.12345 goes down to the even 4, and 10.12355 goes up to 6.
    EXPECT_EQ(Numeri::ArrotondaPrezzo(10.12345), 10.1234);
    EXPECT_EQ(Numeri::ArrotondaPrezzo(10.12355), 10.1236);
}

TEST(NumeriTest, IntegerRoundingHalvesToEven)
{
    struct Caso { double valore; double atteso; };
    // 1e15 + 0.5 is exactly representable, so it is a true half far from zero.
    const Caso casi[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {1e15 + 0.5, 1e15}};
    for (const Caso &c : casi)
        EXPECT_EQ(Numeri::ArrotondaIntero(c.valore), c.atteso) << c.valore;
}

TEST(NumeriTest, CheckedConversionsRaiseOverflow)
{
    EXPECT_EQ(Numeri::CInt(32767.4), 32767);
    EXPECT_EQ(Numeri::CInt(-32768.5), -32768); // half to even stays in range
    EXPECT_EQ(Numeri::CLng(2147483647.0), 2147483647);
    EXPECT_EQ(Numeri::Int16(-32768), -32768);
    EXPECT_EQ(Numeri::Int32(-2147483648LL), std::numeric_limits<int32_t>::min());

    // This returns true only for an ErroreNumerato numbered 6 that reads Overflow; a call that
    // returns normally gives false.
    const auto overflow = [](auto f) {
        try {
            f();
        } catch (const ErroreNumerato &e) {
            return e.numero() == 6 && e.descrizione() == QLatin1String("Overflow");
        }
        return false;
    };
    EXPECT_TRUE(overflow([] { Numeri::CInt(32767.5); }));   // rounds to 32768
    EXPECT_TRUE(overflow([] { Numeri::CInt(-32769); }));
    EXPECT_TRUE(overflow([] { Numeri::CLng(2147483647.5); }));
    EXPECT_TRUE(overflow([] { Numeri::CLng(std::nan("")); }));
    EXPECT_TRUE(overflow([] { Numeri::CLng(std::numeric_limits<double>::infinity()); }));
    EXPECT_TRUE(overflow([] { Numeri::Int16(32768); }));
    EXPECT_TRUE(overflow([] { Numeri::Int32(2147483648LL); }));
}

TEST(NumeriTest, DecimalTextReadsWithAPointOnlyAndWhole)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Caso { const char *testo; double atteso; };
    // Exponents beyond the double range give infinity or zero rather than NaN, even when the
    // exponent itself does not fit in 64 bits.
    const Caso casi[] = {{"46.35", 46.35}, {"+2.5", 2.5}, {"-0.0625", -0.0625}, {".5", 0.5}, {"5.", 5},
                         {"1.25e1", 12.5}, {"1E+2", 100}, {"1e999", inf}, {"-1e999", -inf},
                         {"123456789012345678901234567890e300", inf}, {"1e-999", 0}, {"0.5e-400", 0},
                         // exponents at the ends of a 64-bit count
                         {"10e9223372036854775807", inf}, {"0.01e-9223372036854775808", 0},
                         {"1e99999999999999999999", inf}, {"-0.5e-99999999999999999999", 0}};
    for (const Caso &c : casi)
        EXPECT_EQ(Numeri::LeggiDecimale(c.testo), c.atteso) << c.testo;
    // Each of these is rejected whole: comma decimals, leading spaces, hex, special names,
    // trailing text, and an exponent with no digits.
    for (const char *testo : {"", "-", "abc", "--1", "+-1", "inf", "nan", "1.5x", "1,5", " 1", "1e", "0x10"})
        EXPECT_TRUE(std::isnan(Numeri::LeggiDecimale(testo))) << testo;
}
