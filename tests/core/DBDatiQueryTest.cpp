#include "ArchivioProva.h"
#include "core/DBDatiGrafico.h"
#include "core/DBDatiQuery.h"
#include "core/DBDatiScrittura.h"

namespace {

class DBDatiQueryTest : public ArchivioProva {};

QStringList colonne(const SqlStatement &st)
{
    QStringList c;
    for (int i = 0; i < st.columnCount(); ++i)
        c << st.columnName(i);
    return c;
}

TEST_F(DBDatiQueryTest, DatiTitoloGivesTheDaysOfOneSecurityInDateOrder)
{
    titolo(1, QStringLiteral("L'Oreal"));
    titolo(2, QStringLiteral("Altro"));
    // Inserted out of date order, and a second security on the same days.
    prezzo(1, QDate(2024, 1, 3), 10.5, 11.25, 10.0, 11.5, 1200);
    prezzo(1, QDate(2024, 1, 2), 9.0, 10.0, 8.5, 10.5, 900);
    prezzo(2, QDate(2024, 1, 2), 1, 1, 1, 1, 1);
    prezzo(1, QDate(2024, 1, 4), 11.0, 12.0, 10.75, 12.5, 2147483647);

    auto st = DBDati::ApriDatiTitolo(QStringLiteral("L'Oreal"));
    EXPECT_EQ(colonne(st), (QStringList{"Data", "Apertura", "Chiusura", "Massimo", "Minimo", "Volume"}));
    struct Riga { QDate data; double apertura, chiusura, massimo, minimo; qint64 volume; };
    const Riga attese[] = {
        {QDate(2024, 1, 2), 9.0, 10.0, 10.5, 8.5, 900},
        {QDate(2024, 1, 3), 10.5, 11.25, 11.5, 10.0, 1200},
        {QDate(2024, 1, 4), 11.0, 12.0, 12.5, 10.75, 2147483647},
    };
    for (const Riga &r : attese) {
        ASSERT_TRUE(st.next());
        EXPECT_EQ(st.date(DBDati::DT_Data), r.data);
        EXPECT_EQ(st.real(DBDati::DT_Apertura), r.apertura);
        EXPECT_EQ(st.real(DBDati::DT_Chiusura), r.chiusura);
        EXPECT_EQ(st.value(QStringLiteral("Massimo")).toDouble(), r.massimo);
        EXPECT_EQ(st.value(QStringLiteral("Minimo")).toDouble(), r.minimo);
        EXPECT_EQ(st.int64(DBDati::DT_Volume), r.volume);
    }
    EXPECT_FALSE(st.next());

    // Names compare without regard to case; an unknown name has no rows.
    auto maiuscolo = DBDati::ApriDatiTitolo(QStringLiteral("L'OREAL"));
    int n = 0;
    while (maiuscolo.next())
        ++n;
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(DBDati::ApriDatiTitolo(QStringLiteral("Nessuno")).next());
}

TEST_F(DBDatiQueryTest, TrendTitoloReadsTheSavedLinesInOrderWithANullColourAsNull)
{
    titolo(3, QStringLiteral("O'Neil"));
    DBDati::SalvaTrendTitolo(QStringLiteral("O'Neil"), 3,
                             {{QDate(2024, 1, 2), 10.5f, QDate(2024, 2, 1), 12.25f, 255, true},
                              {QDate(2023, 5, 2), 8.0f, QDate(2023, 6, 1), 7.5f, 15073280, false}});
    esegui("INSERT INTO Trend (cod_titolo, cod_GiornoInizio, ValoreInizio, cod_GiornoFine, ValoreFine, Colore, Infinito) "
           "VALUES (3, '2022-01-03', 1, '2022-01-04', 2, NULL, 0)");

    auto st = DBDati::ApriTrendTitolo(QStringLiteral("O'Neil"));
    EXPECT_EQ(colonne(st), (QStringList{"ValoreInizio", "cod_GiornoInizio", "ValoreFine", "cod_GiornoFine", "colore",
                                        "Infinito"}));
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.real(DBDati::TT_ValoreInizio), 10.5);
    EXPECT_EQ(st.date(DBDati::TT_GiornoInizio), QDate(2024, 1, 2));
    EXPECT_EQ(st.real(DBDati::TT_ValoreFine), 12.25);
    EXPECT_EQ(st.date(DBDati::TT_GiornoFine), QDate(2024, 2, 1));
    EXPECT_EQ(st.integer(DBDati::TT_Colore), 255);
    EXPECT_EQ(st.integer(DBDati::TT_Infinito), 1);
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.integer(DBDati::TT_Colore), 15073280);
    EXPECT_EQ(st.integer(DBDati::TT_Infinito), 0);
    ASSERT_TRUE(st.next());
    EXPECT_TRUE(st.isNull(DBDati::TT_Colore));
    EXPECT_FALSE(st.next());
}

} // namespace
