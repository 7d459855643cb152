// Delimited text and PRN files into the archive, their numbered errors and the real files.
#include "ArchivioImport.h"
#include "CartellaMetastock.h"
#include "dataimport/ErroreImportazione.h"
#include "dataimport/ImportaMetastock.h"
#include "dataimport/Importa_FileASCII.h"
#include "dataimport/Metastock.h"
#include <QFile>
#include <QProcess>
#include "dataimport/NumeroTesto.h"
#include <tuple>

// Fixture for the text importers: a test fills the settings in s, then calls importa, which writes
// the bytes to f.txt and runs one Importa_FileASCII over them, returning 0 or the error number.
// The fixture keeps the outcome in conteggio, log, descrizione, nome and byte.
class ImportaTestoTest : public ArchivioImport {
protected:
    // Every test starts from the same state: a period wide enough for any date, no header line,
    // and one security plus one group already in the archive.
    void SetUp() override
    {
        ArchivioImport::SetUp();
        // With 1900–2100 as the period, no row is out of range unless a test narrows it, as
        // PeriodoEColonneIgnorate and RigheFuoriDalPeriodoContate do.
        s.dataDa = QDate(1900, 1, 1);
        s.dataAl = QDate(2100, 1, 1);
        s.saltaPrimaRiga = false;
        // Code 1 is the value of the member cod, so single-security imports write to ALF without
        // creating anything, and conta("Titolo") starts at 1.
        BancaDati().exec("INSERT INTO Titolo (cod_titolo, cod_yahoo, desc_yahoo, desc_titolo) VALUES (1, 'ALF', 'Alfa', 'Alfa')");
        // This group is the one MoltiTitoliCreatiNelGruppo assigns through s.gruppo.
        BancaDati().exec("INSERT INTO Gruppo_Titolo (Nome_Gruppo_Titolo) VALUES ('Italia')");
    }
    // Imports the text as a file; the error number, 0 when it went through.
    int importa(const QByteArray &testo, bool prn = false)
    {
        // The file is rewritten on each call, so every log line and error description names f.txt.
        dir.scrivi("f.txt", testo);
        // A new writer on each call, so codes a writer remembers never carry from one import to
        // the next.
        Importa w(BancaDati());
        Importa_FileASCII imp(w);
        // Row-level failures do not throw; only an error that stops the whole file lands in the
        // catch.
        try {
            // Only the PRN path fills nome with the security name.
            if (prn)
                log = imp.ImportaFilePRN(cod, nome, dir.file("f.txt"), byte, s, muto);
            else
                log = imp.ImportaFileASCII(cod, dir.file("f.txt"), byte, s, muto);
        } catch (const ErroreImportazione &e) {
            // On a thrown error neither log nor conteggio is assigned, so both keep the values of
            // the previous call.
            descrizione = e.descrizione();
            return e.numero();
        }
        // The counts are read only after a file that went through.
        conteggio = imp.Conteggio();
        return 0;
    }
    ConteggioRighe conteggio;
    QString descrizione;
    ImpostazioniTesto s;
    int16_t cod = 1;
    QString nome, log;
    // The importers add the bytes they read to this, so a test that imports twice and checks it
    // must reset it to 0 first.
    int64_t byte = 0;
    // The progress object passed to every import.
    ProgressoMuto muto;
};

// A single-security file with tab fields, comma decimals and a header. The line "short" is skipped
// without failing the file.
TEST_F(ImportaTestoTest, RigheDiUnSoloTitolo)
{
    s.stringaImportazione = "DOHLCV";
    s.formatoData = "DDMMYYYY";
    s.separatoreCampi = "TAB";
    s.separatoreDecimale = ",";
    s.saltaPrimaRiga = true;
    // Row 2 reads as open 1.4, high 1.6, low 1.3, close 1.5. With "," as the decimal mark, "1.000"
    // is one thousand in groups of three.
    const QByteArray testo = "Data\tO\tH\tL\tC\tV\r\n"
                             "05/03/2004\t1,4\t1,6\t1,3\t1,5\t1.000\r\n"
                             "short\r\n"
                             "06/03/2004\t\tN/A\t\t2,5\t\r\n";
    EXPECT_EQ(importa(testo), 0);
    EXPECT_EQ(byte, testo.size());              // the short line counts in the progress
    const auto r = riga("ALF", QDate(2004, 3, 5));
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->chiusura, 1.5);
    EXPECT_DOUBLE_EQ(r->apertura, 1.4);
    EXPECT_EQ(r->volume, 1000);                // the volume in the file's convention too
    const auto r2 = riga("ALF", QDate(2004, 3, 6));
    ASSERT_TRUE(r2);
    EXPECT_DOUBLE_EQ(r2->apertura, 2.5);       // empty and N/A take the close
    EXPECT_DOUBLE_EQ(r2->massimo, 2.5);
    EXPECT_EQ(r2->volume, 0);
}

TEST_F(ImportaTestoTest, PeriodoEColonneIgnorate)
{
    // T is the ticker, D the date, C the close, and each X is a column that is not read.
    s.stringaImportazione = "TXDXC";
    s.formatoData = "YYMMDD";
    s.separatoreData = "";
    s.multiTitolo = true;
    s.dataDa = QDate(2004, 1, 2);
    s.dataAl = QDate(2004, 1, 3);
    // With no date separator, YYMMDD turns 040102 into 2004-01-02. Only the rows of the 2nd and
    // 3rd fall in the period, so 2 of the 4 are kept.
    EXPECT_EQ(importa("ALF,x,040101,y,1\nALF,x,040102,y,2\nALF,x,040103,y,3\nALF,x,040104,y,4\n"), 0);
    EXPECT_EQ(conta("Chiusura"), 2);
    EXPECT_DOUBLE_EQ(riga("ALF", QDate(2004, 1, 2))->chiusura, 2);
    EXPECT_DOUBLE_EQ(riga("ALF", QDate(2004, 1, 3))->chiusura, 3);
}

// In each case the first row is good and a later one stops the whole file. The expected numbers
// pair each case with its error as thrown: 600 for a format without M, 610 for an empty date, 650
// for an empty ticker, 660 for an unknown security when creation is off, 6 for a volume past 32
// bits, 5 for extra fields, and 13 for bad dates.
TEST_F(ImportaTestoTest, ErroriNumeratiEFileAnnullato)
{
    const struct { const char *nome; const char *stringa; const char *formato; bool multi; bool crea; const char *righe; int errore; } casi[] = {
        {"formato senza M", "DC", "DDYYYY", false, true, "05032004,1\n", 600},
        {"D vuota", "DC", "DDMMYYYY", false, true, "05/03/2004,1\n,1234567\n", 610},
        {"D di un carattere di controllo", "DC", "DDMMYYYY", false, true, "05/03/2004,1\n\f,1234567\n", 13},
        {"T vuota", "TDC", "DDMMYYYY", true, true, "ALF,05/03/2004,1\n ,06/03/2004,1\n", 650},
        {"titolo assente", "TDC", "DDMMYYYY", true, false, "ALF,05/03/2004,1\nZZZ,06/03/2004,1\n", 660},
        {"data impossibile", "DC", "DDMMYYYY", false, true, "05/03/2004,1\n31/02/2004,1\n", 13},
        {"mese 13", "DC", "DDMMYYYY", false, true, "05/03/2004,1\n01/13/2004,1\n", 13},
        {"volume oltre 32 bit", "DCV", "DDMMYYYY", false, true, "05/03/2004,1,5\n06/03/2004,1,2147483648\n", 6},
        {"campi in piu", "DC", "DDMMYYYY", false, true, "05/03/2004,1\n06/03/2004,1,9\n", 5},
    };
    // s is not reset between cases, so each case sets every field that differs. The separators
    // keep their defaults.
    for (const auto &c : casi) {
        s.stringaImportazione = c.stringa;
        s.formatoData = c.formato;
        s.multiTitolo = c.multi;
        s.creaTitoli = c.crea;
        EXPECT_EQ(importa(c.righe), c.errore) << c.nome;
        // The file is all or nothing: the good first row is gone too.
        EXPECT_EQ(conta("Chiusura"), 0) << c.nome;
        // No day is left either: the day codes made for the good first row go with the file.
        EXPECT_EQ(conta("Giorno"), 0) << c.nome;
        // Only the row inserted in SetUp remains, so a failed file creates no security even with
        // creaTitoli on.
        EXPECT_EQ(conta("Titolo"), 1) << c.nome;
    }
    // The check is static and needs no file. Q appears in no import string that passes in these
    // tests.
    EXPECT_THROW(Importa_FileASCII::ControllaStringaImportazione("DQC", false), ErroreImportazione);
    // Every letter of DCX appears in strings that pass elsewhere, yet with the second argument
    // true it is refused.
    EXPECT_THROW(Importa_FileASCII::ControllaStringaImportazione("DCX", true), ErroreImportazione);
}

// A row whose field is no number, or is not finite, fails alone: the import still returns 0, and
// the row before it is written.
TEST_F(ImportaTestoTest, ChiusuraNonNumericaOValoriNonFinitiFallisconoSoloLaLoroRiga)
{
    // Import string DCOV; the first row is good, the second is the case.
    s.stringaImportazione = "DCOV";
    s.formatoData = "DDMMYYYY";
    // A campo of 0 means the row is written, with the expected open. Otherwise campo is the letter
    // the log must name. Text takes the close for an open of N/A, while PRN takes it only for an
    // empty open.
    const struct { const char *nome; bool prn; const char *riga; char campo; double apertura; } casi[] = {
        {"text close N/A", false, "06/03/2004,N/A,1,1", 'C', 0},
        {"text close nan", false, "06/03/2004,nan,1,1", 'C', 0},
        {"text close 1e999", false, "06/03/2004,1e999,1,1", 'C', 0},
        {"text open inf", false, "06/03/2004,2,inf,1", 'O', 0},
        {"text volume -NaN", false, "06/03/2004,2,1,-NaN", 'V', 0},
        {"text open N/A takes the close", false, "06/03/2004,2,N/A,1", 0, 2},
        {"PRN close N/A", true, "06/03/2004,N/A,1,1", 'C', 0},
        {"PRN empty close", true, "06/03/2004, ,1,1", 'C', 0},
        {"PRN close 1e999", true, "06/03/2004,1e999,1,1", 'C', 0},
        {"PRN open N/A is no number", true, "06/03/2004,2,N/A,1", 'O', 0},
        {"PRN empty open takes the close", true, "06/03/2004,2,,1", 0, 2},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // The file is the good row of the 5th followed by the case row of the 6th.
        ASSERT_EQ(importa(QByteArray("05/03/2004,1,1,1\n") + c.riga + "\n", c.prn), 0) << descrizione.toStdString();
        EXPECT_EQ(conteggio.lette, 2);
        // lette counts both rows, and each row is either scritte or fallite. For example, the N/A
        // close gives 1 written and 1 failed.
        EXPECT_EQ(conteggio.fallite, c.campo ? 1 : 0);
        EXPECT_EQ(conteggio.scritte, c.campo ? 1 : 2);
        EXPECT_TRUE(riga("ALF", QDate(2004, 3, 5)));
        const auto r = riga("ALF", QDate(2004, 3, 6));
        EXPECT_EQ(r.has_value(), !c.campo);
        if (r)
            EXPECT_DOUBLE_EQ(r->apertura, c.apertura);
        if (c.campo)
            EXPECT_TRUE(log.startsWith(QStringLiteral("Errore nella riga 2 del file f.txt: Il campo %1 non è un numero: ")
                                           .arg(QLatin1Char(c.campo))))
                << log.toStdString();
        // Rows are cleared so the next case cannot find the 6th left by this one.
        BancaDati().exec("DELETE FROM Chiusura");
    }
}

// A number in the file's own convention: its decimal separator, and the
// other of "." and "," as grouping between groups of three digits. Nothing
// else passes, in any locale.
TEST(NumeroTesto, CampiNellaConvenzioneDelFile)
{
    using C = NumeroTesto::Campo;
    // The same text reads differently by separator. "261.802" is 261802 with "," as decimal mark
    // but 261.802 with ".". Groups must be exactly three digits, so "1,234,5" and "1,2345.6" fail.
    // D works as an exponent: "-,25D1" is -0.25×10 = -2.5. An empty separator still reads
    // "63.4375" as a fraction.
    const struct { const char *testo, *decimale; C campo; double valore; } casi[] = {
        {"1.006,29", ",", C::Numero, 1006.29},       {"1,006.29", ".", C::Numero, 1006.29},
        {"53.077.800", ",", C::Numero, 53077800},    {"\"53,077,800\"", ".", C::Numero, 53077800},
        {"261.802", ",", C::Numero, 261802},         {"261.802", ".", C::Numero, 261.802},
        {" 1,5 ", ",", C::Numero, 1.5},              {"-0,0625", ",", C::Numero, -0.0625},
        {",5", ",", C::Numero, 0.5},                 {"1 234,5", ",", C::Numero, 1234.5},
        {"1.25E1", ".", C::Numero, 12.5},            {"63.4375", "", C::Numero, 63.4375},
        {".5e3", ".", C::Numero, 500},               {"-,25D1", ",", C::Numero, -2.5},
        {"1,5", ".", C::Illeggibile, 0},             {"1,234,5", ".", C::Illeggibile, 0},
        {"1.5", ",", C::Illeggibile, 0},             {"1,2345.6", ".", C::Illeggibile, 0},
        {"12abc", ".", C::Illeggibile, 0},           {"1e", ".", C::Illeggibile, 0},
        {",006.29", ".", C::Illeggibile, 0},         {"1.006,29", ".", C::Illeggibile, 0},
        {"", ",", C::Vuoto, 0},                      {"  \"\" ", ",", C::Vuoto, 0},
        {"N/A", ".", C::NonDisponibile, 0},          {"-", ".", C::NonDisponibile, 0},
        {"nan", ".", C::NonFinito, 0},               {"-Inf", ",", C::NonFinito, 0},
        {"1e999", ".", C::NonFinito, 0},
    };
    for (const auto &c : casi) {
        double v = 0;
        // The value is compared only when the field reads as a number. For the other kinds v is
        // not checked.
        EXPECT_EQ(NumeroTesto::LeggiCampo(QString::fromUtf8(c.testo), QString::fromLatin1(c.decimale), v), c.campo)
            << c.testo << " " << c.decimale;
        if (c.campo == C::Numero)
            EXPECT_DOUBLE_EQ(v, c.valore) << c.testo;
    }
}

// Every field is read in the file's convention; a field that is still no
// number fails its line and the log says so; "N/A" takes the close with a
// note; a price the archive would keep as 0, or could not keep, fails too.
TEST_F(ImportaTestoTest, OgniCampoNellaConvenzioneDelFile)
{
    // Each case is one line with ";" as field separator and its own decimal mark, set in the loop.
    s.stringaImportazione = "DOHLCV";
    s.formatoData = "DDMMYYYY";
    s.separatoreCampi = ";";
    // Prices are kept in ten-thousandths, as the writer tests show (15000 is 1.5). So 0.00004
    // would be stored as 0 and fails, and 1e20 is past what the archive holds.
    const struct { const char *nome, *decimale, *riga; bool fallisce; double apertura, massimo, chiusura; qint64 volume; const char *log; } casi[] = {
        {"european", ",", "05/03/2004;1.006,29;1.010,5;999,1;1.007;53.077.800", false, 1006.29, 1010.5, 1007, 53077800, ""},
        {"european small volume", ",", "05/03/2004;1;2;0,5;1,5;261.802", false, 1, 2, 1.5, 261802, ""},
        {"us grouped and quoted", ".", "05/03/2004;\"1,006.29\";1,010.5;999.1;1,007;\"53,077,800\"", false, 1006.29, 1010.5, 1007, 53077800, ""},
        {"open N/A takes the close", ".", "05/03/2004;N/A;2;1;1.5;10", false, 1.5, 2, 1.5, 10,
         "Riga 1 del file f.txt: Il campo O non ha un valore (N/A): prende la chiusura.\r\n"},
        {"volume N/A is 0", ".", "05/03/2004;1;2;1;1.5;N/A", false, 1, 2, 1.5, 0,
         "Riga 1 del file f.txt: Il campo V non ha un valore (N/A): vale 0.\r\n"},
        {"open in the other convention", ".", "05/03/2004;1,5;2;1;1.5;10", true, 0, 0, 0, 0,
         "Errore nella riga 1 del file f.txt: Il campo O non è un numero: 1,5 Forse il separatore decimale (.) non è quello del file.\r\n"},
        {"volume cut at a comma", ".", "05/03/2004;1;2;1;1.5;1,23", true, 0, 0, 0, 0,
         "Errore nella riga 1 del file f.txt: Il campo V non è un numero: 1,23 Forse il separatore decimale (.) non è quello del file.\r\n"},
        {"price below a ten-thousandth", ".", "05/03/2004;1;2;0.00004;1.5;10", true, 0, 0, 0, 0,
         "Errore nella riga 1 del file f.txt: Il campo L è più piccolo del decimo di millesimo che l'archivio tiene: 0.00004\r\n"},
        {"price past the archive", ".", "05/03/2004;1;1e20;1;1.5;10", true, 0, 0, 0, 0,
         "Errore nella riga 1 del file f.txt: Il campo H è fuori dai limiti dell'archivio: 1e20\r\n"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        s.separatoreDecimale = QString::fromLatin1(c.decimale);
        // Even a failed row leaves the file returning 0; the failure shows in log and in
        // conteggio.fallite.
        ASSERT_EQ(importa(c.riga), 0) << descrizione.toStdString();
        EXPECT_EQ(log, QString::fromUtf8(c.log));
        EXPECT_EQ(conteggio.fallite, c.fallisce ? 1 : 0);
        const auto r = riga("ALF", QDate(2004, 3, 5));
        // ASSERT here ends the case, so the value checks below never run on a missing row.
        ASSERT_EQ(r.has_value(), !c.fallisce);
        if (r) {
            EXPECT_DOUBLE_EQ(r->apertura, c.apertura);
            EXPECT_DOUBLE_EQ(r->massimo, c.massimo);
            EXPECT_DOUBLE_EQ(r->chiusura, c.chiusura);
            EXPECT_EQ(r->volume, c.volume);
        }
        BancaDati().exec("DELETE FROM Chiusura");
    }
}

// Real series written as spreadsheets of either convention write them store
// the same values as the file itself.
TEST_F(ImportaTestoTest, SerieVereNelleFormeEuropeaEAmericana)
{
    // The test fails, not skips, when the data file cannot be opened.
    QFile f(QStringLiteral(VELARIX_DATA_DIR "/msft-timeseries.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "test data folder absent: " VELARIX_DATA_DIR;
    const QList<QByteArray> righe = f.readAll().split('\n');
    const QLocale it(QLocale::Italian, QLocale::Italy), us(QLocale::English, QLocale::UnitedStates);
    // Prices scaled to the thousands, so that they carry grouping too.
    QByteArray europea, americana;
    std::vector<std::pair<QDate, std::array<double, 5>>> attesi;
    // mid(1) drops the header line.
    for (const QByteArray &r : righe.mid(1)) {
        const QList<QByteArray> c = r.trimmed().split(';');
        // Lines with fewer than six fields are skipped, such as the empty piece after the final
        // newline.
        if (c.size() < 6)
            continue;
        std::array<double, 5> v{};
        for (int i = 0; i < 5; ++i)
            v[static_cast<size_t>(i)] = c[i + 1].toDouble() * (i < 4 ? 100 : 1);
        attesi.push_back({QDate::fromString(QString::fromLatin1(c[0]), Qt::ISODate), v});
        QByteArray e = c[0], a = c[0];
        for (int i = 0; i < 5; ++i) {
            const double x = v[static_cast<size_t>(i)];
            // The European form gives 4 decimals, separated by ";". The American form gives 2
            // decimals in quotes, separated by tabs, so its prices are rounded to the cent.
            e += ';' + it.toString(x, 'f', i < 4 ? 4 : 0).toUtf8();
            a += "\t\"" + us.toString(x, 'f', i < 4 ? 2 : 0).toUtf8() + '"';
        }
        europea += e + "\r\n";
        americana += a + "\n";
    }
    // The series file is expected to hold 249 data rows.
    ASSERT_EQ(attesi.size(), 249u);
    s.stringaImportazione = "DOHLCV";
    s.formatoData = "YYYYMMDD";
    s.separatoreData = "-";
    // Each pass imports one form and checks every row against the values both forms came from.
    for (const auto &[testo, separatore, decimale] :
         {std::tuple{europea, ";", ","}, std::tuple{americana, "TAB", "."}}) {
        s.separatoreCampi = QString::fromLatin1(separatore);
        s.separatoreDecimale = QString::fromLatin1(decimale);
        ASSERT_EQ(importa(testo), 0) << descrizione.toStdString();
        EXPECT_EQ(conteggio.scritte, 249) << log.toStdString();
        EXPECT_TRUE(log.isEmpty()) << log.toStdString();
        for (const auto &[data, v] : attesi) {
            const auto r = riga("ALF", data);
            ASSERT_TRUE(r) << data.toString().toStdString();
            // The 0.005 margin covers the rounding to two decimals in the American form.
            EXPECT_NEAR(r->apertura, v[0], 0.005);
            EXPECT_NEAR(r->massimo, v[1], 0.005);
            EXPECT_NEAR(r->minimo, v[2], 0.005);
            EXPECT_NEAR(r->chiusura, v[3], 0.005);
            // The volume is printed with no decimals, so it must come back exact.
            EXPECT_EQ(r->volume, static_cast<qint64>(v[4]));
        }
        // Clearing the table means the second pass is checked on its own rows, not on those left
        // by the first.
        BancaDati().exec("DELETE FROM Chiusura");
    }
}

// Lines end in LF, CR LF or CR alone, the last with or without an end; a row
// of separators alone is skipped and counted, as a short line is.
TEST_F(ImportaTestoTest, FineRigaERigheVuote)
{
    // Three lines end up skipped: ",,,,," has six empty fields, ",,,,,,,,," has ten, and " , , , ,
    // , " holds only blanks.
    s.stringaImportazione = "DOHLCV";
    s.formatoData = "DDMMYYYY";
    s.saltaPrimaRiga = true;
    for (const char *fine : {"\n", "\r\n", "\r"}) {
        for (const bool ultimaConFine : {true, false}) {
            SCOPED_TRACE(std::string(fine == std::string("\r") ? "CR" : fine == std::string("\n") ? "LF" : "CRLF") +
                         (ultimaConFine ? "" : " no end"));
            // The whole text uses one line ending, so each of LF, CR LF and bare CR is tried
            // alone.
            const QByteArray f(fine);
            QByteArray testo = "Date,Open,High,Low,Close,Volume" + f + "05/03/2004,1,2,0.5,1.5,100" + f + ",,,,," + f +
                               ",,,,,,,,," + f + "06/03/2004,2,3,1.5,2.5,200" + f + " , , , , , ";
            // Without the ending, the last line reaches end of file with no terminator and must
            // still be counted.
            if (ultimaConFine)
                testo += f;
            ASSERT_EQ(importa(testo), 0) << descrizione.toStdString();
            EXPECT_EQ(conteggio.lette, 2);
            EXPECT_EQ(conteggio.scritte, 2);
            EXPECT_EQ(conteggio.saltate, 3);
            // Progress must reach the full size even when the last line has no ending.
            EXPECT_EQ(byte, testo.size());
            EXPECT_EQ(riga("ALF", QDate(2004, 3, 6))->volume, 200);
            EXPECT_TRUE(conteggio.Riepilogo().endsWith("Righe vuote o troppo corte saltate: 3."));
            BancaDati().exec("DELETE FROM Chiusura");
            // byte is reset because each import adds to it.
            byte = 0;
        }
    }
}

TEST_F(ImportaTestoTest, RigheFuoriDalPeriodoContate)
{
    s.stringaImportazione = "DC";
    s.formatoData = "DDMMYYYY";
    s.dataDa = QDate(2004, 3, 6);
    s.dataAl = QDate(2004, 3, 6);
    // The line "short" is neither read nor counted out of period, so lette is 3. Of those, the 5th
    // and 7th fall outside the one-day period.
    ASSERT_EQ(importa("05/03/2004,1\nshort\n06/03/2004,2\n07/03/2004,3\n"), 0);
    EXPECT_EQ(conteggio.lette, 3);
    EXPECT_EQ(conteggio.fuoriPeriodo, 2);
    EXPECT_EQ(conteggio.scritte, 1);
    EXPECT_EQ(conteggio.fallite, 0);
}

TEST_F(ImportaTestoTest, DataVuotaNominaFileERiga)
{
    s.stringaImportazione = "DC";
    s.formatoData = "DDMMYYYY";
    s.saltaPrimaRiga = true;
    // "   " is a blank date and stops the file. Rows are counted from the header, so the blank one
    // is row 3.
    EXPECT_EQ(importa("Data,Chiusura\n05/03/2004,1\n   ,1.500\n"), 610);
    EXPECT_EQ(descrizione, "Riga 3 del file f.txt: la data è vuota");
}

TEST_F(ImportaTestoTest, MoltiTitoliCreatiNelGruppo)
{
    // N is the name column. An empty name leaves the ticker as the description, as GAM shows.
    s.stringaImportazione = "TNDC";
    s.formatoData = "YYYYMMDD";
    s.separatoreData = "-";
    s.multiTitolo = true;
    s.gruppo = "Italia";
    EXPECT_EQ(importa("ALF,,2004-01-05,1\nBET,Beta,2004-01-05,2\nGAM,,2004-01-05,3\n"), 0);
    EXPECT_EQ(conta("Titolo"), 3);
    // A created security gets the s.gruppo group in the first of its four slots. "<null>" marks an
    // empty slot.
    EXPECT_EQ(gruppi("BET"), QStringList({"Italia", "<null>", "<null>", "<null>"}));
    // ALF existed already, so the group setting leaves its groups alone.
    EXPECT_EQ(gruppi("ALF"), QStringList({"<null>", "<null>", "<null>", "<null>"}));   // existing: untouched
    EXPECT_EQ(valore("SELECT desc_titolo FROM Titolo WHERE cod_yahoo = 'GAM'").toString(), QStringLiteral("GAM"));
    EXPECT_DOUBLE_EQ(riga("BET", QDate(2004, 1, 5))->chiusura, 2);
}

TEST_F(ImportaTestoTest, PrnConLeAssociazioniDelProfilo)
{
    // Profile P maps the file ticker XALF to security 1. Any ticker without such a row is not
    // written.
    BancaDati().exec("INSERT INTO Profilo_Importazione (nome_profilo, tipo_profilo) VALUES ('P', 'Metastock');"
                     "INSERT INTO Profilo_Importazione_Ticker_Titolo (Nome_profilo, Ticker, cod_titolo) VALUES ('P', 'XALF', 1)");
    s.stringaImportazione = "TXDOHLCV";
    s.formatoData = "YYYYMMDD";
    s.separatoreData = "";
    s.multiTitolo = true;
    s.profiloMetastock = "P";
    // In the third row the open, high and low are empty, so the open takes the close of 2 and the
    // empty volume is stored as 0.
    EXPECT_EQ(importa("XALF,D,20040105,1,2,0.5,1.5,100\nNONE,D,20040105,1,1,1,1,1\nXALF,D,20040106,,,,2,\n", true), 0);
    EXPECT_EQ(conta("Chiusura"), 2);
    // In this multi-security PRN import the log gets one line per row, naming the security or the
    // missing association.
    EXPECT_EQ(log, QStringLiteral("XALF - Alfa OK \r\nNONE - Associazione NON ESISTENTE\r\nXALF - Alfa OK \r\n"));
    EXPECT_EQ(nome, QStringLiteral("Alfa"));
    EXPECT_DOUBLE_EQ(riga("ALF", QDate(2004, 1, 6))->apertura, 2);
    EXPECT_EQ(riga("ALF", QDate(2004, 1, 6))->volume, 0);
    EXPECT_EQ(conta("Titolo"), 1);   // PRN never creates securities

    s.multiTitolo = false;
    log.clear();
    // With multiTitolo off the same kind of file leaves the log empty.
    EXPECT_EQ(importa("XALF,D,20040107,1,2,0.5,1.5,100\n", true), 0);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ImportaTestoTest, MetastockInUnTitolo)
{
    // The dates are in the binary date layout used by the writer tests, where 1040105 is
    // 2004-01-05.
    dir.scrivi("F1.DAT", CartellaMetastock::Prezzi({{1040105, 1.5f, 1.75f, 1.25f, 1.5f, 1000, 0},
                                                     {1040106, 2, 2, 2, 2, 0, 0}, {1040107, 3, 3, 3, 3, 0, 0}}));
    dir.scrivi("F2.DAT", CartellaMetastock::Prezzi({{1040105, 1, 1, 1, 1, 0, 0}, {1040231, 2, 2, 2, 2, 0, 0}}));
    Importa w(BancaDati());
    // The entry points to file number 1, ticker ALF, daily period "D".
    VoceIndiceMetastock voce{1, 7, "ALF", "Alfa", "D", " 1040105", " 1040107"};
    // An empty string is success. The period ends on the 6th, so 2 of the 3 records go in.
    EXPECT_EQ(ImportaMetastock::ImportaVoce(w, dir.path(), voce, 1, s.dataDa, QDate(2004, 1, 6), muto), QString());
    EXPECT_EQ(conta("Chiusura"), 2);
    EXPECT_DOUBLE_EQ(riga("ALF", QDate(2004, 1, 5))->massimo, 1.75);
    // A record with a date the calendar lacks refuses the whole file.
    voce.numeroFile = 2;
    EXPECT_THROW(ImportaMetastock::ImportaVoce(w, dir.path(), voce, 1, s.dataDa, s.dataAl, muto), ErroreImportazione);
    EXPECT_EQ(conta("Chiusura"), 2);
    // F2's good first record, with a close of 1, was not kept, so the close of the 5th is still
    // F1's 1.5.
    EXPECT_DOUBLE_EQ(riga("ALF", QDate(2004, 1, 5))->chiusura, 1.5);
    // A non-daily period is refused with a message returned, not thrown.
    voce.periodo = "W";
    EXPECT_EQ(ImportaMetastock::ImportaVoce(w, dir.path(), voce, 1, s.dataDa, s.dataAl, muto),
              QStringLiteral("Sono consentiti solo dati in formato giornaliero (D)."));
}

TEST_F(ImportaTestoTest, FileVeriDiTesto)
{
    const QString sp500 = QStringLiteral(VELARIX_DATA_DIR "/sp500-2000.csv");
    const QString msft = QStringLiteral(VELARIX_DATA_DIR "/msft-timeseries.csv");
    if (!QFile::exists(sp500) || !QFile::exists(msft))
        FAIL() << "test data folder absent: " VELARIX_DATA_DIR;
    Importa w(BancaDati());
    Importa_FileASCII imp(w);
    s.formatoData = "YYYYMMDD";
    s.separatoreData = "-";
    s.saltaPrimaRiga = true;
    // Volumes above 2^31-1 would stop the file, so that column is ignored here.
    s.stringaImportazione = "DOHLCXX";
    imp.ImportaFileASCII(cod, sp500, byte, s, muto);
    // byte starts at 0 here, so after one file it equals that file's size.
    EXPECT_EQ(byte, QFile(sp500).size());
    EXPECT_EQ(conta("Chiusura"), 5105);
    EXPECT_DOUBLE_EQ(riga("ALF", QDate(2000, 1, 3))->apertura, 1469.25);
    EXPECT_DOUBLE_EQ(riga("ALF", QDate(2020, 4, 17))->chiusura, 2874.5601);
    // With the volume the first row above the 32-bit range stops it, and nothing stays.
    BancaDati().exec("INSERT INTO Titolo (cod_titolo, cod_yahoo, desc_yahoo, desc_titolo) VALUES (2, 'SPX', 'S', 'S')");
    int16_t due = 2;
    s.stringaImportazione = "DOHLCXV";
    // The error stops the file before anything of it is kept, so the count is still that of the
    // first file.
    EXPECT_THROW(imp.ImportaFileASCII(due, sp500, byte, s, muto), ErroreImportazione);
    EXPECT_EQ(conta("Chiusura"), 5105);

    // Semicolons, fractions in sixteenths and whole prices without a point.
    s.stringaImportazione = "DOHLCV";
    s.separatoreCampi = ";";
    imp.ImportaFileASCII(due, msft, byte, s, muto);
    EXPECT_EQ(conta("Chiusura"), 5105 + 249);
    // 63.4375 is a price in sixteenths, read exactly.
    EXPECT_DOUBLE_EQ(riga("SPX", QDate(2000, 9, 27))->apertura, 63.4375);
}

TEST_F(ImportaTestoTest, CartelleMetastockVere)
{
    const QString archivio = QStringLiteral(VELARIX_DATA_DIR "/metastock/msdir_equis_b.tar.xz");
    const QString stooq = QStringLiteral(VELARIX_DATA_DIR "/metastock/msdir_stooq.tar.xz");
    if (!QFile::exists(archivio) || !QFile::exists(stooq))
        FAIL() << "test data folder absent: " VELARIX_DATA_DIR;
    // Each archive is unpacked with the system tar into the test folder. The test needs the
    // process to finish with exit code 0.
    for (const QString &a : {archivio, stooq}) {
        QProcess tar;
        tar.setWorkingDirectory(dir.path());
        tar.start("tar", {"xJf", a});
        ASSERT_TRUE(Terminato(tar));
        ASSERT_EQ(tar.exitCode(), 0);
    }
    Importa w(BancaDati());
    int importate = 0;
    int16_t codice = 10;
    // Every index file under the equis folder is read. Each entry becomes a security named by its
    // symbol and name, and is imported whole.
    for (const QString &indice : Metastock::TrovaFileIndice(dir.file("msdir_equis_b"))) {
        const IndiceMetastock i = Metastock::LeggiIndice(indice, dir.file("msdir_equis_b"));
        for (const VoceIndiceMetastock &v : i.voci) {
            QString c = v.simbolo, n = v.nome;
            codice = w.TrovaCreaTitolo(n, c, nullptr);
            EXPECT_EQ(ImportaMetastock::ImportaVoce(w, i.cartella, v, codice, s.dataDa, s.dataAl, muto),
                      QString());
            ++importate;
        }
    }
    // The folder holds 4 entries and 6 daily rows in all.
    EXPECT_EQ(importate, 4);
    EXPECT_EQ(conta("Chiusura"), 6);
    EXPECT_NEAR(riga(".N225", QDate(1982, 1, 5))->chiusura, 7719.3398, 1e-9);
    EXPECT_NEAR(riga(".DJX", QDate(1997, 9, 23))->minimo, 79.29, 1e-9);

    // The stooq folder's first entry is not daily, so it is refused with the same message as a "W"
    // period, and no row is added.
    const IndiceMetastock intraday = Metastock::LeggiIndice(Metastock::TrovaFileIndice(dir.file("msdir_stooq"))[0],
                                                           dir.file("msdir_stooq"));
    EXPECT_EQ(ImportaMetastock::ImportaVoce(w, intraday.cartella, intraday.voci[0], 1, s.dataDa, s.dataAl,
                                            muto),
              QStringLiteral("Sono consentiti solo dati in formato giornaliero (D)."));
    EXPECT_EQ(conta("Chiusura"), 6);
}
