/*
 * Tests loading of the language file and translation of messages. The file has sections named by
 * language. Each line holds comma-separated fields: form, control, index, source text and
 * translation. A lookup uses the section of the current language, ignores case and surrounding
 * blanks in the key, and returns the source unchanged when nothing matches. The fixture writes the
 * file into a temporary folder and records shown messages, so a failed load can be checked. It
 * sets English before each test and clears the language after.
 */
#include "TestSupport.h"
#include "core/EtichetteTradotte.h"
#include "core/Internationalization.h"
#include <gtest/gtest.h>

using Internationalization::CaricaLingua;
using Internationalization::TraduciMessaggio;

namespace {
class Traduzione : public ::testing::Test {
protected:
    void SetUp() override { Globale::LinguaCorrente = QStringLiteral("English"); }
    void TearDown() override { Globale::LinguaCorrente.clear(); }
    // Each call rewrites the whole file, so a load sees only the bytes given here.
    bool carica(const QByteArray &testo)
    {
        cartella.scrivi(QStringLiteral("Lingua.ini"), testo);
        return CaricaLingua(cartella.file(QStringLiteral("Lingua.ini")));
    }
    CartellaTemporanea cartella;
    MessaggiRegistrati messaggi;
};
} // namespace

TEST_F(Traduzione, EntriesCommentsSectionsAndTheLastLineWithoutBreak)
{
    // The first line comes before any section and is dropped, so "Prima" stays untranslated.
    // Blanks around fields are trimmed and the translation keeps its inner comma. A non-empty
    // index joins the control with an underscore, a numeric fourth field is looked up through the
    // second argument, and the last line without a break is still read.
    ASSERT_TRUE(carica("MEX,MEX,,Prima,before any section\r\n"
                       "; a comment\r\n"
                       "[English]\r\n"
                       "  MEX , MEX , , Attenzione , Warning  \r\n"
                       "frmX,lblA,,Caption,one, two\r\n"
                       "frmX,cbZoom,3,Combo,40 days\r\n"
                       "MEX,ID,,12,By number\r\n"
                       "\r\n"
                       "[Deutsch]\r\n"
                       "MEX,MEX,,Attenzione,Achtung\r\n"
                       "MEX,MEX,,Ultima,Last"));
    EXPECT_TRUE(messaggi.messaggi.empty());
    EXPECT_EQ(TraduciMessaggio(QStringLiteral("Attenzione")), QStringLiteral("Warning"));
    EXPECT_EQ(TraduciMessaggio(QStringLiteral("ATTENZIONE ")), QStringLiteral("Warning"));
    EXPECT_EQ(TraduciMessaggio(QStringLiteral("Prima")), QStringLiteral("Prima"));
    EXPECT_EQ(TraduciMessaggio(QStringLiteral("ignored"), QStringLiteral("12")), QStringLiteral("By number"));
    // Form and control names ignore case as well.
    EXPECT_EQ(Internationalization::Traduzione("FRMX", "lbla", "caption"), QStringLiteral("one, two"));
    EXPECT_EQ(Internationalization::Traduzione("frmX", "cbZoom_3", "Combo"), QStringLiteral("40 days"));
    Globale::LinguaCorrente = QStringLiteral("Deutsch");
    EXPECT_EQ(TraduciMessaggio(QStringLiteral("Ultima")), QStringLiteral("Last"));
    // A language with no section in the file gives back the source text.
    Globale::LinguaCorrente = QStringLiteral("Italian");
    EXPECT_EQ(TraduciMessaggio(QStringLiteral("Attenzione")), QStringLiteral("Attenzione"));
}

// A language file saved on any system: every line is read, whatever its end.
TEST_F(Traduzione, AnyLineEnd)
{
    // Each pass uses one line end throughout, including a lone CR.
    for (const char *fine : {"\n", "\r\n", "\r"}) {
        const QByteArray a(fine);
        ASSERT_TRUE(carica("[Deutsch]" + a + "MEX,MEX,,Attenzione,Achtung" + a + "[English]" + a +
                           "MEX,MEX,,Attenzione,Warning" + a + "MEX,MEX,,Chiudi,Close" + a))
            << a.toPercentEncoding().constData();
        EXPECT_TRUE(messaggi.messaggi.empty());
        EXPECT_EQ(TraduciMessaggio(QStringLiteral("Attenzione")), QStringLiteral("Warning"));
        EXPECT_EQ(TraduciMessaggio(QStringLiteral("Chiudi")), QStringLiteral("Close"));
        Globale::LinguaCorrente = QStringLiteral("Deutsch");
        EXPECT_EQ(TraduciMessaggio(QStringLiteral("Attenzione")), QStringLiteral("Achtung"));
        Globale::LinguaCorrente = QStringLiteral("English");
    }
}

TEST_F(Traduzione, MalformedFileKeepsTheLanguagesReadBefore)
{
    // The language being read when the fault shows is lost.
    const std::pair<QByteArray, const char *> casi[] = {
        {"[Deutsch]\nMEX,MEX,,Attenzione,Achtung\n[English]\nMEX,MEX,,Attenzione,Warning\nMEX,MEX,,Attenzione,Again\n",
         "Attenzione"},
        {"[Deutsch]\nMEX,MEX,,Attenzione,Achtung\n[English]\nMEX,MEX,,Attenzione,Warning\nMEX,MEX,Attenzione\n",
         "Attenzione"},
        {"[Deutsch]\nMEX,MEX,,Attenzione,Achtung\n[English]\nMEX,MEX,,Attenzione,Warning\n[deutsch]\n", "Warning"},
    };
    // The three faults are a repeated key, a line with too few fields, and a section repeated with
    // different case. Deutsch, read first, always survives. English survives only in the third
    // case, where the fault comes after its section ended.
    for (const auto &[testo, inglese] : casi) {
        messaggi.messaggi.clear();
        EXPECT_FALSE(carica(testo));
        // Exactly one message is shown for the failed load, with fixed English text and title.
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(messaggi.messaggi[0].testo, QStringLiteral("Language setting Problem"));
        EXPECT_EQ(messaggi.messaggi[0].titolo, QStringLiteral("Attention"));
        EXPECT_EQ(TraduciMessaggio(QStringLiteral("Attenzione")), QString::fromLatin1(inglese)) << testo.data();
        Globale::LinguaCorrente = QStringLiteral("Deutsch");
        EXPECT_EQ(TraduciMessaggio(QStringLiteral("Attenzione")), QStringLiteral("Achtung"));
        Globale::LinguaCorrente = QStringLiteral("English");
    }
    // A file that does not exist also makes the load fail.
    EXPECT_FALSE(CaricaLingua(cartella.file(QStringLiteral("Manca.ini"))));
}

TEST_F(Traduzione, EightBitAndUtf8Texts)
{
    // Without a byte-order mark the file is read as 8-bit text in which E0 is à and 80 is the euro
    // sign. With the UTF-8 mark the same letter arrives as two bytes.
    ASSERT_TRUE(carica("[English]\nMEX,MEX,,Citt\xE0,City \x80\n"));
    EXPECT_EQ(TraduciMessaggio(QString::fromUtf8("Città")), QString::fromUtf8("City €"));
    ASSERT_TRUE(carica("\xEF\xBB\xBF[English]\nMEX,MEX,,Citt\xC3\xA0,Town\n"));
    EXPECT_EQ(TraduciMessaggio(QString::fromUtf8("Città")), QStringLiteral("Town"));
}

TEST_F(Traduzione, PlaceholdersStopAtTheFirstEmptyArgument)
{
    // The translation repeats {1}, and every occurrence is filled.
    ASSERT_TRUE(carica("[English]\nMEX,MEX,,Errori {1} e {2},Errors {1} and {2} {1}\n"));
    struct Caso { QString testo, p1, p2, atteso; };
    // Filling stops at the first empty argument. An empty first value leaves every placeholder,
    // even {2} whose value is given. The third text has no entry, so the source itself is filled.
    const Caso casi[] = {
        {"Errori {1} e {2}", "3", "4", "Errors 3 and 4 3"},
        {"Errori {1} e {2}", "", "4", "Errors {1} and {2} {1}"},
        {"Si sono verificati errori salvando {1} trend", "3", "", "Si sono verificati errori salvando 3 trend"},
        {"Testo {1}", "", "", "Testo {1}"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(TraduciMessaggio(c.testo, QString(), c.p1, c.p2), c.atteso) << qPrintable(c.testo);
}

// Italian and English take the singular for one alone: 0, 21 and 101 are plural.
TEST_F(Traduzione, OneCountTakesTheSingularEveryOtherThePlural)
{
    // Both forms need their own entry, since the chosen form is translated after the count picks
    // it.
    ASSERT_TRUE(carica("[English]\nMEX,MEX,,{1} file è rimasto in {2},{1} file was left in {2}\n"
                       "MEX,MEX,,{1} file sono rimasti in {2},{1} files were left in {2}\n"));
    const struct { int64_t n; const char *italiano, *inglese; } casi[] = {
        {0, "0 file sono rimasti in a", "0 files were left in a"},
        {1, "1 file è rimasto in a", "1 file was left in a"},
        {2, "2 file sono rimasti in a", "2 files were left in a"},
        {21, "21 file sono rimasti in a", "21 files were left in a"},
        {101, "101 file sono rimasti in a", "101 files were left in a"},
    };
    for (const auto &c : casi) {
        const auto testo = [&] {
            // Only a count of 1 picks the singular. The chosen form is then translated and {1} and
            // {2} filled in.
            return Internationalization::TraduciConteggio(c.n, QString::fromUtf8("{1} file è rimasto in {2}"),
                                                          QStringLiteral("{1} file sono rimasti in {2}"),
                                                          QString::number(c.n), QStringLiteral("a"));
        };
        EXPECT_EQ(testo(), QString::fromUtf8(c.inglese)) << c.n;
        Globale::LinguaCorrente = QStringLiteral("Italian");
        EXPECT_EQ(testo(), QString::fromUtf8(c.italiano)) << c.n;
        Globale::LinguaCorrente = QStringLiteral("English");
    }
}

TEST_F(Traduzione, AValueIsNeverReadAsAPlaceholder)
{
    // A security name may hold "{2}" or "{1}": each value goes in as it is.
    struct Caso { QString testo, p1, p2, p3, atteso; };
    // Placeholders are filled in one pass over the template, so braces inside a value are never
    // replaced again. {5}, {0}, {x} and an unclosed {1 stay as plain text.
    const Caso casi[] = {
        {"Titolo: {1} Data:{2}.", "Alfa {2}", "2004-01-05", "", "Titolo: Alfa {2} Data:2004-01-05."},
        {"Titolo: {1} Data:{2}.", "{1}{2}", "{1}", "", "Titolo: {1}{2} Data:{1}."},
        {"{2}{1}{3}", "a", "{3}", "c", "{3}ac"},
        {"{1}{5}{0}{x}{1", "a", "", "", "a{5}{0}{x}{1"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(TraduciMessaggio(c.testo, QString(), c.p1, c.p2, c.p3), c.atteso) << qPrintable(c.testo);
}

TEST_F(Traduzione, ATextWithACommaIsNeverAKey)
{
    // The source field ends at the first comma, so a source text holding a comma can never match
    // and comes back unchanged.
    ASSERT_TRUE(carica("[English]\nMEX,MEX,,Sei sicuro, davvero,Are you sure\n"));
    EXPECT_EQ(TraduciMessaggio(QStringLiteral("Sei sicuro, davvero")), QStringLiteral("Sei sicuro, davvero"));
}

TEST_F(Traduzione, CaptionGlobals)
{
    ASSERT_TRUE(carica("[English]\nMEX,MEX,,Chiusura,Close\nMEX,MEX,,gg,days\n"));
    // The caption globals are read through the loaded file. MM has no entry, so it keeps its
    // source text.
    Globale::CaricaEtichetteTradotte();
    EXPECT_EQ(Globale::EtichettaChiusura, QStringLiteral("Close"));
    EXPECT_EQ(Globale::EtichettaGG, QStringLiteral("days"));
    EXPECT_EQ(Globale::EtichettaMM, QStringLiteral("MM"));
}

TEST(IndiceDaNome, NumberAfterTheLastUnderscore)
{
    // Text with no underscore is read whole as the number. A non-numeric or empty tail gives 0.
    const std::pair<const char *, int> casi[] = {{"cbZoom_3", 3}, {"a_b_12", 12}, {"7", 7}, {"nome", 0}, {"x_", 0}};
    for (auto [chiave, atteso] : casi)
        EXPECT_EQ(Internationalization::IndiceDaNome(QString::fromLatin1(chiave)), atteso) << chiave;
}

TEST_F(Traduzione, ShippedLanguageFileTranslatesTheStartUpMessages)
{
    // The language file kept with the sources must turn every listed start-up text into something
    // different.
    ASSERT_TRUE(CaricaLingua(QStringLiteral(VELARIX_SOURCE_DIR "/resources/Lingua.ini")));
    const char *testi[] = {
        "Attenzione", "Errore", "Si sono verificati errori salvando {1} trend",
        "Fare il backup del file veldati.mbd ed eseguire Velarix rispondendo SI al messaggio precedente.",
        "Velarix per funzionare correttamente necessita di una Banca Dati versione", "La versione corrente è la",
        "Scarica la versione corretta dal sito di Velarix.", "Data", "Apertura", "Chiusura", "Massimo", "Minimo",
        "Media", "gg", "Semplice", "Esponenziale", "MM"};
    for (const char *t : testi)
        EXPECT_NE(TraduciMessaggio(QString::fromUtf8(t)), QString::fromUtf8(t)) << t;
    // One exact translation checks that the accented key is read correctly from that file.
    EXPECT_EQ(TraduciMessaggio(QString::fromUtf8("La versione corrente è la")),
              QStringLiteral("The current version is"));
}
