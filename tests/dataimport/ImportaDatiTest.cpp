// Exchange files: header letters, rows, groups, volumes, failing rows and the waiting folder.
#include "ArchivioImport.h"
#include "dataimport/CartellaImportazione.h"
#include "dataimport/ImportaDati.h"
#include <QDir>
#include <QFile>
#include <QLocale>
#include <sqlite3.h>

namespace {
// Records the steps the import reports.
class ProgressoRegistrato : public ProgressoMuto {
public:
    // Stays at {-1, -1} unless the import reports a range.
    void Intervallo(int64_t minimo, int64_t massimo) override { intervallo = {minimo, massimo}; }
    void StepEseguiti(int64_t passo) override { passi.push_back(passo); }
    std::pair<int64_t, int64_t> intervallo{-1, -1};
    std::vector<int64_t> passi;
};
} // namespace

class ImportaDatiTest : public ArchivioImport {
protected:
    // Each call writes the content to a file in the test folder, then imports it into the fixture
    // archive with a new Importa and ImportaDati. The fixture keeps the archive between calls in a
    // test, so tests delete Chiusura rows themselves when cases must not see each other's rows.
    ImportaDati::Esito importa(const QByteArray &contenuto, const QString &nome = "f.dat")
    {
        dir.scrivi(nome, contenuto);
        Importa w(BancaDati());
        ImportaDati importa(w);
        return importa.ImportaFileDati(dir.file(nome), 0, progresso);
    }
    ProgressoRegistrato progresso;
};

TEST_F(ImportaDatiTest, OrdiniDiversiDelleColonne)
{
    // Letters in the header name the columns, in any order and in either case. A G field of N/A
    // groups or an empty G field both leave the four groups null.
    const struct { const char *intestazione; const char *riga; } casi[] = {
        {"DNTGVCOLH", "2004-01-05,Alfa,ALF,N/A*@*N/A*@*N/A*@*N/A,1000,1.5,1.4,1.3,1.6"},
        {"hlocvgtnd", "1.6,1.3,1.4,1.5,1000,,ALF,Alfa,2004-01-05"},
        {"TNDCOLHV", "ALF,Alfa,2004-01-05,1.5,1.4,1.3,1.6,1000"},
        {"CTVNLDOH", "1.5,ALF,1000,Alfa,1.3,2004-01-05,1.4,1.6"},
    };
    for (const auto &c : casi) {
        const auto esito = importa(QByteArray(c.intestazione) + "\r\n" + c.riga + "\r\n");
        EXPECT_EQ(esito.conteggio.fallite, 0) << c.intestazione << "\n" << esito.log.toStdString();
        const auto r = riga("ALF", QDate(2004, 1, 5));
        ASSERT_TRUE(r) << c.intestazione;
        EXPECT_DOUBLE_EQ(r->chiusura, 1.5);
        EXPECT_DOUBLE_EQ(r->apertura, 1.4);
        EXPECT_DOUBLE_EQ(r->minimo, 1.3);
        EXPECT_DOUBLE_EQ(r->massimo, 1.6);
        EXPECT_EQ(r->volume, 1000);
        // Only the prices are cleared, so every case after the first finds the ALF security
        // already in the archive.
        BancaDati().exec("DELETE FROM Chiusura");
    }
    // All four cases wrote to the same single security.
    EXPECT_EQ(conta("Titolo"), 1);
    EXPECT_EQ(conta("Gruppo_Titolo"), 0);   // "N/A" is never a market group
    EXPECT_EQ(gruppi("ALF"), QStringList({"<null>", "<null>", "<null>", "<null>"}));
}

TEST_F(ImportaDatiTest, RigheCheFallisconoOSiSaltano)
{
    const char *intestazione = "DNTVCOLH\r\n";
    // Fields are separated by commas, so "1,5" written with a decimal comma adds a field and fails
    // the row. The positive 3000000000 is capped instead, in VolumeOltreIlLimiteSiFermaAlMassimo,
    // but the negative value fails the row.
    const struct { const char *nome; const char *riga; bool fallisce; } casi[] = {
        {"riga corta saltata", "2004-01-05", false},
        {"data impossibile", "2004-02-31,Alfa,ALF,1,1,1,1,1", true},
        {"mese 13", "2004-13-01,Alfa,ALF,1,1,1,1,1", true},
        {"campo mancante", "2004-01-05,Alfa,ALF,1,1,1,1", true},
        {"campo in piu", "2004-01-05,Alfa,ALF,1,1,1,1,1,9", true},
        {"virgola decimale sposta i campi", "2004-01-05,Alfa,ALF,1,1,5,1,1,1", true},
        {"volume negativo fuori intervallo", "2004-01-05,Alfa,ALF,-3000000000,1,1,1,1", true},
        {"prezzo che l'archivio terrebbe come 0", "2004-01-05,Alfa,ALF,1,1,0.00004,1,1", true},
        {"prezzo oltre l'archivio", "2004-01-05,Alfa,ALF,1,1,1,1e12,1", true},
    };
    for (const auto &c : casi) {
        const auto esito = importa(QByteArray(intestazione) + c.riga + "\r\n");
        EXPECT_EQ(esito.conteggio.fallite, c.fallisce ? 1 : 0) << c.nome;
        EXPECT_EQ(esito.log.contains("Errore nella riga 2 del file f.dat: " + QString::fromLatin1(c.riga)), c.fallisce) << c.nome;
        EXPECT_EQ(esito.log.contains("Riga non importata. Codice errore: "), c.fallisce) << c.nome;
        EXPECT_EQ(conta("Chiusura"), 0) << c.nome;
    }
    // A short line does not count in the progress.
    progresso.passi.clear();
    importa("DNTVCOLH\r\n2004-01-05\r\n");
    // The only step is 10, the bytes of "DNTVCOLH\r\n". The 12 bytes of the short line that
    // follows are never reported.
    EXPECT_EQ(progresso.passi, std::vector<int64_t>({10}));
}

TEST_F(ImportaDatiTest, ChiusuraNonNumericaOValoriNonFinitiFallisconoLaRiga)
{
    // Columns D N T V C O L H; a row that goes in keeps its open (0 when unreadable).
    const struct { const char *nome; const char *riga; bool fallisce; double apertura; } casi[] = {
        {"close N/A", "2004-01-05,Alfa,ALF,1,N/A,1,1,1", true, 0},
        {"close empty", "2004-01-05,Alfa,ALF,1,,1,1,1", true, 0},
        {"close of blanks", "2004-01-05,Alfa,ALF,1,  ,1,1,1", true, 0},
        {"close nan", "2004-01-05,Alfa,ALF,1,nan,1,1,1", true, 0},
        {"close -inf", "2004-01-05,Alfa,ALF,1,-inf,1,1,1", true, 0},
        {"close 1e999", "2004-01-05,Alfa,ALF,1,1e999,1,1,1", true, 0},
        {"open 1e999", "2004-01-05,Alfa,ALF,1,2,1e999,1,1", true, 0},
        {"high INF", "2004-01-05,Alfa,ALF,1,2,1,1,INF", true, 0},
        {"volume NaN", "2004-01-05,Alfa,ALF,NaN,2,1,1,1", true, 0},
        {"open N/A reads 0", "2004-01-05,Alfa,ALF,1,2,N/A,1,1", false, 0},
        {"open empty reads 0", "2004-01-05,Alfa,ALF,1,2,,1,1", false, 0},
        {"close with blanks", "2004-01-05,Alfa,ALF,1, 2 ,1.5,1,1", false, 1.5},
        {"close 0 is a number", "2004-01-05,Alfa,ALF,1,0,1,1,1", false, 1},
    };
    for (const auto &c : casi) {
        const auto esito = importa(QByteArray("DNTVCOLH\r\n") + c.riga + "\r\n");
        EXPECT_EQ(esito.conteggio.fallite, c.fallisce ? 1 : 0) << c.nome << "\n" << esito.log.toStdString();
        EXPECT_EQ(esito.log.contains("Errore nella riga 2 del file f.dat: "), c.fallisce) << c.nome;
        const auto r = riga("ALF", QDate(2004, 1, 5));
        EXPECT_EQ(r.has_value(), !c.fallisce) << c.nome;
        if (r)
            EXPECT_DOUBLE_EQ(r->apertura, c.apertura) << c.nome;
        BancaDati().exec("DELETE FROM Chiusura");
    }
}

TEST_F(ImportaDatiTest, LettereIgnorateORipetuteNellIntestazione)
{
    // A letter outside the nine leaves its column unread; a repeated one fails
    // every row that reaches its column.
    auto esito = importa("DNXTVCOLH\r\n2004-01-05,Alfa,non letto,ALF,1000,1.5,1.4,1.3,1.6\r\n");
    // X is ignored, so "non letto" in its column does not fail the row.
    EXPECT_EQ(esito.conteggio.fallite, 0) << esito.log.toStdString();
    EXPECT_DOUBLE_EQ(riga("ALF", QDate(2004, 1, 5))->chiusura, 1.5);

    // The repeated D fails the row with error 457. The 1 row counted is the one from the first
    // file, since Chiusura is not cleared in between.
    esito = importa("DNTVCOLHD\r\n2004-01-06,Alfa,ALF,1,1,1,1,1,2004-01-07\r\n");
    EXPECT_EQ(esito.conteggio.fallite, 1);
    EXPECT_TRUE(esito.log.contains("Codice errore: 457:La lettera D compare due volte nell'intestazione"))
        << esito.log.toStdString();
    EXPECT_EQ(conta("Chiusura"), 1);
}

TEST_F(ImportaDatiTest, VolumeOltreIlLimiteSiFermaAlMassimo)
{
    const auto esito = importa("DNTVCOLH\r\n2004-01-05,Alfa,ALF,3000000000,1,1,1,1\r\n");
    EXPECT_EQ(esito.conteggio.fallite, 0);
    // 2147483647 is the largest 32-bit signed integer.
    EXPECT_EQ(riga("ALF", QDate(2004, 1, 5))->volume, 2147483647);
    EXPECT_TRUE(esito.log.contains("Titolo: Alfa Data:2004-01-05. Volume Impostato al massimo valore possibile\r\n"));
    // The four log lines are the start line, the volume warning, the end line and the counts.
    const QStringList righe = esito.log.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(righe.size(), 4);
    EXPECT_TRUE(righe[0].contains(" -- Inizio Importazione File: "));
    EXPECT_TRUE(righe[2].contains(" -- Fine Importazione File: "));
    EXPECT_TRUE(righe[3].startsWith("Righe lette: 1. Importate: 1."));
}

TEST_F(ImportaDatiTest, MarcaUtf8AllInizio)
{
    // The three bytes before the header are the UTF-8 byte order mark, which must not become part
    // of the first letter.
    const auto esito = importa("\xEF\xBB\xBF" "DNTVCOLH\r\n2004-01-05,Alfa,ALF,1,1,1,1,1\r\n");
    EXPECT_EQ(esito.conteggio.fallite, 0) << esito.log.toStdString();
    EXPECT_TRUE(riga("ALF", QDate(2004, 1, 5)));
}

TEST_F(ImportaDatiTest, FileVuotoDaSoloInizioEFineEIConti)
{
    // An empty file writes only the start, end and counts lines, each ending in CR LF, so there
    // are 3 line breaks.
    const auto esito = importa("");
    EXPECT_EQ(esito.log.count("\r\n"), 3);
    EXPECT_TRUE(esito.log.endsWith(" -- Fine Importazione File: " + dir.file("f.dat") +
                                   "\r\nRighe lette: 0. Importate: 0. Non importate per errore: 0.\r\n"))
        << esito.log.toStdString();
}

// The log of each file ends with what went in: rows, and the securities and
// days they belong to, each word in the form its count takes.
TEST_F(ImportaDatiTest, IlRegistroDiceQuantiGiorniDiQuantiTitoli)
{
    const char *intestazione = "DNTVCOLH\r\n";
    const struct { const char *nome; const char *righe; const char *conti; } casi[] = {
        {"una riga", "2004-01-05,Alfa,ALF,1,1,1,1,1\r\n",
         "Righe lette: 1. Importate: 1. Non importate per errore: 0. Prezzi di 1 titolo in 1 giorno."},
        {"due titoli in giorni in parte comuni, una riga fallita, una corta",
         "2004-01-05,Alfa,ALF,1,1,1,1,1\r\n2004-01-05,Beta,BET,1,1,1,1,1\r\n2004-01-06,Beta,BET,1,1,1,1,1\r\n"
         "2004-02-31,Beta,BET,1,1,1,1,1\r\ncorta\r\n",
         "Righe lette: 4. Importate: 3. Non importate per errore: 1. Prezzi di 2 titoli in 2 giorni. "
         "Righe vuote o troppo corte saltate: 1."},
        {"lo stesso giorno due volte, scritto in due forme",
         "2004-01-05,Alfa,ALF,1,1,1,1,1\r\n05/01/2004,Alfa,ALF,2,2,2,2,2\r\n",
         "Righe lette: 2. Importate: 2. Non importate per errore: 0. Prezzi di 1 titolo in 1 giorno."},
        {"nessuna riga scritta", "2004-02-31,Alfa,ALF,1,1,1,1,1\r\n",
         "Righe lette: 1. Importate: 0. Non importate per errore: 1."},
    };
    // The Italian locale lets 05/01/2004 in the third case read as 5 January, the same day as
    // 2004-01-05. It is reset to C after the loop so other tests keep the default.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // In the second case the short line is neither read nor failed: 4 rows read, 3 imported, 1
    // failed. The rows cover two securities on 5 and 6 January, so 2 of each. With nothing
    // imported, the fourth case has no prices sentence.
    for (const auto &c : casi) {
        const auto esito = importa(QByteArray(intestazione) + c.righe);
        EXPECT_TRUE(esito.log.endsWith(QString::fromUtf8(c.conti) + "\r\n"))
            << c.nome << "\n" << esito.log.toStdString();
        BancaDati().exec("DELETE FROM Chiusura");
    }
    QLocale::setDefault(QLocale::c());
}

TEST_F(ImportaDatiTest, StessoTitoloEGiornoNuovoDueVolteAggiorna)
{
    const auto esito = importa("DNTVCOLH\r\n"
                               "2004-01-05,Alfa,ALF,1000,1.5,1.5,1.5,1.5\r\n"
                               "2004-01-05,Alfa,ALF,2000,2.5,2.5,2.5,2.5\r\n");
    EXPECT_EQ(esito.conteggio.fallite, 0) << esito.log.toStdString();
    // The second row for the same security and day replaces the first.
    EXPECT_EQ(conta("Chiusura"), 1);
    EXPECT_DOUBLE_EQ(riga("ALF", QDate(2004, 1, 5))->chiusura, 2.5);
}

TEST_F(ImportaDatiTest, GruppiDellaColonnaG)
{
    importa("DNTGVCOLH\r\n2004-01-05,Alfa,ALF,Italia*@*Azioni,1,1,1,1,1\r\n");
    // G holds up to four groups separated by "*@*". Slots not given are null.
    EXPECT_EQ(gruppi("ALF"), QStringList({"Italia", "Azioni", "<null>", "<null>"}));
    importa("DNTGVCOLH\r\n2004-01-06,Alfa,ALF,Italia*@*n/a*@*Banche*@*Grandi*@*Oltre,1,1,1,1,1\r\n");
    // n/a in any case empties its slot. Conta returns 4 because Azioni stays in Gruppo_Titolo
    // after it leaves ALF's slots.
    EXPECT_EQ(gruppi("ALF"), QStringList({"Italia", "<null>", "Banche", "Grandi"}));
    EXPECT_EQ(conta("Gruppo_Titolo"), 4);   // Oltre, the fifth, is ignored
    // A file without G leaves the groups of an existing security alone.
    importa("DNTVCOLH\r\n2004-01-07,Alfa,ALF,1,1,1,1,1\r\n");
    EXPECT_EQ(gruppi("ALF"), QStringList({"Italia", "<null>", "Banche", "Grandi"}));
}

TEST_F(ImportaDatiTest, IlTitoloRicordatoValePerUnSoloFile)
{
    importa("DNTVCOLH\r\n2004-01-05,Alfa,ALF,1,1,1,1,1\r\n");
    // The security goes between the two files; the next file makes it again.
    BancaDati().exec("DELETE FROM Chiusura; DELETE FROM Titolo");
    // The security is deleted from the archive but is still known by name. The row still going in
    // means the next file looks the security up again.
    const auto esito = importa("DNTVCOLH\r\n2004-01-06,Alfa,ALF,1,1,1,1,1\r\n");
    EXPECT_EQ(esito.conteggio.fallite, 0) << esito.log.toStdString();
    EXPECT_TRUE(riga("ALF", QDate(2004, 1, 6)));
}

TEST_F(ImportaDatiTest, DataNelFormatoBreveDelSistema)
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const auto esito = importa("DNTVCOLH\r\n05/01/04,Alfa,ALF,1,1,1,1,1\r\n06/01/2004,Alfa,ALF,1,1,1,1,1\r\n");
    // The locale is reset before the checks, so a failed expectation cannot leave it set.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(esito.conteggio.fallite, 0) << esito.log.toStdString();
    EXPECT_TRUE(riga("ALF", QDate(2004, 1, 5)));
    EXPECT_TRUE(riga("ALF", QDate(2004, 1, 6)));
    EXPECT_EQ(ImportaDati::LeggiData("2004-02-29"), QDate(2004, 2, 29));
    EXPECT_FALSE(ImportaDati::LeggiData("2004-02-30").isValid());
    // Blanks around a date are no part of it; a control character is.
    EXPECT_EQ(ImportaDati::LeggiData(" \t2004-02-29 "), QDate(2004, 2, 29));
    for (const char *testo : {"\v2004-02-29", "2004-02-29\f", "\r2004-02-29"})
        EXPECT_FALSE(ImportaDati::LeggiData(QString::fromLatin1(testo)).isValid()) << testo;
}

class CartellaImportazioneTest : public ImportaDatiTest {
protected:
    // The waiting folder is the "importa" folder under this path.
    QString programma() const { return dir.path(); }
    void metti(const QString &nome, const QByteArray &contenuto)
    {
        QDir(dir.path()).mkpath("importa");
        dir.scrivi("importa/" + nome, contenuto);
    }
    // Only files are listed, sorted by name, so the expectations do not depend on folder order.
    QStringList inAttesa() const { return QDir(dir.file("importa")).entryList(QDir::Files, QDir::Name); }
};

TEST_F(CartellaImportazioneTest, NienteDaImportare)
{
    EXPECT_FALSE(CartellaImportazione::ControllaDatiDaImportare(programma()));
    metti("vuoto.dat", "");
    // An empty .dat adds no bytes and counts as no data, yet the import leaves it in place.
    EXPECT_EQ(CartellaImportazione::DimensioneFileDaImportare(programma()), 0);
    EXPECT_FALSE(CartellaImportazione::ControllaDatiDaImportare(programma()));
    const auto esito = CartellaImportazione::ImportaCartellaDati(programma(), progresso);
    EXPECT_FALSE(esito.mostraLog);
    EXPECT_EQ(messaggi.testi(), QStringList({"Non sono presenti dati da importare"}));
    EXPECT_EQ(inAttesa(), QStringList({"vuoto.dat"}));
}

TEST_F(CartellaImportazioneTest, FileBuoniCancellatiQuelliConErroriRinominati)
{
    const QByteArray buono = "DNTVCOLH\r\n2004-01-05,Alfa,ALF,1,1,1,1,1\r\n";
    const QByteArray difettoso = "DNTVCOLH\r\n2004-01-05,Beta,BET,1,1,1,1,1\r\n2004-02-31,Beta,BET,1,1,1,1,1\r\n";
    metti("a.dat", buono);
    metti("b.dat", difettoso);
    metti("nota.txt", "not an exchange file");
    // nota.txt is not a .dat file, so only the two .dat files count in the size and the progress
    // range.
    const int64_t totale = buono.size() + difettoso.size();
    EXPECT_EQ(CartellaImportazione::DimensioneFileDaImportare(programma()), totale);
    messaggi.risposte.push_back(Messaggi::Risposta::Si);
    EXPECT_TRUE(CartellaImportazione::ControllaDatiDaImportare(programma()));
    EXPECT_EQ(messaggi.messaggi.back().titolo, QStringLiteral("Domanda"));

    const auto esito = CartellaImportazione::ImportaCartellaDati(programma(), progresso);
    EXPECT_TRUE(esito.mostraLog);
    EXPECT_EQ(esito.righeFallite, 1);
    EXPECT_EQ(esito.fileConErrori, 1);
    // The file with a failed row is renamed to .err, the clean one is deleted, and other files are
    // not touched.
    EXPECT_EQ(inAttesa(), QStringList({"b.err", "nota.txt"}));
    // The good row of b.dat went in, even though the file is kept.
    EXPECT_TRUE(esito.log.contains("Il file ha 1 riga non importata ed è stato rinominato in: "));
    EXPECT_TRUE(riga("ALF", QDate(2004, 1, 5)));
    EXPECT_TRUE(riga("BET", QDate(2004, 1, 5)));
    EXPECT_EQ(progresso.intervallo, std::make_pair(int64_t(0), totale));
    // The last step equals the total size, so the progress reaches the end of the range.
    EXPECT_EQ(progresso.passi.back(), totale);
    EXPECT_TRUE(messaggi.messaggi.back().testo.contains("1 riga non è stata importata"));
    // The renamed file is not offered again.
    EXPECT_EQ(CartellaImportazione::DimensioneFileDaImportare(programma()), 0);

    metti("c.dat", buono);
    CartellaImportazione::ImportaCartellaDati(programma(), progresso);
    EXPECT_EQ(messaggi.messaggi.back().testo, QStringLiteral("L'importazione è terminata correttamente"));
}

// A stop is acted on only between files (as the program's progress window
// does outside a transaction): a file already in the archive is no longer
// waiting, or the next start would import it again over later edits.
TEST_F(CartellaImportazioneTest, UnoStopTraDueFileNonLasciaInAttesaQuelloGiaImportato)
{
    class StopFuoriDallaTransazione : public ProgressoMuto {
    public:
        // The file order is by name, so a.dat is fully imported when this first throws, and b.dat
        // is still waiting.
        void StepEseguiti(int64_t) override
        {
            // The first step outside a transaction once the first file is in.
            if (sqlite3_get_autocommit(BancaDati().handle()) && riga("ALF", QDate(2004, 1, 5)))
                throw CompitoInterrotto{};
        }
    } stop;
    metti("a.dat", "DNTVCOLH\r\n2004-01-05,Alfa,ALF,1,1,1,1,1\r\n");
    metti("b.dat", "DNTVCOLH\r\n2004-01-05,Beta,BET,1,1,1,1,1\r\n");
    // The stop does not turn into an error message: the exception leaves ImportaCartellaDati.
    EXPECT_ANY_THROW(CartellaImportazione::ImportaCartellaDati(programma(), stop));
    EXPECT_TRUE(riga("ALF", QDate(2004, 1, 5)));
    EXPECT_FALSE(riga("BET", QDate(2004, 1, 5)));
    EXPECT_EQ(inAttesa(), QStringList({"b.dat"}));
}

TEST_F(CartellaImportazioneTest, UnErroreFuoriDalleRigheFermaTutto)
{
    metti("a.dat", "DNTVCOLH\r\n2004-01-05,Alfa,ALF,1,1,1,1,1\r\n");
    // A connection built with no arguments is given to the import instead of the archive.
    SqlConnection chiusa;
    const auto esito = CartellaImportazione::ImportaCartellaDati(programma(), progresso, chiusa);
    EXPECT_FALSE(esito.mostraLog);
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_TRUE(messaggi.messaggi[0].testo.startsWith("L'importazione non è andata a buon fine - "));
    EXPECT_EQ(messaggi.messaggi[0].icona, Messaggi::Icona::Errore);
    // An error outside the rows stops the run before any file is deleted or renamed.
    EXPECT_EQ(inAttesa(), QStringList({"a.dat"}));
}

TEST_F(CartellaImportazioneTest, IlFileDiEsempio)
{
    QFile esempio(QStringLiteral(VELARIX_SOURCE_DIR "/resources/sample/esempio.dat"));
    ASSERT_TRUE(esempio.open(QIODevice::ReadOnly));
    metti("esempio.dat", esempio.readAll());
    const auto esito = CartellaImportazione::ImportaCartellaDati(programma(), progresso);
    EXPECT_EQ(esito.righeFallite, 0);
    // Every row of the sample must go in, with no failures.
    EXPECT_EQ(conta("Chiusura"), 5105 + 249);
    EXPECT_EQ(gruppi("^GSPC"), QStringList({"Indices", "<null>", "<null>", "<null>"}));
    EXPECT_EQ(gruppi("MSFT"), QStringList({"Stocks", "<null>", "<null>", "<null>"}));
    // The index comes without volumes; the shares' volumes are real and none is capped.
    EXPECT_FALSE(esito.log.contains("Volume Impostato al massimo valore possibile"));
    const QString volumi = QStringLiteral("SELECT %1(c.QtaScambiate) FROM Chiusura c JOIN Titolo t "
                                          "ON t.cod_titolo = c.cod_titolo WHERE t.cod_yahoo = '%2'");
    // A maximum of 0 means every index row has zero volume.
    EXPECT_EQ(valore(volumi.arg("MAX", "^GSPC")).toLongLong(), 0);
    EXPECT_EQ(valore(volumi.arg("MIN", "MSFT")).toLongLong(), 13915800);
    EXPECT_EQ(valore(volumi.arg("MAX", "MSFT")).toLongLong(), 128496600);
    EXPECT_DOUBLE_EQ(riga("^GSPC", QDate(2000, 1, 3))->minimo, 1438.36);
    EXPECT_DOUBLE_EQ(riga("MSFT", QDate(2000, 9, 27))->massimo, 63.5625);
    EXPECT_TRUE(inAttesa().isEmpty());
}

TEST_F(ImportaDatiTest, FileOltreIlBloccoDiLettura)
{
    // Rows cross the reader's 1 MiB blocks; a UTF-8 name and a Windows-1252 one both read.
    QByteArray testo = "DNTGVCOLH\r\n";
    const QDate inizio(1995, 1, 1);
    // Each day has three rows, one per security S0, S1 and S2 (i % 3), so 30000 rows span 10000
    // days. The file is well over 1 MiB, so rows cross the reader's blocks.
    for (int i = 0; i < 30000; ++i)
        testo += inizio.addDays(i / 3).toString(Qt::ISODate).toLatin1() + ",Societ\xc3\xa0 " + QByteArray::number(i % 3) +
                 ",S" + QByteArray::number(i % 3) + ",Borsa,1000,10.5,10.25,10,11\r\n";
    // The last row has no line break, so 30001 rows are expected and the last progress step must
    // equal the full size.
    testo += "1995-01-01,Caf\xe9,CAF,Borsa,1,1,1,1,1";   // no line break at the end
    progresso.passi.clear();
    const auto esito = importa(testo);
    EXPECT_EQ(esito.conteggio.fallite, 0);
    EXPECT_EQ(conta("Chiusura"), 30001);
    EXPECT_EQ(progresso.passi.back(), testo.size());
    EXPECT_EQ(valore("SELECT desc_titolo FROM Titolo WHERE cod_yahoo = 'S1'").toString(), QString::fromUtf8("Società 1"));
    EXPECT_EQ(valore("SELECT desc_titolo FROM Titolo WHERE cod_yahoo = 'CAF'").toString(), QString::fromUtf8("Café"));
}

TEST_F(ImportaDatiTest, GruppiCheCambianoNelloStessoFile)
{
    const auto esito = importa("DNTGVCOLH\r\n"
                               "2004-01-05,Alfa,ALF,Italia,1,1,1,1,1\r\n"
                               "2004-01-06,Alfa,ALF,Azioni,1,1,1,1,1\r\n"
                               "2004-01-07,Alfa,ALF,Italia,1,1,1,1,1\r\n");
    EXPECT_EQ(esito.conteggio.fallite, 0);
    // Only Italia ends up in the slots, even though the middle row names Azioni.
    EXPECT_EQ(gruppi("ALF"), QStringList({"Italia", "<null>", "<null>", "<null>"}));
}

// Every line end a file may carry (LF, CR LF, CR alone) and a last line with
// none: the rows are the same.
TEST_F(CartellaImportazioneTest, OgniFineRigaDaLeStesseRighe)
{
    const struct { const char *nome; const char *fine; bool ultimaSenzaFine; } casi[] = {
        {"lf", "\n", false}, {"crlf", "\r\n", false}, {"cr", "\r", false},
        {"cr-senza-fine", "\r", true}, {"lf-senza-fine", "\n", true},
    };
    for (const auto &c : casi) {
        const QByteArray fine(c.fine);
        // The empty line between the two rows checks that a blank line is skipped with every kind
        // of line end.
        QByteArray testo = "DNTVCOLH" + fine + "2004-01-05,Alfa,ALF,1000,1.5,1.4,1.3,1.6" + fine + fine +
                           "2004-01-06,Alfa,ALF,2000,2.5,2.4,2.3,2.6";
        if (!c.ultimaSenzaFine)
            testo += fine;
        // Each case has its own file name. An empty waiting folder after each run shows the
        // earlier file was deleted before the next case.
        metti(QString::fromLatin1(c.nome) + ".dat", testo);
        const auto esito = CartellaImportazione::ImportaCartellaDati(programma(), progresso);
        EXPECT_EQ(esito.righeFallite, 0) << c.nome << esito.log.toStdString();
        EXPECT_EQ(conta("Chiusura"), 2) << c.nome;
        const auto r = riga("ALF", QDate(2004, 1, 6));
        ASSERT_TRUE(r) << c.nome;
        EXPECT_DOUBLE_EQ(r->massimo, 2.6) << c.nome;
        EXPECT_EQ(r->volume, 2000) << c.nome;
        EXPECT_TRUE(inAttesa().isEmpty()) << c.nome;
        EXPECT_EQ(progresso.passi.back(), testo.size()) << c.nome;
        EXPECT_EQ(messaggi.messaggi.back().testo, QStringLiteral("L'importazione è terminata correttamente")) << c.nome;
        BancaDati().exec("DELETE FROM Chiusura");
    }
}

// A file in which no row is recognised imported nothing: it is kept, and the
// run does not call itself a success.
TEST_F(CartellaImportazioneTest, UnFileSenzaRigheNonSiCancellaENonEUnSuccesso)
{
    // A header with a line break, a header alone, and a header followed only by a short line all
    // count as a file with no data rows.
    for (const char *testo : {"DNTVCOLH\r\n", "DNTVCOLH", "DNTVCOLH\r\nshort\r\n"}) {
        metti("a.dat", testo);
        const auto esito = CartellaImportazione::ImportaCartellaDati(programma(), progresso);
        EXPECT_EQ(inAttesa(), QStringList({"a.err"})) << testo;
        EXPECT_EQ(esito.fileSenzaRighe, 1) << testo;
        EXPECT_TRUE(esito.log.contains("Il file non ha righe di dati ed è stato rinominato in:")) << testo;
        EXPECT_NE(messaggi.messaggi.back().testo, QStringLiteral("L'importazione è terminata correttamente")) << testo;
        // The closing message is a warning, not the success message.
        EXPECT_EQ(messaggi.messaggi.back().icona, Messaggi::Icona::Avviso) << testo;
        // The .err file is removed so the next case starts with an empty waiting folder.
        QFile::remove(dir.file("importa/a.err"));
    }
    EXPECT_EQ(conta("Chiusura"), 0);
}
