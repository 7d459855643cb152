// The "Importa" command of the text pages: its checks and messages, the
// confirmation, the byte progress and the log of a PRN run.
#include "ArchivioImport.h"
#include "FinestreRegistrate.h"
#include "core/DBDatiScrittura.h"
#include "core/Formato.h"
#include "dataimport/ComandoImportaTesto.h"
#include <QFile>

// Fixture for the text import command. It sets an Italian locale and adds securities 1 Alfa (ALF)
// and 2 Beta (BET), with profile Prof mapping ticker XB to Beta. Its page imports rows of date and
// close into Alfa over 2004. f stands in for the windows the command opens, recording progress
// windows in aperte and the log text in log.
class ComandoImportaTestoTest : public ArchivioImport {
protected:
    void SetUp() override
    {
        ArchivioImport::SetUp();
        // Set before DataBreve formats the period below, and restored to C in TearDown.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        BancaDati().exec("INSERT INTO Titolo (cod_titolo, cod_yahoo, desc_yahoo, desc_titolo) VALUES (1, 'ALF', 'Alfa', 'Alfa')");
        BancaDati().exec("INSERT INTO Titolo (cod_titolo, cod_yahoo, desc_yahoo, desc_titolo) VALUES (2, 'BET', 'Beta', 'Beta')");
        ASSERT_EQ(DBDati::AggiungiProfilo("Prof", "Metastock"), DBDati::Eseguito);
        // XB is the only ticker with an association, which the PRN tests rely on.
        ASSERT_EQ(DBDati::AssociaTicker("XB", "Prof", 2), DBDati::Eseguito);
        p.da = Formato::DataBreve(QDate(2004, 1, 1));
        p.al = Formato::DataBreve(QDate(2004, 12, 31));
        p.cartella = dir.path();
        p.titolo = "Alfa";
        // With no T in the import string, rows go to the security named on the page.
        p.impostazioni.stringaImportazione = "DC";
        p.impostazioni.formatoData = "YYYYMMDD";
        p.impostazioni.separatoreData = "";
        p.impostazioni.saltaPrimaRiga = false;
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        ArchivioImport::TearDown();
    }
    // Runs the command on the current page with the recorded windows.
    ComandoImportaTesto::Esito esegui() { return ComandoImportaTesto::Esegui(p, f.finestre()); }

    PaginaTesto p;
    FinestreRegistrate f;
};

TEST_F(ComandoImportaTestoTest, RifiutiConIlLoroMessaggio)
{
    // A valid file, so in each case only the changed setting can cause the rejection.
    dir.scrivi("a.prn", "20040105,1.5\r\n");
    using E = ComandoImportaTesto::Esito;
    struct Caso {
        const char *nome;
        std::function<void(PaginaTesto &)> cambia;
        E esito;
        QString messaggio;
    };
    // The cases show the order of the checks: a bad period stops the run before the missing file
    // is noticed, and the missing file is reported before the missing security.
    const std::vector<Caso> casi = {
        {"bad date", [](PaginaTesto &q) { q.al = "31/31/2004x"; }, E::Fermato, "Le date di importazione non sono corrette."},
        {"no file on page 3 before the security", [](PaginaTesto &q) { q.prn = true; q.titolo.clear(); }, E::Errore,
         "Non è selezionato alcun file da importare"},
        {"letter outside the set", [](PaginaTesto &q) { q.file = {"a.prn"}; q.impostazioni.stringaImportazione = "DQC"; },
         E::Errore, "La Stringa di Importazione contiene caratteri non validi"},
        {"many securities without T",
         [](PaginaTesto &q) { q.file = {"a.prn"}; q.impostazioni.stringaImportazione = "DCX"; q.impostazioni.multiTitolo = true; },
         E::Errore, "La Stringa di Importazione deve contenere T se l'importazione è multititolo"},
        {"no security", [](PaginaTesto &q) { q.file = {"a.prn"}; q.titolo.clear(); }, E::Fermato,
         "Non è selezionato alcun titolo su cui effettuare l'importazione."},
        {"PRN without profile", [](PaginaTesto &q) { q.file = {"a.prn"}; q.prn = true; }, E::MancaProfilo,
         "E' necessario selezionare il profilo Metastock da usare per l'importazione dei dati"},
        {"date format without month",
         [](PaginaTesto &q) { q.file = {"a.prn"}; q.impostazioni.formatoData = "DDYYYY"; }, E::Errore,
         "Il formato della data non è valido\nNulla del file a.prn è stato importato."},
        {"missing file", [](PaginaTesto &q) { q.file = {"b.prn"}; }, E::Errore, ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case edits a copy of the fixture page, and the page is restored afterwards, so no
        // case leaks into the next.
        PaginaTesto salvata = p;
        c.cambia(p);
        // Cleared so that last() is this case's message.
        messaggi.messaggi.clear();
        EXPECT_EQ(esegui(), c.esito);
        const QStringList t = messaggi.testi();
        ASSERT_FALSE(t.isEmpty());
        if (!c.messaggio.isEmpty())
            EXPECT_EQ(t.last(), c.messaggio);
        else
            EXPECT_TRUE(t.last().startsWith("Importazione non riuscita: 53 ")) << t.last().toStdString();
        EXPECT_EQ(messaggi.messaggi.back().titolo, "Attenzione");
        // No rejection writes any price.
        EXPECT_EQ(conta("Chiusura"), 0);
        p = salvata;
    }
    // A rejection never opens the log.
    EXPECT_TRUE(f.log.isEmpty());
}

TEST_F(ComandoImportaTestoTest, DomandaEUnSoloFileDiTesto)
{
    dir.scrivi("a.txt", "20040105,1.5\r\n20040106,1.6\r\n");
    p.file = {"a.txt"};
    // The queued No stops the run after the question.
    messaggi.risposte = {Messaggi::Risposta::No};
    EXPECT_EQ(esegui(), ComandoImportaTesto::Esito::Fermato);
    ASSERT_EQ(messaggi.testi(), QStringList{"Sei sicuro di voler importare i dati del file a.txt in quelli Alfa?"});
    EXPECT_EQ(messaggi.messaggi[0].pulsanti, Messaggi::Pulsanti::SiNo);
    EXPECT_EQ(conta("Chiusura"), 0);

    messaggi.messaggi.clear();
    // With the No used up, the second run imports.
    EXPECT_EQ(esegui(), ComandoImportaTesto::Esito::Importato);
    // A success says what it stored.
    EXPECT_EQ(messaggi.testi().last(), "Importazione terminata. Righe lette: 2. Importate: 2. Fuori dal periodo: 0. "
                                       "Non importate per errore: 0.");
    EXPECT_DOUBLE_EQ(riga("ALF", QDate(2004, 1, 6))->chiusura, 1.6);
    ASSERT_EQ(f.aperte.size(), 1u);
    // The progress maximum is the file size in bytes: two rows of 14 bytes each.
    EXPECT_EQ(f.aperte[0].massimo, 28);
    EXPECT_TRUE(f.log.isEmpty());
}

TEST_F(ComandoImportaTestoTest, PrnSuDueFileConLog)
{
    // Short lines fill a file to its size: they count in the progress only.
    const auto riempi = [](QByteArray t, int dimensione) {
        // An odd gap first gets a 3-byte line, so that 2-byte line ends fill the rest exactly.
        if ((dimensione - t.size()) % 2 != 0)
            t += "x\r\n";
        while (t.size() < dimensione)
            t += "\r\n";
        return t;
    };
    // 37 bytes of text leave an odd 963, so one 3-byte x line and 480 empty lines reach 1000: 481
    // short lines in all.
    const QByteArray primo = riempi("TDC\r\nXB,20040105,1.5\r\nZZ,20040105,9\r\n", 1000);
    // 22 bytes of text, then 1489 empty lines, reach 3000.
    const QByteArray secondo = riempi("TDC\r\nXB,20040106,2.5\r\n", 3000);
    dir.scrivi("uno,a.prn", primo);     // a comma in a name keeps the file whole
    dir.scrivi("due.prn", secondo);
    p.prn = true;
    p.file = {"uno,a.prn", "due.prn"};
    p.titolo.clear();
    p.impostazioni.stringaImportazione = "TDC";
    // The header line TDC is skipped, so 2 rows are read from the first file and 1 from the
    // second.
    p.impostazioni.saltaPrimaRiga = true;
    p.impostazioni.multiTitolo = true;
    p.impostazioni.profiloMetastock = "Prof";
    EXPECT_EQ(esegui(), ComandoImportaTesto::Esito::Importato);
    EXPECT_EQ(messaggi.testi(), QStringList{"Sei sicuro di voler importare i dati del file/dei files uno,a.prn,due.prn?"});

    ASSERT_EQ(f.aperte.size(), 1u);
    const auto &passi = f.aperte[0].passi;
    // The two file sizes add up to 4000.
    EXPECT_EQ(f.aperte[0].massimo, 4000);
    EXPECT_EQ(passi.front(), 0);
    EXPECT_EQ(passi.back(), 4000);
    // 1005 is the second file's start plus its 5-byte header line.
    EXPECT_NE(std::find(passi.begin(), passi.end(), 1000 + 5), passi.end()) << "the second file starts at 1000";

    // Each file's section of the log is framed by lines of 34 dashes around its name.
    const QString trattini(34, u'-');
    // The summary counts the short lines and the rows with no association too.
    const auto conti = [](int lette, int importate, int saltate, const char *altro) {
        return QStringLiteral("Righe lette: %1. Importate: %2. Fuori dal periodo: 0. Non importate per errore: 0. "
                              "Righe vuote o troppo corte saltate: %3.%4\r\n\r\n\r\n")
            .arg(lette)
            .arg(importate)
            .arg(Formato::Conteggio(saltate))
            .arg(QString::fromUtf8(altro));
    };
    // ZZ has no association: it is logged as such, counted apart and not written, so each file
    // stores only its XB row.
    const QString atteso = trattini + "\r\n      uno,a.prn\r\n" + trattini + "\r\n\r\n" + "XB - Beta OK \r\nZZ - Associazione NON ESISTENTE\r\n" +
                           conti(2, 1, 481, " Saltate perché il ticker non ha associazione: 1.") + trattini +
                           "\r\n      due.prn\r\n" + trattini + "\r\n\r\n" + "XB - Beta OK \r\n" + conti(1, 1, 1489, "");
    EXPECT_EQ(f.log, QStringList{atteso});
    // One XB row from each file.
    EXPECT_EQ(conta("Chiusura"), 2);
}

TEST_F(ComandoImportaTestoTest, RigheNonImportateOFuoriDalPeriodoSonoDette)
{
    using E = ComandoImportaTesto::Esito;
    const QString domanda = "Sei sicuro di voler importare i dati del file a.txt in quelli Alfa?";
    struct Caso {
        const char *nome;
        const char *righe;
        E esito;
        QString messaggio; // after the question; empty for none
        QString log;       // empty when no log is shown
        int scritte;
    };
    // When some rows fail, the summary goes to the log and no closing message is shown. An empty
    // or unreadable date instead rejects the whole file, good rows included.
    const Caso casi[] = {
        {"every row outside the period", "20030105,1.5\r\n20030106,1.6\r\n", E::Importato,
         "Nessuna riga è stata importata. Righe lette: 2. Importate: 0. Fuori dal periodo: 2. Non importate per errore: 0. "
         "Per importare le righe fuori dal periodo allargare il periodo di importazione e ripetere il comando.", {}, 0},
        {"some rows outside the period", "20030105,1.5\r\n20040106,1.6\r\n", E::Importato,
         "Importazione terminata. Righe lette: 2. Importate: 1. Fuori dal periodo: 1. Non importate per errore: 0.", {}, 1},
        {"row of separators alone", "20040105,1.5\r\n,,,,,,\r\n", E::Importato,
         "Importazione terminata. Righe lette: 1. Importate: 1. Fuori dal periodo: 0. Non importate per errore: 0. "
         "Righe vuote o troppo corte saltate: 1.", {}, 1},
        {"close N/A among good rows", "20040105,1.5\r\n20040106,1.6\r\n20040107,N/A\r\n", E::Importato, {},
         "Errore nella riga 3 del file a.txt: Il campo C non è un numero: N/A\r\n\r\n"
         "Righe lette: 3. Importate: 2. Fuori dal periodo: 0. Non importate per errore: 1.\r\n", 2},
        {"close N/A", "20040105,1.5\r\n20040106,N/A\r\n", E::Importato, {},
         "Errore nella riga 2 del file a.txt: Il campo C non è un numero: N/A\r\n\r\n"
         "Righe lette: 2. Importate: 1. Fuori dal periodo: 0. Non importate per errore: 1.\r\n", 1},
        {"empty close", "20040105,1.5\r\n20040106,\r\n", E::Importato, {},
         "Errore nella riga 2 del file a.txt: Il campo C non è un numero: \"\"\r\n\r\n"
         "Righe lette: 2. Importate: 1. Fuori dal periodo: 0. Non importate per errore: 1.\r\n", 1},
        {"empty date", "20040105,1.5\r\n  ,1.600\r\n", E::Errore,
         "Riga 2 del file a.txt: la data è vuota\nNulla del file a.txt è stato importato.", {}, 0},
        {"date in another format", "20040105,1.5\r\n05/01/2004,1.6\r\n", E::Errore,
         "Importazione non riuscita: 13 Riga 2 del file a.txt: la data 05/01/2004 non è valida. Controllare il formato e il separatore della data.\n"
         "Nulla del file a.txt è stato importato.", {}, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        dir.scrivi("a.txt", c.righe);
        p.file = {"a.txt"};
        messaggi.messaggi.clear();
        f.log.clear();
        EXPECT_EQ(esegui(), c.esito);
        QStringList attesi{domanda};
        if (!c.messaggio.isEmpty())
            attesi << c.messaggio;
        // The question always comes first.
        EXPECT_EQ(messaggi.testi(), attesi);
        if (c.log.isEmpty())
            EXPECT_TRUE(f.log.isEmpty());
        else
            EXPECT_EQ(f.log, QStringList{QString(34, u'-') + "\r\n      a.txt\r\n" + QString(34, u'-') + "\r\n\r\n" + c.log});
        EXPECT_EQ(conta("Chiusura"), c.scritte);
        // Prices are cleared so the next case's count starts at 0.
        BancaDati().exec("DELETE FROM Chiusura");
    }
}

TEST_F(ComandoImportaTestoTest, RunFermatoAMetaLasciaIFileGiaImportati)
{
    dir.scrivi("a.prn", "20040105,1.5\r\n");
    dir.scrivi("b.prn", "20040106,2.5\r\n20040107,2.6\r\n20040108,2.7\r\n");
    p.prn = true;
    p.file = {"a.prn", "b.prn"};
    p.impostazioni.profiloMetastock = "Prof";
    // The run stops inside the second file, after its first row was written.
    f.aOgniPasso = [](int64_t passo) {
        if (passo > 14 + 28)
            throw DbError(5, "database is locked");
    };
    EXPECT_EQ(esegui(), ComandoImportaTesto::Esito::Errore);
    // The message names the file that broke and counts the files already done.
    EXPECT_EQ(messaggi.testi().last(), "Importazione non riuscita: 5 database is locked\nNulla del file b.prn è stato "
                                       "importato. File già importati per intero: 1.");
    EXPECT_TRUE(f.log.isEmpty()) << "the log of a broken run is not shown";
    EXPECT_TRUE(riga("ALF", QDate(2004, 1, 5)));
    // Rows of b.prn already written are gone while a.prn's row stays, so a file goes in whole or
    // not at all.
    EXPECT_EQ(conta("Chiusura"), 1) << "nothing of the second file";
}

// A file whose prices fail here but read with the other decimal separator,
// beside prices read as grouped thousands that the other separator reads as
// decimals, writes its numbers the other way: nothing of it goes in, and the
// message names one of each and the separator to choose. Grouped prices
// alone, or a failure the other separator does not mend either, leave the
// file to go in as before, with the summary's warning.
TEST_F(ComandoImportaTestoTest, FileConLAltroSeparatoreDecimaleRifiutatoPerIntero)
{
    const QString domanda = "Sei sicuro di voler importare i dati del file a.txt in quelli Alfa?";
    const QString domandaPrn = "Sei sicuro di voler importare i dati del file/dei files a.txt in quelli Alfa?";
    // Builds the whole-file rejection from the value that fails, the value read as grouped
    // thousands, and the separator to choose.
    const auto rifiuto = [](const char *nonNumero, const char *raggruppato, const char *scegliere) {
        return QStringLiteral("Importazione non riuscita: 13 Il file a.txt scrive i numeri con l'altro separatore "
                              "decimale: %1 non è un numero con il separatore scelto e %2 sarebbe letto come intero "
                              "con il separatore delle migliaia. Scegliere come separatore decimale quello del file "
                              "(%3) e ripetere il comando.\nNulla del file a.txt è stato importato.")
            .arg(QString::fromUtf8(nonNumero), QString::fromUtf8(raggruppato), QString::fromUtf8(scegliere));
    };
    // Worked case: with '.' as the decimal separator, 1,234 reads as 1234 through the thousands
    // separator while 0,667 fails; with ',' both read as decimals, so the file is refused. Grouped
    // prices alone only add a warning: 1,234.50, 1,240 and 1,001.25 make 3, while 999.5 is plain.
    // When the failing value fails either way, as 1,2,3 does, or when the grouped values also hold
    // a decimal point, the file goes in with that row logged.
    const struct {
        const char *nome;
        bool prn;
        const char *decimale, *righe;
        QString messaggio; // the last message; the log when it starts with "Errore"
        int scritte;
    } casi[] = {
        {"grouped rows before the failure", false, ".",
         "20040105;1,234;1,240\r\n20040106;2,001;2,010\r\n20040107;0,667;1,001\r\n20040108;1,100;1,200\r\n",
         rifiuto("0,667 alla riga 3", "1,234 alla riga 1", ","), 0},
        {"failure before the grouped rows, PRN", true, ".", "20040105;0,667;0,700\r\n20040106;1,234;1,240\r\n",
         rifiuto("0,667 alla riga 1", "1,234 alla riga 2", ","), 0},
        {"both in one row", false, ".", "20040105;1,234;0,998\r\n", rifiuto("0,998 alla riga 1", "1,234 alla riga 1", ","), 0},
        {"mirrored", false, ",", "20040105;1.234;1.240\r\n20040106;0.667;0.700\r\n",
         rifiuto("0.667 alla riga 2", "1.234 alla riga 1", "."), 0},
        {"mirrored, PRN", true, ",", "20040105;0.667;0.700\r\n20040106;2.001;2.010\r\n",
         rifiuto("0.667 alla riga 1", "2.001 alla riga 2", "."), 0},
        {"grouped prices alone", false, ".", "20040105;1,234.50;1,240\r\n20040106;999.5;1,001.25\r\n",
         "Importazione terminata. Righe lette: 2. Importate: 2. Fuori dal periodo: 0. Non importate per errore: 0. "
         "Prezzi letti come interi con il separatore delle migliaia: 3 (per esempio 1,234.50 alla riga 1). Se sono "
         "decimali il separatore decimale scelto non è quello del file.", 2},
        {"grouped prices with decimals beside a failure", false, ".", "20040105;1,234.50;1,240.25\r\n20040106;0,5;1\r\n",
         "Errore nella riga 2 del file a.txt: Il campo C non è un numero: 0,5 Forse il separatore decimale (.) non è "
         "quello del file.\r\n\r\nRighe lette: 2. Importate: 1. Fuori dal periodo: 0. Non importate per errore: 1. "
         "Prezzi letti come interi con il separatore delle migliaia: 2 (per esempio 1,234.50 alla riga 1). Se sono "
         "decimali il separatore decimale scelto non è quello del file.\r\n", 1},
        {"a failure the other separator does not mend", false, ".", "20040105;1,234;1,240\r\n20040106;1,2,3;1\r\n",
         "Errore nella riga 2 del file a.txt: Il campo C non è un numero: 1,2,3 Forse il separatore decimale (.) non "
         "è quello del file.\r\n\r\nRighe lette: 2. Importate: 1. Fuori dal periodo: 0. Non importate per errore: 1. "
         "Prezzi letti come interi con il separatore delle migliaia: 2 (per esempio 1,234 alla riga 1). Se sono "
         "decimali il separatore decimale scelto non è quello del file.\r\n", 1},
    };
    // These settings are shared by every case, which changes only PRN mode and the decimal
    // separator; Prof lets the PRN cases past the profile check.
    p.file = {"a.txt"};
    p.impostazioni.stringaImportazione = "DCH";
    p.impostazioni.separatoreCampi = ";";
    p.impostazioni.profiloMetastock = "Prof";
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        dir.scrivi("a.txt", c.righe);
        p.prn = c.prn;
        p.impostazioni.separatoreDecimale = QString::fromLatin1(c.decimale);
        messaggi.messaggi.clear();
        f.log.clear();
        // A text starting with Errore is expected in the log, with the question as the only
        // message.
        const bool conLog = c.messaggio.startsWith("Errore");
        // The result is Importato exactly when some row is written, and Errore when the file was
        // refused.
        EXPECT_EQ(esegui(), c.scritte ? ComandoImportaTesto::Esito::Importato : ComandoImportaTesto::Esito::Errore);
        ASSERT_FALSE(messaggi.testi().isEmpty());
        EXPECT_EQ(messaggi.testi().first(), c.prn ? domandaPrn : domanda);
        if (conLog) {
            EXPECT_EQ(messaggi.testi().size(), 1);
            EXPECT_EQ(f.log, QStringList{QString(34, u'-') + "\r\n      a.txt\r\n" + QString(34, u'-') + "\r\n\r\n" +
                                         c.messaggio});
        } else {
            EXPECT_EQ(messaggi.testi().last(), c.messaggio);
            EXPECT_TRUE(f.log.isEmpty()) << f.log.join("").toStdString();
        }
        EXPECT_EQ(conta("Chiusura"), c.scritte);
        // A refused file leaves no days behind either.
        EXPECT_EQ(conta("Giorno"), c.scritte);
        EXPECT_TRUE(QFile::exists(dir.file("a.txt"))) << "the file stays where it was";
        // Prices and days are cleared so that each case counts from zero.
        BancaDati().exec("DELETE FROM Chiusura");
        BancaDati().exec("DELETE FROM Giorno");
    }
}
