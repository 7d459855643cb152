/*
 * Checks number formatting from patterns with grouping, decimals and percent, and short date
 * formatting, under the US English and Italian locales. A guard sets the default locale for one
 * scope and puts back the C locale when it ends. That way each expectation runs under exactly one
 * locale and none leaks into later tests.
 */
#include "core/Formato.h"
#include <QLocale>
#include <gtest/gtest.h>

namespace {

class LocaleFissato {
public:
    explicit LocaleFissato(const QLocale &l) { QLocale::setDefault(l); }
    ~LocaleFissato() { QLocale::setDefault(QLocale::c()); }
};

// One pattern applied to one value, with the text expected under each locale.
struct Caso {
    double valore;
    const char *modello;
    const char *inglese;
    const char *italiano;
};

} // namespace

TEST(FormatoTest, PatternsFollowTheLocaleSeparators)
{
    // Percent patterns scale by 100 first. 12.345 becomes 1234.5, rounds to 1235 and groups as
    // 1,235 or 1.235. "00" pads 0.05 to 05, and "#,###.##" keeps the decimal point even with no
    // fraction digits.
    const Caso casi[] = {
        {0.1234, "0.00%", "12.34%", "12,34%"},
        {-0.05, "0.00%", "-5.00%", "-5,00%"},
        {0, "0.00%", "0.00%", "0,00%"},
        {0.000049, "0.00%", "0.00%", "0,00%"},     // rounds to zero: no sign
        {-0.000049, "0.00%", "0.00%", "0,00%"},
        {0.125 / 100, "0.00%", "0.13%", "0,13%"},  // halves away from zero
        {0.05, "#,#00%", "05%", "05%"},
        {1, "#,#00%", "100%", "100%"},
        {12.345, "#,#00%", "1,235%", "1.235%"},
        {0.666666, "#,#00%", "67%", "67%"},
        {1234567.891, "###,###,##0.00", "1,234,567.89", "1.234.567,89"},
        {0.5, "###,###,##0.00", "0.50", "0,50"},
        {-1234.005, "###,###,##0.00", "-1,234.01", "-1.234,01"},
        {9.995, "###,###,##0.00", "10.00", "10,00"},         // the carry reaches a new digit
        {1234567.8915, "######,##0.000", "1,234,567.892", "1.234.567,892"},
        {12.5, "#,###.##", "12.5", "12,5"},
        {5, "#,###.##", "5.", "5,"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.modello);
        SCOPED_TRACE(c.valore);
        {
            LocaleFissato l(QLocale(QLocale::English, QLocale::UnitedStates));
            // Patterns are always written with . and , while the output uses the locale's own
            // separators.
            EXPECT_EQ(Formato::Format(c.valore, QString::fromLatin1(c.modello)), QString::fromUtf8(c.inglese));
        }
        {
            LocaleFissato l(QLocale(QLocale::Italian, QLocale::Italy));
            EXPECT_EQ(Formato::Format(c.valore, QString::fromLatin1(c.modello)), QString::fromUtf8(c.italiano));
        }
    }
}

TEST(FormatoTest, ShortDatesHaveFourDigitYears)
{
    {
        LocaleFissato l(QLocale(QLocale::Italian, QLocale::Italy));
        EXPECT_EQ(Formato::DataBreve(QDate(2024, 3, 5)), "05/03/2024");
    }
    {
        LocaleFissato l(QLocale(QLocale::English, QLocale::UnitedStates));
        // The US form drops leading zeros of day and month but still keeps all four year digits.
        EXPECT_EQ(Formato::DataBreve(QDate(2024, 3, 5)), "3/5/2024");
    }
    // An invalid date gives an empty string.
    EXPECT_EQ(Formato::DataBreve(QDate()), "");
}
