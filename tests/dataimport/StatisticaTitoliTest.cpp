// Each security's count, first and last day kept beside the rows: after every
// writer of the daily rows they equal a recount of the rows.
#include "ArchivioImport.h"
#include "CartellaMetastock.h"
#include "core/ConvertiChiusura.h"
#include "core/DBDatiQuery.h"
#include "core/DBDatiSplit.h"
#include "core/SchemaArchivio.h"
#include "dataimport/ImportaDati.h"
#include "dataimport/ImportaMetastock.h"
#include "dataimport/Importa_FileASCII.h"
#include "dataimport/RegistroTitoli.h"
#include "dataimport/ValoriTitolo.h"
#include <QProcess>
#include <algorithm>
#include <functional>

namespace {

// Joins the first four columns of each row into one string, so stored and recounted figures
// compare as plain lists.
QStringList righe(const char *sql)
{
    QStringList l;
    auto st = BancaDati().prepare(QString::fromLatin1(sql));
    while (st.next())
        l << QStringLiteral("%1 %2 %3 %4").arg(st.text(0), st.text(1), st.text(2), st.text(3));
    return l;
}

QStringList tenute()
{
    // The figures kept per security: number of rows, first day, last day.
    return righe("SELECT cod_titolo, QtaDati, MinData, MaxData FROM Statistica_Titolo ORDER BY cod_titolo");
}

QStringList ricontate()
{
    // The same figures recounted from the daily rows and their dates. A security with no rows is
    // left out, so the kept table must drop its row as well.
    return righe("SELECT c.cod_titolo, count(*), min(g.Data), max(g.Data) FROM Chiusura c"
                 " JOIN Giorno g ON g.cod_giorno = c.cod_giorno GROUP BY c.cod_titolo ORDER BY c.cod_titolo");
}

// Three securities over ten days, listed day by day as exchanges publish
// them; then two older days, numbered after the others.
QByteArray fileDiBase()
{
    // A header line, then per row a date, the ticker twice, and five numbers.
    QByteArray f = "DNTVCOLH\n";
    auto riga = [&f](const QDate &d, const char *ticker) {
        f += d.toString(Qt::ISODate).toLatin1() + ',' + ticker + ',' + ticker + ",100,1.5,1.4,1.3,1.6\n";
    };
    // 10 days × 3 securities, minus GAM on the last day, makes 29 rows; the two older days bring
    // it to the 31 that SetUp checks.
    for (int g = 0; g < 10; ++g)
        for (const char *t : {"ALF", "BET", "GAM"})
            if (!(g == 9 && t[0] == 'G'))
                riga(QDate(2004, 3, 1).addDays(g), t);
    // The older days come last, so their Giorno codes are higher than those of later dates; first
    // and last must follow the dates, not the codes.
    riga(QDate(2004, 2, 2), "BET");
    riga(QDate(2004, 2, 3), "ALF");
    return f;
}

} // namespace

class StatisticaTitoliTest : public ArchivioImport {
protected:
    void SetUp() override
    {
        ArchivioImport::SetUp();
        importaScambio(fileDiBase());
        ASSERT_EQ(conta("Chiusura"), 31);
    }

    void importaScambio(const QByteArray &contenuto)
    {
        dir.scrivi("f.dat", contenuto);
        Importa w(BancaDati());
        ImportaDati importa(w);
        // Every row must import, or the counts tested later would start from a different archive.
        ASSERT_EQ(importa.ImportaFileDati(dir.file("f.dat"), 0, muto).conteggio.fallite, 0);
    }

    int16_t codice(const char *ticker)
    {
        // Codes are looked up by ticker, because import order decides them.
        return static_cast<int16_t>(valore(QStringLiteral("SELECT cod_titolo FROM Titolo WHERE cod_yahoo = ?1"),
                                           QString::fromLatin1(ticker)).toInt());
    }

    ProgressoMuto muto;
};

TEST_F(StatisticaTitoliTest, OgniScrittoreLasciaIConteggiDiUnRiconteggio)
{
    // Each writer is run in turn on the archive the previous one left. cambia says whether its
    // write must change the recount.
    const struct {
        const char *scrittore;
        bool cambia;
        std::function<void()> scrivi;
    } casi[] = {
        {"exchange file: days new, existing, older, a new security", true,
         [this] {
             // An existing day, a later day, an earlier day for GAM, and a new security DEL.
             importaScambio("DNTVCOLH\n2004-03-05,ALF,ALF,1,2,2,2,2\n2004-03-20,ALF,ALF,1,2,2,2,2\n"
                              "2004-01-15,GAM,GAM,1,2,2,2,2\n2004-03-05,DEL,DEL,1,2,2,2,2\n");
         }},
        {"text file into one security", true,
         [this] {
             // Rows for BET on an existing day, a later day and an earlier day.
             dir.scrivi("f.txt", "05/03/2004;3\n25/03/2004;3\n01/01/2004;3\n");
             Importa w(BancaDati());
             Importa_FileASCII imp(w);
             ImpostazioniTesto s;
             s.dataDa = QDate(1900, 1, 1);
             s.dataAl = QDate(2100, 1, 1);
             s.stringaImportazione = "DC";
             s.formatoData = "DDMMYYYY";
             s.separatoreCampi = ";";
             s.separatoreDecimale = ".";
             int64_t byte = 0;
             int16_t bet = codice("BET");
             imp.ImportaFileASCII(bet, dir.file("f.txt"), byte, s, muto);
         }},
        {"Metastock file into one security", true,
         [this] {
             dir.scrivi("F1.DAT", CartellaMetastock::Prezzi({{1040301, 1, 1, 1, 1, 0, 0},
                                                               {1040401, 2, 2, 2, 2, 0, 0},
                                                               {1031231, 3, 3, 3, 3, 0, 0}}));
             Importa w(BancaDati());
             VoceIndiceMetastock voce{1, 7, "GAM", "GAM", "D", " 1031231", " 1040401"};
             EXPECT_EQ(ImportaMetastock::ImportaVoce(w, dir.path(), voce, codice("GAM"), QDate(1900, 1, 1),
                                                     QDate(2100, 1, 1), muto),
                       QString());
         }},
        {"daily values editor: a day changed, a day added", true,
         [this] {
             // Row 1 gets a changed value and a copy of row 0 is added on 2005-06-01. Saving rows
             // 0 to the last writes both.
             ValoriTitolo v(codice("ALF"));
             auto r = v.Carica();
             r[1].celle[2] = QStringLiteral("7");
             r[1].modificata[2] = true;
             RigaValori nuova = r[0];
             nuova.data = QDate(2005, 6, 1);
             r.push_back(nuova);
             ASSERT_TRUE(v.Salva(r, 0, static_cast<int>(r.size()) - 1));
         }},
        {"split and its undo", false,
         [this] {
             // Registering and then cancelling the same split moves prices but no rows, so the
             // recount must not change.
             ASSERT_GT(DBDati::RegistraSplit(codice("ALF"), QDate(2004, 3, 5), 1, 2, 0.5, QDate()), 0);
             ASSERT_GT(DBDati::CancellaSplit(codice("ALF"), QDate(2004, 3, 5), 1, 2, 0.5, QDate()), 0);
         }},
        {"update script: first and last days deleted, a row replaced, a row moved, a date changed", true,
         [this] {
             // Deletes ALF's first day and BET's last, replaces a row, moves one row from security
             // 2 to 3, and renames a date so it becomes the earliest day.
             dir.scrivi("a.msql",
                          "DELETE FROM Chiusura WHERE cod_titolo = 1 AND cod_giorno = (SELECT cod_giorno FROM Giorno"
                          " WHERE Data = '2004-02-03');\n"
                          "DELETE FROM Chiusura WHERE cod_titolo = 2 AND cod_giorno = (SELECT cod_giorno FROM Giorno"
                          " WHERE Data = '2004-03-25');\n"
                          "INSERT OR REPLACE INTO Chiusura VALUES (3, 1, 9, 9, 9, 9, 9);\n"
                          "UPDATE Chiusura SET cod_titolo = 3 WHERE cod_titolo = 2 AND cod_giorno = (SELECT cod_giorno"
                          " FROM Giorno WHERE Data = '2004-03-10');\n"
                          "UPDATE Giorno SET Data = '2003-12-30' WHERE Data = '2004-03-01';\n");
             EXPECT_EQ(DBDati::EseguiScriptMsql(dir.path()), QStringList());
         }},
        {"another program on the archive", true,
         [this] {
             // A separate connection bypasses the application's code, so only logic inside the
             // archive can keep the figures.
             SqlConnection altra;
             altra.open(dir.file("dati/veldati.mdb"));
             altra.exec(QStringLiteral("INSERT INTO Giorno VALUES (100, '2010-01-01');"
                                       "INSERT INTO Chiusura VALUES (2, 100, 1, 1, 1, 1, 1);"
                                       "DELETE FROM Chiusura WHERE cod_titolo = 3;"));
         }},
        {"velarix-importa", true,
         [this] {
             dir.scrivi("g.dat", "DNTVCOLH\n2004-03-05,ALF,ALF,1,2,2,2,2\n2006-01-02,ALF,ALF,1,2,2,2,2\n"
                                   "2001-01-02,NEW,NEW,1,2,2,2,2\n");
             // The archive is closed while the other process writes to it and reopened afterwards.
             DBDati::ChiudiBancaDati();
             QProcess p;
             p.start(QStringLiteral(VELARIX_BINARY_DIR "/app/velarix-importa"), {dir.file("dati"), dir.file("g.dat")});
             ASSERT_TRUE(Terminato(p));
             EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
             DBDati::ApriBancaDati(dir.file("dati"));
         }},
        {"security deleted in the securities window", true,
         [this] { RegistroTitoli::Elimina({codice("BET")}); }},
    };
    QStringList prima = ricontate();
    EXPECT_EQ(tenute(), prima);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.scrittore);
        c.scrivi();
        const QStringList dopo = ricontate();
        EXPECT_EQ(dopo != prima, c.cambia); // the case did what it is there for
        EXPECT_EQ(tenute(), dopo);
        // What the securities window reads.
        std::vector<std::pair<int, QString>> finestra;
        // Columns 0, 9, 7 and 8 are read as code, count, first day and last day; rows are sorted
        // by code to match the recount.
        auto st = DBDati::ApriStatisticheTitoli();
        while (st.next())
            finestra.emplace_back(st.integer(0), QStringLiteral("%1 %2 %3 %4").arg(st.text(0), st.text(9), st.text(7),
                                                                                  st.text(8)));
        std::sort(finestra.begin(), finestra.end());
        QStringList lette;
        for (const auto &r : finestra)
            lette << r.second;
        EXPECT_EQ(lette, dopo);
        // The next case's change is judged against this state.
        prima = dopo;
    }
}

// The rows a writer flushed inside its transaction, and what it added to the
// counts, go with the rollback; the insert trigger it set aside is back.
TEST_F(StatisticaTitoliTest, ImportazioneAnnullata)
{
    const QStringList prima = tenute();
    {
        Importa w(BancaDati());
        Importa::Transazione t(w);
        // A day not yet in the archive, so both rows are new.
        const int16_t giorno = w.TrovaCodGiorno(QDate(2007, 1, 1));
        for (const char *ticker : {"ALF", "GAM"})
            w.SalvaChiusura(codice(ticker), giorno, 10000, 1, 10000, 10000, 10000);
        w.EsisteChiusura(codice("ALF"), giorno); // writes the rows waiting
        EXPECT_NE(tenute(), prima);
    }
    // Leaving the block without committing rolls back, and both the rows and the figures return.
    EXPECT_EQ(ricontate(), prima);
    EXPECT_EQ(tenute(), prima);
    // A direct insert after the rollback must update the figures, which shows the insert trigger
    // is active again.
    BancaDati().exec(QStringLiteral("INSERT INTO Giorno VALUES (200, '2008-01-01');"
                                    "INSERT INTO Chiusura VALUES (1, 200, 1, 1, 1, 1, 1)"));
    EXPECT_NE(ricontate(), prima);
    EXPECT_EQ(tenute(), ricontate());
}

// An archive of an earlier version has only its rows: the list reads them
// until the start-up builds the table, and from then on the table is kept.
TEST_F(StatisticaTitoliTest, ArchivioSenzaLaTabellaLaRiceveAllAvvio)
{
    // Removes the table and its four triggers to reproduce an archive that lacks them.
    BancaDati().exec(QStringLiteral(
        "DROP TRIGGER Chiusura_statistica_inserisci; DROP TRIGGER Chiusura_statistica_elimina;"
        "DROP TRIGGER Chiusura_statistica_sposta; DROP TRIGGER Giorno_statistica; DROP TABLE Statistica_Titolo"));
    // Importing still works without the table, and the list falls back to counting rows.
    importaScambio("DNTVCOLH\n2004-01-05,ALF,ALF,1,2,2,2,2\n2004-03-05,NEW,NEW,1,2,2,2,2\n");
    QStringList lette;
    auto st = DBDati::ApriStatisticheTitoli();
    while (st.next())
        lette << QStringLiteral("%1 %2 %3 %4").arg(st.text(0), st.text(9), st.text(7), st.text(8));
    lette.sort();
    EXPECT_EQ(lette, ricontate());

    // The start-up conversion builds the table from the existing rows and restores the triggers.
    ConvertiChiusura::Converti(BancaDati());
    ASSERT_TRUE(SchemaArchivio::HaStatisticaTitoli(BancaDati()));
    EXPECT_EQ(tenute(), ricontate());
    // From then on an insert and a delete both keep the figures equal to a recount.
    importaScambio("DNTVCOLH\n2003-01-05,ALF,ALF,1,2,2,2,2\n");
    BancaDati().exec(QStringLiteral("DELETE FROM Chiusura WHERE cod_titolo = 2 AND cod_giorno = 1"));
    EXPECT_EQ(tenute(), ricontate());
}
