/*
 * Checks that the start-up check moves trades from the single Trading_Result table of older
 * archives into Trading_Periodo and Trading_Operazione. SetUp rebuilds that old table with seven
 * trades and saves their text in prima. Each test runs the check through verifica and compares the
 * rows and the schema text before and after. A good move keeps every value and the order of trades
 * on one date, and leaves the schema a new archive would have. A failed move changes nothing.
 * Later runs, compaction and replacement keep each security's periods apart.
 */
#include "ArchivioProva.h"
#include "core/DBDatiReport.h"
#include "core/DBDatiTrading.h"
#include "core/VersioneBancaDati.h"

namespace {

// An archive whose trades are still in the former single table, as archives
// written before the trade tables hold them.
class ConvertiTradeTest : public ArchivioProva {
protected:
    void SetUp() override
    {
        ArchivioProva::SetUp();
        titolo(1, QStringLiteral("Alfa"));
        titolo(2, QStringLiteral("Beta"));
        // Replaces the view and both trade tables with the old table, so the archive looks
        // unconverted to the check. The CHECK clauses accept a date only as NULL or in the exact
        // form date() gives back. The last row has no period and no dates.
        esegui("DROP VIEW Trading_Result; DROP TABLE Trading_Periodo; DROP TABLE Trading_Operazione;"
               "CREATE TABLE Trading_Result ("
               " cod_titolo INTEGER NOT NULL CHECK (cod_titolo BETWEEN -32768 AND 32767) REFERENCES Titolo (cod_titolo),"
               " tipo_ts INTEGER NOT NULL CHECK (tipo_ts BETWEEN -32768 AND 32767),"
               " giorni_ts TEXT,"
               " data_acq TEXT CHECK (data_acq IS NULL OR date(data_acq) IS data_acq),"
               " valore_acq REAL,"
               " data_ven TEXT CHECK (data_ven IS NULL OR date(data_ven) IS data_ven),"
               " valore_ven REAL,"
               " commento TEXT);"
               "CREATE INDEX Trading_Result_titolo_tipo ON Trading_Result (cod_titolo, tipo_ts);"
               // Periods and securities interleaved; two trades of one date in
               // period 10, which must keep the order they were written in.
               "INSERT INTO Trading_Result VALUES (1, 1, '10', '2024-03-01', 10.02, '2024-03-05', 9.5, 'SL');"
               "INSERT INTO Trading_Result VALUES (1, 1, '10', '2024-01-02', 10, '2024-01-09', 12, NULL);"
               "INSERT INTO Trading_Result VALUES (2, 1, '10', '2024-01-02', 1, '2024-01-09', 100, NULL);"
               "INSERT INTO Trading_Result VALUES (1, 1, '5', '2024-01-02', 10, '2024-01-03', 11, NULL);"
               "INSERT INTO Trading_Result VALUES (1, 1, '10', '2024-01-02', 7.25, '2024-01-02', 7.5, NULL);"
               "INSERT INTO Trading_Result VALUES (1, 2, '3,8', '1899-12-30', 0.1, '9999-12-31', 0.2, NULL);"
               "INSERT INTO Trading_Result VALUES (1, 1, NULL, NULL, 1, NULL, 2, NULL);");
        // Taken before any check runs, so every test compares against the old table as written.
        prima = righe();
    }

    // Every trade as the shell reads it, in one fixed order.
    static QStringList righe()
    {
        QStringList v;
        // quote() writes each value with its type: text in quotes, NULL as NULL, a real with its
        // decimal point. A value whose type changes in the move therefore reads differently.
        // Sorting by all eight columns makes the list independent of the order rows are stored in.
        auto st = BancaDati().prepare(QStringLiteral(
            "SELECT quote(cod_titolo), quote(tipo_ts), quote(giorni_ts), quote(data_acq), quote(valore_acq),"
            " quote(data_ven), quote(valore_ven), quote(commento) FROM Trading_Result ORDER BY 1, 2, 3, 4, 5, 6, 7, 8"));
        while (st.next()) {
            QStringList c;
            for (int i = 0; i < 8; ++i)
                c << st.text(i);
            // The eight columns joined with '|' give one comparable string per trade.
            v << c.join(QLatin1Char('|'));
        }
        return v;
    }

    // The schema as text, one line per table, index, view or trigger, sorted by name. Two archives
    // with the same definitions give the same string.
    static QString struttura()
    {
        QString s;
        auto st = BancaDati().prepare(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
        while (st.next())
            s += st.text(0) + QLatin1Char(' ') + st.text(1) + QLatin1Char(':') + st.text(2) + QLatin1Char('\n');
        return s;
    }

    // The start-up check on the archive; the archive is open again afterwards.
    bool verifica()
    {
        // The check runs with the archive closed. It is reopened on the same folder before the
        // result is returned, so the test can read through BancaDati() again.
        DBDati::ChiudiBancaDati();
        const bool prosegue = Globale::VerificaBancaDati(dir.path());
        DBDati::ApriBancaDati(dir.path());
        return prosegue;
    }

    QStringList prima;
};

} // namespace

TEST_F(ConvertiTradeTest, StartUpMovesEveryTradeWithItsValuesAndOrder)
{
    ASSERT_TRUE(verifica());
    EXPECT_TRUE(messaggi.testi().isEmpty()) << qPrintable(messaggi.testi().join(QLatin1Char('\n')));
    // Trading_Result is no longer a table, yet righe() still reads from that name, and the sorted
    // rows match those written before the move.
    EXPECT_FALSE(BancaDati().tableExists(QStringLiteral("Trading_Result")));
    EXPECT_EQ(righe(), prima);

    // Alfa's period 10, type 1, comes back by purchase date. The two trades of 2024-01-02 keep the
    // order they were written in, 10 before 7.25, so the order is not by value. Beta's trade in
    // the same period stays out.
    const auto dieci = DBDati::ApriDettaglioTrading(QStringLiteral("Alfa"), 1, QStringLiteral("10"));
    ASSERT_EQ(dieci.size(), 3u);
    EXPECT_EQ(dieci[0].Data_Acq, QDate(2024, 1, 2));
    EXPECT_EQ(dieci[0].Valore_Acq, 10);
    EXPECT_EQ(dieci[1].Data_Acq, QDate(2024, 1, 2));
    EXPECT_EQ(dieci[1].Valore_Acq, 7.25);
    EXPECT_EQ(dieci[1].Data_Ven, QDate(2024, 1, 2));
    EXPECT_EQ(dieci[2].Data_Acq, QDate(2024, 3, 1));
    EXPECT_EQ(dieci[2].Valore_Acq, 10.02);
    EXPECT_EQ(dieci[2].Data_Ven, QDate(2024, 3, 5));
    EXPECT_EQ(dieci[2].Valore_Ven, 9.5);
    EXPECT_EQ(dieci[2].Commento, "SL");
    // The period text with a comma and both ends of the date range come through unchanged.
    const auto estremi = DBDati::ApriDettaglioTrading(QStringLiteral("Alfa"), 2, QStringLiteral("3,8"));
    ASSERT_EQ(estremi.size(), 1u);
    EXPECT_EQ(estremi[0].Data_Acq, QDate(1899, 12, 30));
    EXPECT_EQ(estremi[0].Data_Ven, QDate(9999, 12, 31));
    // Alfa's type-1 report has three lines: periods 10 and 5 and the trade without a period. Beta
    // has one.
    EXPECT_EQ(DBDati::ApriReportTrading(QStringLiteral("Alfa"), 1).size(), 3u);
    EXPECT_EQ(DBDati::ApriReportTrading(QStringLiteral("Beta"), 1).size(), 1u);

    // The same tables as a new archive, and a second start finds nothing to do.
    const QString convertito = struttura();
    // A second check on the converted archive returns true and leaves the schema text as it was.
    EXPECT_TRUE(verifica());
    EXPECT_EQ(struttura(), convertito);
    // An empty archive created in a fresh folder must give the same schema text, names and SQL
    // included.
    DBDati::ChiudiBancaDati();
    CartellaTemporanea nuovo;
    CreaArchivioVuoto(nuovo.path());
    DBDati::ApriBancaDati(nuovo.path());
    EXPECT_EQ(struttura(), convertito);
}

TEST_F(ConvertiTradeTest, AFailedMoveLeavesTheArchiveAsItWas)
{
    const char *const ostacoli[] = {
        "CREATE TABLE Trading_Operazione (x INTEGER)",  // first step
        // A trade of a security no longer there, written without the
        // relation: its period cannot be stored, after the trades were.
        "PRAGMA foreign_keys = OFF; INSERT INTO Trading_Result VALUES (9, 1, '4', NULL, 1, NULL, 2, NULL);"
        "PRAGMA foreign_keys = ON",
    };
    for (const char *ostacolo : ostacoli) {
        SCOPED_TRACE(ostacolo);
        esegui(ostacolo);
        // The snapshot is taken after the obstacle is in place, and the message list is emptied,
        // so only the check's own effects are compared.
        const QString struttura0 = struttura();
        const QStringList righe0 = righe();
        messaggi.messaggi.clear();

        // The check refuses to go on, restores schema and rows, and shows exactly one message.
        EXPECT_FALSE(verifica());

        EXPECT_EQ(struttura(), struttura0);
        EXPECT_EQ(righe(), righe0);
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_TRUE(messaggi.messaggi[0].testo.startsWith("Errore nella conversione della banca dati."));
        // The blocking table is dropped so that in the next pass only the next obstacle can make
        // the move fail.
        if (std::string_view(ostacolo).starts_with("CREATE"))
            esegui("DROP TABLE Trading_Operazione");
    }
}

TEST_F(ConvertiTradeTest, BlocksOfPeriodsSurviveDeletionsNewRunsAndCompaction)
{
    ASSERT_TRUE(verifica());
    // Each run writes nine type-1 trades for one security: periods 2, 3 and 4, three trades each.
    // Each is bought on 2024-01-01 plus p*10+i days at base+p and sold a day later at base+0.5.
    // Sostituisci replaces that security's earlier trades of the type.
    auto corsa = [](int16_t cod, float base) {
        DBDati::TradeNuovi nuovi(cod, 1);
        for (int p = 2; p <= 4; ++p)
            for (int i = 0; i < 3; ++i)
                nuovi.Scrivi({QString::number(p), QDate(2024, 1, 1).addDays(p * 10 + i), base + static_cast<float>(p),
                              QDate(2024, 1, 1).addDays(p * 10 + i + 1), base + 0.5f, QString()});
        nuovi.Sostituisci();
    };
    corsa(1, 1);
    corsa(2, 10);
    corsa(1, 20); // the first block goes, the new one comes after the second
    const QStringList dopoLeCorse = righe();
    // Only periods 2, 3 and 4 remain: Alfa's converted type-1 trades of periods 10, 5 and the one
    // without a period went with the replaced block.
    EXPECT_EQ(DBDati::ApriReportTrading(QStringLiteral("Alfa"), 1).size(), 3u);
    const auto tre = DBDati::ApriDettaglioTrading(QStringLiteral("Alfa"), 1, QStringLiteral("3"));
    ASSERT_EQ(tre.size(), 3u);
    // Period 3 of the last run buys at 20 + 3 = 23. Its third trade is bought 2024-01-01 plus
    // 3*10+2 = 32 days, which is 2024-02-02.
    EXPECT_EQ(tre[0].Valore_Acq, 23);
    EXPECT_EQ(tre[2].Data_Acq, QDate(2024, 2, 2));

    // Compaction runs with the archive closed, and every trade must read the same after reopening.
    DBDati::ChiudiBancaDati();
    DBDati::CompattaBancaDati(dir.path());
    DBDati::ApriBancaDati(dir.path());
    EXPECT_EQ(righe(), dopoLeCorse);
    corsa(2, 30);
    // Beta's new block after compaction starts period 4 at 30 + 4 = 34, while Alfa's stays at 20 +
    // 4 = 24.
    EXPECT_EQ(DBDati::ApriDettaglioTrading(QStringLiteral("Beta"), 1, QStringLiteral("4"))[0].Valore_Acq, 34);
    EXPECT_EQ(DBDati::ApriDettaglioTrading(QStringLiteral("Alfa"), 1, QStringLiteral("4"))[0].Valore_Acq, 24);
    // 19 = nine trades for each of the two securities, plus Alfa's one type-2 trade from SetUp.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Trading_Result")), 19);
}
