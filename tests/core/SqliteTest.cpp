#include "TestSupport.h"
#include "core/Sqlite.h"
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <vector>

TEST(Sqlite, DatesBindAsIsoTextAndInvalidOnesAsNull)
{
    SqlConnection db;
    db.open(QStringLiteral(":memory:"), true);
    struct Caso { QDate data; const char *testo; };
    const Caso casi[] = {
        {QDate(2024, 1, 5), "2024-01-05"},
        {QDate(999, 12, 31), "0999-12-31"},
        {QDate(9999, 10, 9), "9999-10-09"},
        {QDate(), nullptr},
    };
    for (const Caso &c : casi) {
        auto st = db.prepare(QStringLiteral("SELECT ?1"));
        st.bind(1, c.data);
        ASSERT_TRUE(st.next());
        EXPECT_EQ(st.isNull(0), c.testo == nullptr) << c.testo;
        if (c.testo) {
            EXPECT_EQ(st.text(0), QString::fromLatin1(c.testo));
            EXPECT_EQ(st.date(0), c.data);
        }
    }
}

TEST(Sqlite, AClosedConnectionRefusesStatementsAndTransactions)
{
    SqlConnection db;
    EXPECT_THROW(db.exec(QStringLiteral("SELECT 1")), DbError);
    EXPECT_THROW(db.prepare(QStringLiteral("SELECT 1")), DbError);
    EXPECT_THROW(SqlTransaction t(db), DbError);
}

namespace {
int righe(const SqlConnection &db)
{
    auto st = db.prepare(QStringLiteral("SELECT count(*) FROM t"));
    st.next();
    return st.integer(0);
}
} // namespace

// A guard whose rollback the engine refuses (here an interrupt still pending
// while a read is under way) must not leave later writes inside the failed
// transaction, where they would seem stored and go at the close.
TEST(Sqlite, ATransactionWhoseRollbackFailsBlocksWritesUntilItIsRolledBack)
{
    CartellaTemporanea dir;
    const QString file = dir.file(QStringLiteral("t.db"));
    for (const bool chiudeSubito : {false, true}) {
        SCOPED_TRACE(chiudeSubito ? "closed while stuck" : "rolled back once the read ends");
        QFile::remove(file);
        SqlConnection db;
        db.open(file, true);
        db.exec(QStringLiteral("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1), (2)"));
        auto lettura = std::make_unique<SqlStatement>(db.prepare(QStringLiteral("SELECT x FROM t")));
        ASSERT_TRUE(lettura->next());
        {
            SqlTransaction t(db);
            db.exec(QStringLiteral("INSERT INTO t VALUES (3)"));
            sqlite3_interrupt(db.handle());
        }
        ASSERT_TRUE(db.inTransaction()) << "the engine took the rollback: nothing is tested";
        // Neither a single write nor a new transaction goes into the failed one.
        auto scrittura = [&] {
            auto st = db.prepare(QStringLiteral("INSERT INTO t VALUES (4)"));
            st.run();
        };
        for (const auto &scrivi : std::vector<std::function<void()>>{
                 scrittura, [&] { SqlTransaction t(db); }, [&] { db.exec(QStringLiteral("DELETE FROM t")); }}) {
            try {
                scrivi();
                ADD_FAILURE() << "a write went into the transaction that failed";
            } catch (const DbError &e) {
                EXPECT_TRUE(e.descrizione().contains(QStringLiteral("non si è potuta annullare"))) << e.what();
            }
        }
        if (chiudeSubito) {
            lettura.reset();
            EXPECT_EQ(db.close(), SQLITE_OK);
            db.open(file);
            EXPECT_EQ(righe(db), 2);
            continue;
        }
        // Once the read has ended the rollback is taken again and writes go on.
        lettura.reset();
        EXPECT_EQ(righe(db), 2);
        scrittura();
        EXPECT_FALSE(db.inTransaction());
        EXPECT_EQ(righe(db), 3); // 1, 2 and 4: the 3 of the failed transaction went
        db.close();
        db.open(file);
        EXPECT_EQ(righe(db), 3);
    }
}
