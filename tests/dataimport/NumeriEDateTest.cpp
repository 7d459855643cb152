// Numbers of imported fields, fixed-point prices, volumes, date formats and the import string.
#include "NumeroErrore.h"
#include "dataimport/ErroreImportazione.h"
#include "dataimport/FormatoData.h"
#include "dataimport/NumeroTesto.h"
#include "dataimport/StringaImportazione.h"
#include <gtest/gtest.h>
#include <charconv>
#include <cstring>

// A field is one number as a whole, blanks aside, or no number: nothing is
// read up to a stray character and the rest dropped.
TEST(NumeroTesto, IlCampoEUnNumeroPerIntero)
{
    using C = NumeroTesto::Campo;
    // Blanks inside a number are dropped, so " 1 000 . 25 " is 1000.25. Quotes are stripped, and a
    // D exponent works like E, so "1.5D2" is 150. Words such as N/A give NonDisponibile and an
    // overflowing "1e999" gives NonFinito. "1,5" is Illeggibile because the decimal mark here is
    // the period.
    const struct { const char *testo; C campo; double atteso; } casi[] = {
        {"", C::Vuoto, 0}, {"  ", C::Vuoto, 0}, {"abc", C::NonDisponibile, 0}, {"N/A", C::NonDisponibile, 0},
        {"-", C::NonDisponibile, 0}, {"nan", C::NonFinito, 0}, {"1e999", C::NonFinito, 0},
        {"1.5", C::Numero, 1.5}, {" 1 000 . 25 ", C::Numero, 1000.25}, {"-2.5", C::Numero, -2.5}, {"+3", C::Numero, 3},
        {"1.5e3", C::Numero, 1500}, {"1.5D2", C::Numero, 150}, {".5", C::Numero, 0.5}, {"1.", C::Numero, 1},
        {"\"1.5\"", C::Numero, 1.5}, {"1438.359985", C::Numero, 1438.359985}, {"0001.50", C::Numero, 1.5},
        {"11456230000", C::Numero, 11456230000.0}, {"1234567890123456.5", C::Numero, 1234567890123456.5},
        {"12abc", C::Illeggibile, 0}, {"1.2.3", C::Illeggibile, 0}, {"--1", C::Illeggibile, 0},
        {"2e", C::Illeggibile, 0}, {"2e+", C::Illeggibile, 0}, {"1,5", C::Illeggibile, 0},
        // Only blanks and tabs are trimmed: a control character fails the
        // field wherever it stands, alone or in quotes too.
        {"\t1.5\t", C::Numero, 1.5}, {"\t", C::Vuoto, 0}, {"\v", C::Illeggibile, 0}, {"\f", C::Illeggibile, 0},
        {" \r ", C::Illeggibile, 0}, {"\n", C::Illeggibile, 0}, {"1.5\r", C::Illeggibile, 0},
        {"\"\f\"", C::Illeggibile, 0}, {"\xc2\x85", C::Illeggibile, 0}, {"\x1b", C::Illeggibile, 0},
    };
    for (const auto &c : casi) {
        double v = -1;
        // v starts at -1 and is compared only when the field is a number.
        EXPECT_EQ(NumeroTesto::LeggiCampo(QString::fromUtf8(c.testo), u".", v), c.campo) << c.testo;
        if (c.campo == C::Numero)
            EXPECT_DOUBLE_EQ(v, c.atteso) << c.testo;
    }
    // A NUL ends no number: the field holds more than one.
    double v = -1;
    // The explicit length of 9 keeps the NUL and the 400 inside the field.
    EXPECT_EQ(NumeroTesto::LeggiCampo(QStringView(u"10.0\u0000400", 9), u".", v), C::Illeggibile);
    EXPECT_EQ(NumeroTesto::LeggiCampo(QStringView(u"\u0000", 1), u".", v), C::Illeggibile);
    // Too small for a double, yet not 0.
    EXPECT_EQ(NumeroTesto::LeggiCampo(u"-1e-400", u".", v), C::Numero);
    // Underflow keeps the sign and stays nonzero, since -0.0 < 0 is false. A zero mantissa, as in
    // the next case, still reads as exactly 0.
    EXPECT_TRUE(v < 0 && NumeroTesto::SottoIlDecimillesimo(v));
    EXPECT_EQ(NumeroTesto::LeggiCampo(u"0.000e-400", u".", v), C::Numero);
    EXPECT_EQ(v, 0);
}

TEST(NumeroTesto, CifreSempliciComeLetturaCorretta)
{
    // Plain digits take a shorter way; the value must be the very same double
    // as the correctly rounded reading, which ignores the process locale.
    for (const char *testo : {"0", "-0.5", "1438.359985", "0.1", "123456789012345", "12345678901234.5",
                              "0.000000000000001", "9999.9999", "1234567890123456", "1.", "-.25"}) {
        double atteso = -1;
        // std::from_chars gives the correctly rounded value whatever the locale. Each text is then
        // tried again with a comma as the decimal mark, so "1438,359985" with "," must give the
        // same double.
        std::from_chars(testo, testo + std::strlen(testo), atteso);
        for (const char *decimale : {".", ","}) {
            QString t = QString::fromLatin1(testo);
            t.replace(u'.', QLatin1Char(decimale[0]));
            double v = -1;
            EXPECT_EQ(NumeroTesto::LeggiCampo(t, QString::fromLatin1(decimale), v), NumeroTesto::Campo::Numero) << testo;
            EXPECT_EQ(v, atteso) << testo;
        }
    }
}

TEST(NumeroTesto, PrezziEVolumiArrotondatiAlPari)
{
    // Prices are scaled by 10000 and rounded: 1438.359985 gives 14383599.85 and then 14383600, and
    // 1.23456 gives 12345.6 and then 12346. 1e300 throws Overflow.
    EXPECT_EQ(NumeroTesto::Prezzo(1438.359985), 14383600);
    EXPECT_EQ(NumeroTesto::Prezzo(1.23456), 12346);
    EXPECT_EQ(NumeroTesto::Prezzo(63.4375), 634375);
    EXPECT_EQ(NumeroTesto::Prezzo(-1.5), -15000);
    EXPECT_EQ(numeroErrore([] { NumeroTesto::Prezzo(1e300); }), ErroreImportazione::Overflow);
    // Volumes round half to even, 2.5 to 2 and 3.5 to 4. Anything outside the 32-bit int range
    // gives nullopt: 2147483647.6 rounds to 2147483648, and LeggiCampo's 11456230000 cannot be a
    // volume.
    EXPECT_EQ(NumeroTesto::Volume(2.5), 2);
    EXPECT_EQ(NumeroTesto::Volume(3.5), 4);
    EXPECT_EQ(NumeroTesto::Volume(2147483647.0), 2147483647);
    EXPECT_EQ(NumeroTesto::Volume(2147483647.6), std::nullopt);
    EXPECT_EQ(NumeroTesto::Volume(-2147483648.0), -2147483647 - 1);
    EXPECT_EQ(NumeroTesto::Volume(11456230000.0), std::nullopt);
}

TEST(FormatoData, OgniFormatoConESenzaSeparatore)
{
    // The 70/71 pair shows the pivot for two-digit years: 70 and below become 20xx, 71 and above
    // 19xx. Text after a complete date is ignored.
    const struct { const char *formato; const char *separatore; const char *testo; QDate attesa; } casi[] = {
        {"DDMMYYYY", "/", "05/03/2004", {2004, 3, 5}},
        {"DDMMYYYY", "", "05032004", {2004, 3, 5}},
        {"MMDDYYYY", "/", "03/05/2004", {2004, 3, 5}},
        {"MMDDYYYY", "", "03052004", {2004, 3, 5}},
        {"YYYYMMDD", "-", "2004-03-05", {2004, 3, 5}},
        {"YYYYMMDD", "", "20040305", {2004, 3, 5}},
        {"YYYYDDMM", ".", "2004.05.03", {2004, 3, 5}},
        {"YYMMDD", "", "991231", {1999, 12, 31}},
        {"YYMMDD", "", "040102", {2004, 1, 2}},
        {"YYMMDD", "", "700101", {2070, 1, 1}},
        {"YYMMDD", "", "710101", {1971, 1, 1}},
        {"DDMMYY", "/", "05/03/04", {2004, 3, 5}},
        {"MMDDYY", "-", "12-31-99", {1999, 12, 31}},
        {"DDMMYYYY", "/", " 5/ 3/2004", {2004, 3, 5}},   // leading blanks in a part
        {"YYYYMMDD", "-", "2000-01-03 extra", {2000, 1, 3}},
    };
    for (const auto &c : casi) {
        const FormatoData f(QString::fromUtf8(c.formato), QString::fromUtf8(c.separatore));
        EXPECT_EQ(f.Converti(QString::fromUtf8(c.testo)), c.attesa) << c.formato << " " << c.testo;
    }
}

TEST(FormatoData, DateImpossibiliRifiutateNonSpostate)
{
    const FormatoData f(QStringLiteral("DDMMYYYY"), QStringLiteral("/"));
    // Impossible dates are refused rather than rolled over, so 31 February does not become March.
    // 29 February is valid only in the leap year 2004.
    for (const char *testo : {"31/02/2004", "01/13/2004", "00/01/2004", "01/00/2004", "", "xx/yy/zzzz", "29/02/2003"})
        EXPECT_FALSE(f.Converti(QString::fromUtf8(testo)).isValid()) << testo;
    EXPECT_EQ(f.Converti(u"29/02/2004"), QDate(2004, 2, 29));
}

TEST(FormatoData, SoloLeDateCheLArchivioTiene)
{
    // Years from 1800 to 2999; as many Y as the user types, without overflow.
    const struct { const char *formato; const char *testo; QDate attesa; } casi[] = {
        {"DDMMYYYY", "01011800", {1800, 1, 1}},
        {"DDMMYYYY", "31122999", {2999, 12, 31}},
        {"DDMMYYYY", "31121799", {}},
        {"DDMMYYYY", "01013000", {}},
        {"DDMMYYYY", "01010001", {}},
        {"DDMMYYYY", "31129999", {}},
        {"DDMMYYYYYYYYYY", "01013000000000", {}},
        {"DDMMYYYYYYYYYY", "01019999999999", {}},
        {"DDMMYYYYYYYYYY", "01010000002004", {2004, 1, 1}},
        {"YYYYYYYYYYYYMMDD", "9999999999990101", {}},
    };
    // With ten Y letters, "0000002004" reads as 2004, while ten nines are refused as out of range
    // instead of overflowing.
    for (const auto &c : casi) {
        const FormatoData f(QString::fromUtf8(c.formato), QString());
        EXPECT_EQ(f.Converti(QString::fromUtf8(c.testo)), c.attesa) << c.formato << " " << c.testo;
    }
}

TEST(FormatoData, FormatoSenzaUnaLetteraDa600)
{
    // A format missing the day, the month or the year, or an empty one, throws 600.
    for (const char *formato : {"DDYYYY", "MMYYYY", "DDMM", ""})
        EXPECT_EQ(numeroErrore([&] { FormatoData(QString::fromUtf8(formato), QStringLiteral("/")); }), 600) << formato;
    const FormatoData f(QStringLiteral("YYMMDD"), QStringLiteral("/"));
    // Positions are one-based and count the separator: YY/MM/DD puts the year at 1, the month at 4
    // and the day at 7.
    EXPECT_EQ(f.PosizioneAnno(), 1);
    EXPECT_EQ(f.PosizioneMese(), 4);
    EXPECT_EQ(f.PosizioneGiorno(), 7);
    EXPECT_EQ(f.CifreAnno(), 2);
}

TEST(StringaImportazione, ControlloDelleLettere)
{
    // X is accepted in "DXXXC" when the multi flag is false, yet "DCX" with the flag gives 630. An
    // unknown letter, lower case and a blank give 620, and an empty string passes.
    const struct { const char *stringa; bool multi; int errore; } casi[] = {
        {"TDOHLCV", true, 0}, {"DC", false, 0}, {"DCX", true, 630}, {"DQC", false, 620},
        {"dc", false, 620}, {"D C", false, 620}, {"DXXXC", false, 0}, {"", false, 0},
    };
    for (const auto &c : casi)
        EXPECT_EQ(numeroErrore([&] { StringaImportazione::Controlla(QString::fromUtf8(c.stringa), c.multi); }), c.errore)
            << c.stringa;
}

TEST(StringaImportazione, DivisioneDellaRiga)
{
    // Fields are looked up by their letter, and X columns are read but skipped.
    const StringaImportazione s(QStringLiteral("TXDXC"), QStringLiteral(","));
    const auto campi = s.Dividi(u"ALF,zz,20040105,yy,1.5");
    EXPECT_EQ(campi['T'], QStringLiteral("ALF"));
    EXPECT_EQ(campi['D'], QStringLiteral("20040105"));
    EXPECT_EQ(campi['C'], QStringLiteral("1.5"));
    EXPECT_EQ(campi['X'], QStringLiteral("yy"));   // the last X wins
    EXPECT_TRUE(campi['O'].isEmpty());

    const StringaImportazione tab(QStringLiteral("DC"), QStringLiteral("TAB"));
    // "TAB" names the tab as separator, so the comma in "1,5" stays inside its field.
    EXPECT_EQ(tab.Dividi(u"05/03/2004\t1,5")['C'], QStringLiteral("1,5"));
    const StringaImportazione lungo(QStringLiteral("DC"), QStringLiteral("::"));
    EXPECT_EQ(lungo.Dividi(u"a::b")['C'], QStringLiteral("b"));
    // A short line leaves the later letters empty; an extra field is refused.
    EXPECT_TRUE(s.Dividi(u"ALF,zz")['C'].isEmpty());
    // Six fields against five letters are refused with ChiamataNonValida.
    EXPECT_EQ(numeroErrore([&] { s.Dividi(u"a,b,c,d,e,f"); }), ErroreImportazione::ChiamataNonValida);

    // A row of separators and blanks holds nothing; one with a control
    // character holds a field that is no value.
    EXPECT_TRUE(s.SoloSeparatori(u" ,\t, ,\u00a0,"));
    // A vertical tab or form feed, even alone, makes the row hold a field.
    EXPECT_FALSE(s.SoloSeparatori(u",,\v,,"));
    EXPECT_FALSE(s.SoloSeparatori(u"\f"));
}
