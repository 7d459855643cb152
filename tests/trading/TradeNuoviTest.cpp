// The new trades of a run wait outside the archive's trades until they
// replace the old ones at once, however many there are.
#include "TradingProva.h"
#include "core/DBDatiTrading.h"

namespace {

class TradeNuoviTest : public TradingProva {
protected:
    // A small bound, so that the rows go through the connection's table.
    static constexpr int Massimo = 500;
};

TEST_F(TradeNuoviTest, ManyRowsReplaceTheOldOnesOnlyWhenAllAreWritten)
{
    titolo(1, "A");
    titolo(2, "B");
    trade(1, 2, "vecchio", 1, 2);
    trade(2, 2, "altro", 1, 2);
    const int n = Massimo * 2 + 3;
    auto riga = [](int i) {
        return DBDati::RigaTrade{QString::number(i / 1000), QDate(2020, 1, 1).addDays(i % 1000), 1.5f,
                                 QDate(2021, 1, 1), 2.25f, i % 7 == 0 ? QStringLiteral("SL") : QString()};
    };
    {
        DBDati::TradeNuovi nuovi(1, 2, Massimo);
        for (int i = 0; i < n; ++i) {
            nuovi.Scrivi(riga(i));
            if (i == n / 2) {
                // Another command writes meanwhile, in a transaction of its own.
                DBDati::EliminaTrade(2, 2);
                EXPECT_EQ(righe(1, 2), 1);
            }
        }
        EXPECT_EQ(righe(1, 2), 1);
        nuovi.Sostituisci();
    }
    EXPECT_EQ(righe(2, 2), 0);
    const std::vector<TradeLetto> letti = trades(1, 2);
    ASSERT_EQ(static_cast<int>(letti.size()), n);
    // Every row, in order: rows go in groups and one at a time.
    for (int i = 0; i < n; ++i) {
        const DBDati::RigaTrade r = riga(i);
        EXPECT_EQ(letti[i], (TradeLetto{r.giorni, r.dataAcq, 1.5, r.dataVen, 2.25, r.commento.isEmpty() ? "NULL" : r.commento}))
            << i;
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM temp.TradeInAttesa"), 0);
}

TEST_F(TradeNuoviTest, RowsNeverStoredLeaveTheOldTrades)
{
    titolo(1, "A");
    trade(1, 2, "vecchio", 1, 2);
    {
        DBDati::TradeNuovi nuovi(1, 2, Massimo);
        for (int i = 0; i < Massimo + 1; ++i)
            nuovi.Scrivi({"5", QDate(2020, 1, 1), 1, QDate(2020, 1, 2), 2, {}});
    }
    EXPECT_EQ(trades(1, 2), (std::vector<TradeLetto>{{"vecchio", QDate(2020, 1, 2), 1, QDate(2020, 1, 3), 2, "NULL"}}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM temp.TradeInAttesa"), 0);
}

TEST_F(TradeNuoviTest, DatesOutsideTheArchiveYearsAreRefused)
{
    titolo(1, "A");
    DBDati::TradeNuovi nuovi(1, 2);
    for (const QDate &d : {QDate(10000, 1, 1), QDate(-1, 12, 31)})
        EXPECT_THROW(nuovi.Scrivi({"5", d, 1, QDate(2020, 1, 2), 2, {}}), DbError) << d.toJulianDay();
    nuovi.Scrivi({"5", QDate(1, 1, 1), 1, QDate(9999, 12, 31), 2, {}});
    nuovi.Sostituisci();
    EXPECT_EQ(trades(1, 2), (std::vector<TradeLetto>{{"5", QDate(1, 1, 1), 1, QDate(9999, 12, 31), 2, "NULL"}}));
}

} // namespace

// New trades are numbered past every block a period names, even where the
// block's rows are gone (deleted by hand in the shell): they never fall
// into another period's block.
TEST_F(TradeNuoviTest, NewTradesAreNumberedPastEveryPeriodsBlock)
{
    titolo(1, "A");
    titolo(2, "B");
    trade(2, 2, "altro", 1, 2);
    BancaDati().exec("INSERT INTO Trading_Periodo (cod_titolo, tipo_ts, giorni_ts, primo, ultimo) VALUES (2, 2, 'vuoto', 2, 500)");
    const int n = 300;
    {
        DBDati::TradeNuovi nuovi(1, 2);
        for (int i = 0; i < n; ++i)
            nuovi.Scrivi({"5", QDate(2020, 1, 1).addDays(i), 1.5f, QDate(2021, 1, 1), 2.25f, {}});
        nuovi.Sostituisci();
    }
    const std::vector<TradeLetto> letti = trades(1, 2);
    ASSERT_EQ(static_cast<int>(letti.size()), n);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(letti[i].dataAcq, QDate(2020, 1, 1).addDays(i)) << i;
    EXPECT_EQ(trades(2, 2).size(), 1u);
}
