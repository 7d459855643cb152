/*
 * Tests small helpers: apostrophe doubling for SQL text, numeric character filtering, value lookup
 * in item data, key lookup in a collection, string ordering, digit complement, script listing,
 * sort keys for number and date columns, and the column-click sort order. It also tests the
 * markets combo filled from the database. Sort keys follow the default locale, so that test sets
 * US and then Italian and resets to C at its end.
 */
#include "ArchivioProva.h"
#include "core/DBDatiScrittura.h"
#include "core/Globale.h"
#include "core/Valori.h"
#include <QLocale>
#include <algorithm>

TEST(GlobaleTest, RaddoppiaApiciTrimsBlanksOnlyAndDoublesApostrophes)
{
    struct Caso { const char *in; const char *out; };
    // Only spaces are trimmed: tab and newline survive. Each apostrophe becomes two, so "a''b"
    // grows to four.
    const Caso casi[] = {
        {"a''b", "a''''b"},
        {" a ", "a"},
        {"  L'Oreal  ", "L''Oreal"},
        {"\tx\n", "\tx\n"},
        {"", ""},
        {"'", "''"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(Globale::RaddoppiaApici(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(GlobaleTest, SmallHelpers)
{
    // Digits, a period and a comma are kept, and "9x" comes back whole. A sign, a letter, a blank
    // or nothing gives an empty string.
    for (const char *tenuto : {"0", "7", ".", ",", "9x"})
        EXPECT_EQ(Globale::FiltraCarattereNumerico(QString::fromLatin1(tenuto)), tenuto);
    for (const char *scartato : {"a", "-", "", " "})
        EXPECT_EQ(Globale::FiltraCarattereNumerico(QString::fromLatin1(scartato)), "") << scartato;

    // 700 sits at zero-based positions 1 and 3 and the result is 3. A value not present gives 0.
    EXPECT_EQ(Globale::IndicePerItemData({10, 700, 20, 700}, 700), 3);
    EXPECT_EQ(Globale::IndicePerItemData({10, 20}, 700), 0);

    Valori v;
    v.Add(1.0f, QStringLiteral("Chiave"));
    EXPECT_TRUE(Globale::EsisteInCollezione(&v, QStringLiteral("chiave")));
    EXPECT_FALSE(Globale::EsisteInCollezione(&v, QStringLiteral("altra")));
    // A null collection holds no key. The template arguments are spelled out because nullptr
    // carries no element type.
    EXPECT_FALSE((Globale::EsisteInCollezione<Valore, true>(nullptr, QStringLiteral("chiave"))));

    QStringList l{"b", "B", "a", "10", "2"};
    Globale::OrdinaStringhe(l);
    // Order is by character code and case-sensitive: digits before upper case before lower case,
    // and "10" before "2".
    EXPECT_EQ(l, (QStringList{"10", "2", "B", "a", "b"}));

    // Each digit d becomes 9-d and the minus sign a blank, while the period and other characters
    // stay as they are.
    EXPECT_EQ(Globale::ComplementaCifre(QStringLiteral("-0129.5x")), " 9870.4x");
}

TEST(GlobaleTest, ElencaFileMsqlListsOnlyScripts)
{
    CartellaTemporanea d;
    d.scrivi(QStringLiteral("a.msql"), "x");
    d.scrivi(QStringLiteral("B.msql"), "x");
    d.scrivi(QStringLiteral("c.sql"), "x");
    // Only the .msql extension is listed, whatever the case of the name; "c.sql" is left out.
    QStringList l = Globale::ElencaFileMsql(d.path());
    Globale::OrdinaStringhe(l);
    EXPECT_EQ(l, (QStringList{"B.msql", "a.msql"}));
}

namespace {
// Sorts cells by their key, ascending, as the list view does.
QStringList ordina(QStringList celle, const QString &tag)
{
    // stable_sort keeps cells with equal keys in their input order.
    std::stable_sort(celle.begin(), celle.end(), [&](const QString &a, const QString &b) {
        return Globale::ChiaveOrdinamento(a, tag) < Globale::ChiaveOrdinamento(b, tag);
    });
    return celle;
}
} // namespace

TEST(GlobaleTest, SortKeysOrderNumbersAndDates)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Text that is not a number sorts before every number. Numbers sort by value, so -10 comes
    // before -2.
    EXPECT_EQ(ordina({"3.5", "-2", "x", "0", "-10", "1000"}, QStringLiteral("number")),
              (QStringList{"x", "-10", "-2", "0", "3.5", "1000"}));
    // The tag ignores case. Dates sort by their parsed value, not their text, and unparsable text
    // comes first.
    EXPECT_EQ(ordina({"12/31/2023", "1/2/2024", "nope", "2/1/2023"}, QStringLiteral("DATE")),
              (QStringList{"nope", "2/1/2023", "12/31/2023", "1/2/2024"}));
    // The key is year, month, day, hours, minutes and seconds as fixed-width digits, so comparing
    // strings gives date order.
    EXPECT_EQ(Globale::ChiaveData(QStringLiteral("1/2/2024")), "20240102000000");
    EXPECT_EQ(Globale::ChiaveOrdinamento(QStringLiteral("testo"), QStringLiteral("")), "testo");
    EXPECT_TRUE(Globale::OrdineCrescenteDopoClic(0, true, 2));   // a new column: ascending
    EXPECT_TRUE(Globale::OrdineCrescenteDopoClic(0, false, 2));
    EXPECT_FALSE(Globale::OrdineCrescenteDopoClic(2, true, 2));  // the same column: reversed
    EXPECT_TRUE(Globale::OrdineCrescenteDopoClic(2, false, 2));
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // Under Italian the comma is the decimal point, so -2,5 sorts below -2,25.
    EXPECT_EQ(ordina({"3,5", "-2,25", "-2,5"}, QStringLiteral("NUMBER")), (QStringList{"-2,5", "-2,25", "3,5"}));
    // Italian dates are day first, so 02/01/2024 gives the same key as US 1/2/2024.
    EXPECT_EQ(Globale::ChiaveData(QStringLiteral("02/01/2024")), "20240102000000");
    QLocale::setDefault(QLocale::c());
}

class GlobaleArchivioTest : public ArchivioProva {};

TEST_F(GlobaleArchivioTest, ComboMercatiStartsWithTheEmptyEntry)
{
    // With no markets the list holds just the empty entry. Added names follow it in alphabetical
    // order.
    EXPECT_EQ(Globale::VociComboMercati(), QStringList{QString()});
    DBDati::AggiungiGruppoMercato(QStringLiteral("Nasdaq"));
    DBDati::AggiungiGruppoMercato(QStringLiteral("Borsa d'Italia"));
    EXPECT_EQ(Globale::VociComboMercati(), (QStringList{QString(), "Borsa d'Italia", "Nasdaq"}));
}
