// Profile files of the text pages: reading, faults and applying.
#include "TestSupport.h"
#include "dataimport/ErroreImportazione.h"
#include "dataimport/FileProfili.h"
#include <gtest/gtest.h>
#include <string_view>

// The reader trims blanks around a section header, skips lines starting with ';' and empty lines,
// accepts CRLF and LF in one file, and still reads a last line that has no line break.
TEST(FileProfili, LetturaDiUnFileBuono)
{
    MessaggiRegistrati messaggi;
    CartellaTemporanea dir;
    dir.scrivi("Profiles.ini", "; profiles of the text page\r\n"
                               "  [Yahoo]  \r\n"
                               "txtStringaImportazione()=Text,S,DOHLCV\r\n"
                               "; a comment between entries\r\n"
                               "\r\n"
                               "cmbSeparatoreCampi()=Text,S,;,x\r\n"
                               "[Borsa]\n"
                               "chkSaltaPrimaRiga()=Value,N,0\n"
                               "txtFormatoData=Text,S,DDMMYYYY");   // last line without a line break
    KeyedCollection<ProfiloImportazione> profili;
    QStringList nomi;
    ASSERT_TRUE(FileProfili::CaricaProfili(dir.file("Profiles.ini"), profili, nomi));
    EXPECT_TRUE(messaggi.messaggi.empty());
    EXPECT_EQ(nomi, QStringList({"Yahoo", "Borsa"}));
    ASSERT_EQ(profili.Count(), 2);
    // The lookup uses "YAHOO" while the header says "Yahoo": the collection must find a profile
    // whatever the case, while nomi keeps each name as written.
    const ProfiloImportazione &yahoo = profili.Item("YAHOO");
    ASSERT_EQ(yahoo.voci.size(), 2u);
    // A control name ending in "()" sets indice and loses the brackets; "txtFormatoData" in Borsa
    // has none, so its indice is false.
    EXPECT_TRUE(yahoo.voci[0].indice);
    EXPECT_EQ(yahoo.voci[0].nomeControllo, QStringLiteral("txtStringaImportazione"));
    EXPECT_EQ(yahoo.voci[0].nomeProprieta, QStringLiteral("Text"));
    // Only the first two commas divide the entry: "Text,S,;,x" gives property Text, type S and
    // value ";,x".
    EXPECT_EQ(yahoo.voci[1].valoreProprieta, QStringLiteral(";,x"));   // commas in the value stay
    EXPECT_EQ(profili.Item("Borsa").voci.size(), 2u);
    EXPECT_FALSE(profili.Item("Borsa").voci[1].indice);
}

// As editors save it: UTF-8 with a byte-order mark, or the Windows code page.
TEST(FileProfili, UnFileSalvatoDaUnEditorSiLegge)
{
    struct Caso { QByteArray testo; QString nome; };
    // The first case starts with the UTF-8 byte-order mark and writes the euro sign as three
    // bytes; the second has no mark, so 0x80 and 0xE0 must be read in the Windows code page as the
    // euro sign and "à".
    const Caso casi[] = {
        {"\xEF\xBB\xBF[Borsa \xE2\x82\xAC]\r\nchkSaltaPrimaRiga()=Value,N,0\r\n", QStringLiteral(u"Borsa \u20AC")},
        {"[Borsa \x80 \xE0]\r\nchkSaltaPrimaRiga()=Value,N,0\r\n", QStringLiteral(u"Borsa \u20AC \u00E0")},
    };
    for (const Caso &c : casi) {
        MessaggiRegistrati messaggi;
        CartellaTemporanea dir;
        dir.scrivi("p.ini", c.testo);
        KeyedCollection<ProfiloImportazione> profili;
        QStringList nomi;
        EXPECT_TRUE(FileProfili::CaricaProfili(dir.file("p.ini"), profili, nomi)) << c.testo.constData();
        EXPECT_EQ(nomi, QStringList{c.nome});
        EXPECT_TRUE(messaggi.messaggi.empty());
    }
}

// Any defect makes the whole load fail: the profiles read so far are dropped and exactly one
// warning is shown.
TEST(FileProfili, OgniDifettoFermaLaLettura)
{
    // nomiRimasti holds the names gathered before the defect, which stay in nomi even though
    // profili ends empty; in "[A]\n[B]\n[a]" the repeat is found at "a" because names compare
    // without case, leaving A and B.
    const struct { const char *nome; const char *contenuto; QStringList nomiRimasti; } casi[] = {
        {"voce prima del profilo", "txtFormatoData=Text,S,DDMMYYYY\n[A]\n", {}},
        {"riga senza uguale", "[A]\ntxtFormatoData Text,S,X\n", {}},
        {"una sola virgola", "[A]\ntxtFormatoData=Text,S\n", {}},
        {"nome ripetuto", "[A]\n[B]\n[a]\n", {"A", "B"}},
        {"nome ripetuto in fondo", "[A]\n[A]", {"A"}},
        {"carattere di controllo in fondo", "[A]\nchkSaltaPrimaRiga()=Value,N,1\v\n", {}},
        {"riga di soli caratteri di controllo", "[A]\n\f\n[B]\n", {}},
    };
    for (const auto &c : casi) {
        MessaggiRegistrati messaggi;
        CartellaTemporanea dir;
        dir.scrivi("p.ini", c.contenuto);
        KeyedCollection<ProfiloImportazione> profili;
        QStringList nomi;
        EXPECT_FALSE(FileProfili::CaricaProfili(dir.file("p.ini"), profili, nomi)) << c.nome;
        EXPECT_EQ(profili.Count(), 0) << c.nome;
        EXPECT_EQ(nomi, c.nomiRimasti) << c.nome;
        ASSERT_EQ(messaggi.messaggi.size(), 1u) << c.nome;
        EXPECT_TRUE(messaggi.messaggi[0].testo.startsWith(QStringLiteral("Nessun Profilo Caricato"))) << c.nome;
        EXPECT_EQ(messaggi.messaggi[0].titolo, QStringLiteral("Attenzione"));
        EXPECT_EQ(messaggi.messaggi[0].icona, Messaggi::Icona::Informazione);
    }
    MessaggiRegistrati messaggi;
    KeyedCollection<ProfiloImportazione> profili;
    QStringList nomi;
    // A file that cannot be opened also returns false with one message.
    EXPECT_FALSE(FileProfili::CaricaProfili(QStringLiteral("/nonexistent/PrnProfiles.ini"), profili, nomi));
    EXPECT_EQ(messaggi.messaggi.size(), 1u);
}

// The shipped profile files lie beside the built program, as they are
// installed beside the program, and read without the "no profile" warning.
TEST(FileProfili, IFileDistribuitiSonoAccantoAlProgrammaESiLeggono)
{
    for (const char *nome : {"Profiles.ini", "PrnProfiles.ini"}) {
        SCOPED_TRACE(nome);
        MessaggiRegistrati messaggi;
        KeyedCollection<ProfiloImportazione> profili;
        QStringList nomi;
        // The path is built from the build directory, so the test checks the files copied beside
        // the built program.
        EXPECT_TRUE(FileProfili::CaricaProfili(QStringLiteral(VELARIX_BINARY_DIR "/app/") + QString::fromLatin1(nome),
                                               profili, nomi));
        EXPECT_TRUE(messaggi.messaggi.empty());
        ASSERT_GE(profili.Count(), 1);
        // The sample sets a whole page: import string, separators, date format.
        ImpostazioniTesto pagine[2];
        // Profiles.ini fills page 0 and PrnProfiles.ini page 1; the assertions read the page that
        // Applica was given.
        profili.Item(1).Applica(pagine, std::string_view(nome) == "Profiles.ini" ? 0 : 1);
        const ImpostazioniTesto &p = pagine[std::string_view(nome) == "Profiles.ini" ? 0 : 1];
        EXPECT_TRUE(p.stringaImportazione.contains(QLatin1Char('D')));
        EXPECT_EQ(p.separatoreCampi, QStringLiteral(","));
        EXPECT_EQ(p.formatoData, QStringLiteral("YYYYMMDD"));
    }
}

TEST(ProfiloImportazione, ApplicaSoloLeImpostazioniDellePagine)
{
    ProfiloImportazione p;
    // Entries with indice true reach only the page passed to Applica; the others reach both pages.
    p.voci = {
        {true, "txtStringaImportazione", "Text", "S", "TDC"},       // only the applying page
        {false, "txtFormatoData", "Text", "S", "YYYYMMDD"},         // both pages
        {true, "chkMultiTitolo", "Value", "N", "1"},
        {false, "chkSaltaPrimaRiga", "Value", "N", "0"},
        {false, "txtSeparatoreData", "Text", "Z", "-"},             // unknown type: nothing
        {false, "cbTitolo", "Text", "S", "Alfa"},                   // not a page setting: nothing
        {false, "chkAddNewTitle", "Value", "N", "0"},
    };
    ImpostazioniTesto pagine[2];
    p.Applica(pagine, 1);
    // Page 0 keeps its default "TDOHLCV" because the import string entry has indice true and only
    // page 1 was applied.
    EXPECT_EQ(pagine[0].stringaImportazione, QStringLiteral("TDOHLCV"));
    EXPECT_EQ(pagine[1].stringaImportazione, QStringLiteral("TDC"));
    EXPECT_EQ(pagine[0].formatoData, QStringLiteral("YYYYMMDD"));
    EXPECT_EQ(pagine[1].formatoData, QStringLiteral("YYYYMMDD"));
    EXPECT_FALSE(pagine[0].multiTitolo);
    EXPECT_TRUE(pagine[1].multiTitolo);
    EXPECT_FALSE(pagine[0].saltaPrimaRiga);
    EXPECT_FALSE(pagine[1].saltaPrimaRiga);
    // The entry with unknown type "Z" leaves the date separator at its default "/".
    EXPECT_EQ(pagine[1].separatoreData, QStringLiteral("/"));
    // chkAddNewTitle with value 0 and indice false is accepted and leaves creaTitoli false.
    EXPECT_FALSE(pagine[0].creaTitoli);

    // Each of these makes Applica throw: a non-numeric value for type N, a Value property declared
    // as type S, and chkAddNewTitle marked with indice.
    const VoceProfilo rifiutate[] = {
        {false, "chkMultiTitolo", "Value", "N", "si"},
        {false, "chkMultiTitolo", "Value", "S", "1"},
        {true, "chkAddNewTitle", "Value", "N", "1"},
    };
    for (const VoceProfilo &v : rifiutate) {
        ProfiloImportazione q;
        q.voci = {v};
        // Each entry gets its own profile, so one throw cannot hide whether another entry also
        // throws.
        EXPECT_THROW(q.Applica(pagine, 0), ErroreImportazione) << v.nomeControllo.toStdString();
    }
}
