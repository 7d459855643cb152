#include "core/Sqlite.h"
#include <gtest/gtest.h>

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
