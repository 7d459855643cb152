/*
 * Exercises the DBDati split routines on a fixture archive with security 7, which has three
 * trading days, and security 8, which has one. Each check reads rows back through giorni, which
 * takes open, close, low, high and volume per day in the order ApriDatiTitolo returns them.
 * confronta then compares two such snapshots field by field. A test shows that a call changed
 * nothing by taking a snapshot before it and comparing it with one taken after.
 */
#include "ArchivioProva.h"
#include "core/DBDatiQuery.h"
#include "core/DBDatiSplit.h"
#include "core/ErroreNumerato.h"

namespace {

class DBDatiSplitTest : public ArchivioProva {
protected:
    // Security 7's first day opens at 10.0001, so halving it gives a value that rounding must
    // settle. Security 8 shares that date, so the tests can show that a split touches only its own
    // security.
    void SetUp() override
    {
        ArchivioProva::SetUp();
        titolo(7, QStringLiteral("Split & Co"));
        titolo(8, QStringLiteral("Altro"));
        prezzo(7, QDate(2024, 1, 2), 10.0001, 20.0, 9.5, 21.0, 5);
        prezzo(7, QDate(2024, 1, 3), 22.0, 24.0, 21.0, 25.0, 1000);
        prezzo(7, QDate(2024, 1, 4), 12.0, 12.5, 11.0, 13.0, 3000); // the split day itself
        prezzo(8, QDate(2024, 1, 2), 50.0, 50.0, 50.0, 50.0, 7);
    }

    struct Giorno { double apertura, chiusura, minimo, massimo; qint64 volume; };
    static std::vector<Giorno> giorni(const QString &nome)
    {
        std::vector<Giorno> g;
        auto st = DBDati::ApriDatiTitolo(nome);
        while (st.next())
            g.push_back({st.real(DBDati::DT_Apertura), st.real(DBDati::DT_Chiusura), st.real(DBDati::DT_Minimo),
                         st.real(DBDati::DT_Massimo), st.int64(DBDati::DT_Volume)});
        return g;
    }
    static void confronta(const std::vector<Giorno> &a, const std::vector<Giorno> &b)
    {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(a[i].apertura, b[i].apertura);
            EXPECT_EQ(a[i].chiusura, b[i].chiusura);
            EXPECT_EQ(a[i].minimo, b[i].minimo);
            EXPECT_EQ(a[i].massimo, b[i].massimo);
            EXPECT_EQ(a[i].volume, b[i].volume);
        }
    }
    // In the first test the row on this date comes out of the split unchanged; only the days
    // before it are rewritten.
    const QDate dataSplit{2024, 1, 4};
};

TEST_F(DBDatiSplitTest, OneForTwoSplitAndItsUndo)
{
    const auto prima = giorni(QStringLiteral("Split & Co"));
    const auto altro = giorni(QStringLiteral("Altro"));
    ASSERT_FALSE(DBDati::EsisteSplit(7, dataSplit));
    // The arguments 1, 2, 1 halve prices and double volumes, as the expected rows show. The count
    // returned is the two days before dataSplit.
    EXPECT_EQ(DBDati::RegistraSplit(7, dataSplit, 1, 2, 1, DBDati::PrimaDataSplit()), 2);
    EXPECT_TRUE(DBDati::EsisteSplit(7, dataSplit));

    confronta(giorni(QStringLiteral("Split & Co")),
              {{5.0, 10.0, 4.75, 10.5, 10},        // 10.0001 / 2 = 5.00005: the half goes to even
               {11.0, 12.0, 10.5, 12.5, 2000},
               {12.0, 12.5, 11.0, 13.0, 3000}});
    confronta(giorni(QStringLiteral("Altro")), altro);

    // The stored record holds the two numbers and the factor in columns 2 to 4. Column 5 stays
    // null because PrimaDataSplit was passed as the start.
    auto rec = DBDati::ApriSplitData(7, dataSplit);
    ASSERT_TRUE(rec.next());
    EXPECT_EQ(rec.integer(2), 1);
    EXPECT_EQ(rec.integer(3), 2);
    EXPECT_EQ(rec.real(4), 1.0);
    EXPECT_TRUE(rec.isNull(5)); // from the first day

    // Undoing with the same arguments reports the same two rows and removes the record.
    EXPECT_EQ(DBDati::CancellaSplit(7, dataSplit, 1, 2, 1, DBDati::PrimaDataSplit()), 2);
    EXPECT_FALSE(DBDati::EsisteSplit(7, dataSplit));
    // 10.0001 comes back, although the half it became was rounded away.
    confronta(giorni(QStringLiteral("Split & Co")), prima);
}

TEST_F(DBDatiSplitTest, FactorRangesAndFailures)
{
    // Only a factor: prices doubled, volumes halved to even, from the first date given.
    EXPECT_EQ(DBDati::ApplicaSplit(7, dataSplit, 0, 0, 2, QDate(2024, 1, 3)), 1);
    // The call returned 1 because only 3 January lies between the given start and dataSplit. So 2
    // January's close stays 20.0, while 3 January goes from 24 to 48 and its volume from 1000 to
    // 500.
    auto g = giorni(QStringLiteral("Split & Co"));
    EXPECT_EQ(g[0].chiusura, 20.0);
    EXPECT_EQ(g[1].chiusura, 48.0);
    EXPECT_EQ(g[1].volume, 500);
    // Its start date is read back from column 5 of the record that ApriSplitTitolo returns.
    DBDati::InserisciSplit(7, dataSplit, 0, 0, 2, QDate(2024, 1, 3));
    auto rec = DBDati::ApriSplitTitolo(7);
    ASSERT_TRUE(rec.next());
    EXPECT_EQ(rec.date(5), QDate(2024, 1, 3));
    EXPECT_THROW(DBDati::InserisciSplit(7, dataSplit, 0, 0, 2, QDate()), DbError); // one split per date

    // A range without trading days: 0 and nothing stored.
    EXPECT_EQ(DBDati::RegistraSplit(7, QDate(2023, 1, 1), 1, 2, 1, QDate()), 0);
    EXPECT_FALSE(DBDati::EsisteSplit(7, QDate(2023, 1, 1)));

    // A factor below zero is refused before anything changes.
    {
        const auto prima = giorni(QStringLiteral("Split & Co"));
        try {
            DBDati::RegistraSplit(7, QDate(2025, 1, 1), 0, 0, -2, QDate());
            ADD_FAILURE();
        } catch (const ErroreNumerato &e) {
            // The refusal comes as ErroreNumerato 5, and the snapshots taken before and after must
            // match.
            EXPECT_EQ(e.numero(), 5);
        }
        confronta(giorni(QStringLiteral("Split & Co")), prima);
        EXPECT_FALSE(DBDati::EsisteSplit(7, QDate(2025, 1, 1)));
    }

    // A factor of 0 cannot be undone; a volume that overflows changes nothing.
    try {
        DBDati::AnnullaSplit(7, dataSplit, 0, 0, 0, QDate());
        ADD_FAILURE();
    } catch (const ErroreNumerato &e) {
        EXPECT_EQ(e.numero(), 11);
    }
    // This puts the largest 32-bit value into one day's volume. The 1-for-2 split below covers all
    // three days and would double it beyond that range, so the whole call must fail with neither
    // prices nor a split record written.
    esegui("UPDATE Chiusura SET QtaScambiate = 2147483647 WHERE cod_titolo = 7 AND cod_giorno = 2");
    auto atteso = giorni(QStringLiteral("Split & Co"));
    EXPECT_THROW(DBDati::RegistraSplit(7, QDate(2025, 1, 1), 1, 2, 1, QDate()), ErroreNumerato);
    confronta(giorni(QStringLiteral("Split & Co")), atteso);
    EXPECT_FALSE(DBDati::EsisteSplit(7, QDate(2025, 1, 1)));
}

} // namespace
