/*
 * Tests the archive's read procedures, and the saves they read back, on rows written with the
 * fixture's titolo and prezzo helpers. Each test pins the column names a reader returns, since
 * callers read rows by the DT_ and TT_ index constants or by name, and then checks the rows and
 * their order. Names with apostrophes, differing case and surrounding blanks are passed through
 * every procedure that takes a name. Chart saves must replace all rows or none. Single-value
 * readers must raise an error from a locked archive rather than report no row.
 */
#include "ArchivioProva.h"
#include "core/DBDatiGrafico.h"
#include "core/DBDatiQuery.h"
#include "core/DBDatiScrittura.h"
#include "core/TitoloAttuale.h"
#include <functional>
#include <sqlite3.h>

namespace {

class DBDatiQueryTest : public ArchivioProva {};

// Column names in result order, to pin the shape that callers read by index.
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
    // 2147483647, the largest 32-bit signed value, must come back whole through int64.
    prezzo(1, QDate(2024, 1, 4), 11.0, 12.0, 10.75, 12.5, 2147483647);

    // The apostrophe must reach the query as data, not end the name.
    auto st = DBDati::ApriDatiTitolo(QStringLiteral("L'Oreal"));
    EXPECT_EQ(colonne(st), (QStringList{"Data", "Apertura", "Chiusura", "Massimo", "Minimo", "Volume"}));
    struct Riga { QDate data; double apertura, chiusura, massimo, minimo; qint64 volume; };
    // prezzo takes open, close, low, high and volume, in that order, while the reader puts Massimo
    // before Minimo. So the day written as 10.5, 11.25, 10.0, 11.5 reads back with Massimo 11.5
    // and Minimo 10.0.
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
        // Massimo and Minimo are read by name and the other columns by the index constants, so
        // both ways of reading are checked.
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
    // Written directly so that one line has a NULL colour.
    esegui("INSERT INTO Trend (cod_titolo, cod_GiornoInizio, ValoreInizio, cod_GiornoFine, ValoreFine, Colore, Infinito) "
           "VALUES (3, '2022-01-03', 1, '2022-01-04', 2, NULL, 0)");

    // The colour column comes back named colore in lower case, so a caller reading it by name must
    // spell it that way.
    auto st = DBDati::ApriTrendTitolo(QStringLiteral("O'Neil"));
    EXPECT_EQ(colonne(st), (QStringList{"ValoreInizio", "cod_GiornoInizio", "ValoreFine", "cod_GiornoFine", "colore",
                                        "Infinito"}));
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.real(DBDati::TT_ValoreInizio), 10.5);
    EXPECT_EQ(st.date(DBDati::TT_GiornoInizio), QDate(2024, 1, 2));
    EXPECT_EQ(st.real(DBDati::TT_ValoreFine), 12.25);
    EXPECT_EQ(st.date(DBDati::TT_GiornoFine), QDate(2024, 2, 1));
    EXPECT_EQ(st.integer(DBDati::TT_Colore), 255);
    // A true Infinito reads as 1 and false as 0.
    EXPECT_EQ(st.integer(DBDati::TT_Infinito), 1);
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.integer(DBDati::TT_Colore), 15073280);
    EXPECT_EQ(st.integer(DBDati::TT_Infinito), 0);
    ASSERT_TRUE(st.next());
    // A NULL colour stays NULL rather than reading as 0.
    EXPECT_TRUE(st.isNull(DBDati::TT_Colore));
    EXPECT_FALSE(st.next());
}

} // namespace

namespace {

// Takes the statement by value, so callers move theirs in, and returns one named column of every
// row as text.
QStringList leggi(SqlStatement st, const char *colonna)
{
    QStringList l;
    while (st.next())
        l << st.value(QString::fromLatin1(colonna)).toString();
    return l;
}

TEST_F(DBDatiQueryTest, ListsColumnsAndOrder)
{
    // With no rows, the highest codes are NULL, not 0.
    EXPECT_TRUE(DBDati::LeggiMassimoCodTitolo().isNull());
    EXPECT_TRUE(DBDati::LeggiMassimoCodGiorno().isNull());
    titolo(2, QStringLiteral("beta"), QStringLiteral("B"));
    titolo(1, QStringLiteral("Alfa"), QStringLiteral("A"));
    titolo(3, QStringLiteral("Senza prezzi"), QStringLiteral("C"));
    prezzo(2, QDate(2024, 1, 5), 1, 1, 1, 1, 1);
    prezzo(2, QDate(2024, 1, 2), 1, 1, 1, 1, 1);
    prezzo(1, QDate(2024, 1, 3), 1, 1, 1, 1, 1);
    EXPECT_EQ(DBDati::LeggiMassimoCodTitolo().toInt(), 3);
    // Days are numbered in the order they are first written, not by date: 2024-01-05 is 1,
    // 2024-01-02 is 2 and 2024-01-03 is 3. Three days therefore give a highest code of 3.
    EXPECT_EQ(DBDati::LeggiMassimoCodGiorno().toInt(), 3);
    EXPECT_EQ(DBDati::LeggiCodGiorno(QDate(2024, 1, 3)).toInt(), 3);
    EXPECT_TRUE(DBDati::LeggiCodGiorno(QDate(2024, 1, 4)).isNull());
    // Security 2 has a price on day 1 (2024-01-05). Security 1 has none on that day, so its
    // opening is NULL.
    EXPECT_EQ(DBDati::LeggiAperturaGiorno(2, 1).toDouble(), 1.0);
    EXPECT_TRUE(DBDati::LeggiAperturaGiorno(1, 1).isNull());
    // The code was written as C and the lookup matches c without regard to case.
    EXPECT_EQ(DBDati::LeggiCodTitoloPerCodice(QStringLiteral("c")).toInt(), 3);
    EXPECT_EQ(DBDati::LeggiNomeTitolo(1).toString(), "Alfa");
    EXPECT_TRUE(DBDati::LeggiNomeTitolo(9).isNull());
    EXPECT_EQ(DBDati::LeggiDescTitolo(2), "beta");
    // Unlike LeggiNomeTitolo, which returns NULL, LeggiDescTitolo throws for a missing security,
    // with the number 3021.
    try {
        DBDati::LeggiDescTitolo(9);
        ADD_FAILURE();
    } catch (const DbError &e) {
        EXPECT_EQ(e.numero(), 3021);
    }

    auto elenco = DBDati::ApriElencoTitoli();
    EXPECT_EQ(colonne(elenco), (QStringList{"desc_Titolo", "desc_yahoo", "Nome_Gruppo_Titolo", "Nome_Gruppo_Titolo_2",
                                            "Nome_Gruppo_Titolo_3", "Nome_Gruppo_Titolo_4", "cod_titolo"}));
    // Sorted by name without regard to case, since byte order would put Senza prezzi before beta.
    // A security without prices is still listed.
    EXPECT_EQ(leggi(std::move(elenco), "desc_Titolo"), (QStringList{"Alfa", "beta", "Senza prezzi"}));

    auto stat = DBDati::ApriStatisticheTitoli();
    EXPECT_EQ(colonne(stat), (QStringList{"cod_titolo", "cod_yahoo", "desc_yahoo", "Nome_Gruppo_Titolo",
                                          "Nome_Gruppo_Titolo_2", "Nome_Gruppo_Titolo_3", "Nome_Gruppo_Titolo_4",
                                          "MinData", "MaxData", "QtaDati"}));
    // One line per security with prices: Alfa with one day, then beta, from 2024-01-02 to
    // 2024-01-05 over two days.
    ASSERT_TRUE(stat.next());
    EXPECT_EQ(stat.value(QStringLiteral("desc_yahoo")).toString(), "Alfa");
    ASSERT_TRUE(stat.next());
    EXPECT_EQ(stat.date(stat.columnIndex(QStringLiteral("MinData"))), QDate(2024, 1, 2));
    EXPECT_EQ(stat.date(stat.columnIndex(QStringLiteral("MaxData"))), QDate(2024, 1, 5));
    EXPECT_EQ(stat.value(QStringLiteral("QtaDati")).toInt(), 2);
    EXPECT_FALSE(stat.next()); // no price rows, no line

    // Parameters are written in the order 2, 0, 1, and ApriDatiTS returns them by ordine.
    for (int ordine : {2, 0, 1}) {
        auto p = BancaDati().prepare(QStringLiteral(
            "INSERT INTO Titolo_TS_Parameters (cod_titolo, tipo_ts, nomeparametro, valoreparametro, ordine) "
            "VALUES (2, 1, ?1, ?2, ?3)"));
        p.bind(1, QStringLiteral("n%1").arg(ordine)).bind(2, QStringLiteral("v%1").arg(ordine)).bind(3, ordine).run();
    }
    auto ts = DBDati::ApriDatiTS(2, 1);
    QStringList righe;
    while (ts.next())
        righe << ts.text(0) + QLatin1Char('=') + ts.text(1);
    EXPECT_EQ(righe, (QStringList{"n0=v0", "n1=v1", "n2=v2"}));
    // Only security 2 has type-1 parameters, and no security has type 2.
    auto conTS = DBDati::ApriTitoliConTS(1);
    EXPECT_EQ(colonne(conTS), (QStringList{"desc_Titolo", "Tipo_TS"}));
    EXPECT_EQ(leggi(std::move(conTS), "desc_Titolo"), QStringList{"beta"});
    EXPECT_FALSE(DBDati::ApriTitoliConTS(2).next());
}

// The statistics read a security's first and last days by their numbers
// while the numbers follow the dates, and by the dates once an older day
// came after a newer one; both give the same lines.
TEST_F(DBDatiQueryTest, StatisticsWithDaysNumberedInAndOutOfDateOrder)
{
    titolo(1, QStringLiteral("Zeta"), QStringLiteral("Z"));
    titolo(2, QStringLiteral("Alfa"), QStringLiteral("A"));
    titolo(3, QStringLiteral("Senza prezzi"), QStringLiteral("C"));
    // One text per statistics line: name, first day, last day and count of days.
    auto righe = [] {
        QStringList l;
        auto st = DBDati::ApriStatisticheTitoli();
        while (st.next())
            l << QStringLiteral("%1 %2 %3 %4")
                     .arg(st.value(QStringLiteral("desc_yahoo")).toString(),
                          st.date(st.columnIndex(QStringLiteral("MinData"))).toString(Qt::ISODate),
                          st.date(st.columnIndex(QStringLiteral("MaxData"))).toString(Qt::ISODate),
                          st.value(QStringLiteral("QtaDati")).toString());
        return l;
    };
    // Days 10 to 14 go to Alfa (code 2) on even dates and to Zeta (code 1) on odd ones, numbered 1
    // to 5 in that order. Zeta also gets the 12th, a day already numbered 3.
    for (int d = 10; d <= 14; ++d)
        prezzo(d % 2 ? 1 : 2, QDate(2024, 1, d), 1, 1, 1, 1, 1);
    prezzo(1, QDate(2024, 1, 12), 1, 1, 1, 1, 1);
    // Lines sort by name, Alfa before Zeta even though Zeta has the lower code. Each has three
    // days.
    EXPECT_EQ(righe(), (QStringList{"Alfa 2024-01-10 2024-01-14 3", "Zeta 2024-01-11 2024-01-13 3"}));
    // An older day, numbered after the others, for one security only.
    prezzo(1, QDate(2024, 1, 2), 1, 1, 1, 1, 1);
    // 2024-01-02 gets day number 6, the highest, yet it becomes Zeta's first day and raises its
    // count to 4. Alfa's line is unchanged.
    EXPECT_EQ(righe(), (QStringList{"Alfa 2024-01-10 2024-01-14 3", "Zeta 2024-01-02 2024-01-13 4"}));
}

// The same name with an apostrophe, blanks around it where the caller may
// pass them, through every procedure that takes a name.
TEST_F(DBDatiQueryTest, NamesWithApostrophes)
{
    const QString nome = QStringLiteral("Banca d'Italia");
    const QString gruppo = QStringLiteral("Gruppo dell'anno");
    const QString mercato = QStringLiteral("Mercato d'oro");
    const QString profilo = QStringLiteral("Profilo 'x'");
    // The market is added with a leading blank and later named without it, and ApriMercati returns
    // it without the blank.
    DBDati::AggiungiGruppoMercato(QLatin1Char(' ') + mercato);
    titolo(1, nome, QStringLiteral("D'I"));
    // Puts the market in the first two group slots of security 1 and leaves the other two empty.
    DBDati::ImpostaMercatiTitolo(mercato, mercato, QString(), QString(), 1);
    prezzo(1, QDate(2024, 1, 2), 1, 1, 1, 1, 1);
    DBDati::SalvaImpostazioneGrafico(1, {{QStringLiteral("NOTA"), QStringLiteral("l'ultima")}});
    DBDati::SalvaTrendTitolo(nome, 1, {{QDate(2024, 1, 2), 1, QDate(2024, 1, 2), 1, 0, false}});
    // -1 is the code these writers return when the write is done.
    ASSERT_EQ(DBDati::AggiungiGruppoUtente(gruppo), -1);
    // The trailing blank on the group name does not stop the group from being found.
    ASSERT_TRUE(DBDati::AggiungiTitoloGruppoUtente(gruppo + QLatin1Char(' '), 1));
    ASSERT_EQ(DBDati::AggiungiProfilo(profilo, QStringLiteral("Meta'stock")), -1);
    ASSERT_EQ(DBDati::AssociaTicker(QStringLiteral("D'I"), profilo, 1), -1);

    EXPECT_TRUE(DBDati::ApriDatiTitolo(nome).next());
    EXPECT_TRUE(DBDati::ApriTrendTitolo(nome).next());
    EXPECT_EQ(leggi(DBDati::ApriImpostazioneGrafico(nome), "Valore"), QStringList{"l'ultima"});
    EXPECT_EQ(leggi(DBDati::ApriTitoliMercato(mercato), "desc_Titolo"), QStringList{nome});
    EXPECT_EQ(leggi(DBDati::ApriMercati(), "Nome_Gruppo_Titolo"), QStringList{mercato});
    EXPECT_EQ(leggi(DBDati::ApriTitoliGruppoUtente(gruppo), "desc_titolo"), QStringList{nome});
    EXPECT_EQ(leggi(DBDati::ApriGruppiUtente(), "nome_Gruppo_Utente"), QStringList{gruppo});
    EXPECT_EQ(leggi(DBDati::ApriProfili(QStringLiteral("Meta'stock")), "Nome_Profilo"), QStringList{profilo});
    EXPECT_EQ(leggi(DBDati::ApriTitoloPerCodice(QStringLiteral("D'I")), "desc_titolo"), QStringList{nome});
    EXPECT_EQ(leggi(DBDati::ApriTitolo(1), "nome_gruppo_titolo_2"), QStringList{mercato});
    // A leading blank before the name is ignored by the lookup.
    EXPECT_EQ(DBDati::LeggiCodTitoloPerNome(QLatin1Char(' ') + nome).toInt(), 1);
    EXPECT_EQ(DBDati::TrovaTitoloTicker(QStringLiteral("D'I"), profilo), 1);
    // The new name comes first and the old second. The member follows the group to its new name.
    EXPECT_EQ(DBDati::RinominaGruppoUtente(QStringLiteral("Nuovo 'g'"), gruppo), -1);
    EXPECT_EQ(leggi(DBDati::ApriTitoliGruppoUtente(QStringLiteral("Nuovo 'g'")), "desc_titolo"), QStringList{nome});
    EXPECT_EQ(DBDati::DisassociaTicker(QStringLiteral("D'I"), profilo), -1);
    // With the link removed, the lookup gives -1, its value for no security.
    EXPECT_EQ(DBDati::TrovaTitoloTicker(QStringLiteral("D'I"), profilo), -1);
    EXPECT_EQ(DBDati::EliminaProfilo(profilo, QStringLiteral("Meta'stock")), -1);
    EXPECT_FALSE(DBDati::ApriProfili(QStringLiteral("Meta'stock")).next());
}

TEST_F(DBDatiQueryTest, ChartSavesReplaceAllOrNothing)
{
    titolo(1, QStringLiteral("T"));
    // Settings come back in the order given, and a type may appear more than once.
    DBDati::SalvaImpostazioneGrafico(1, {{"INDICATORE", "START"}, {"NOME", "VOLUME"}, {"INDICATORE", "END"}});
    DBDati::SalvaTrendTitolo(QStringLiteral("T"), 1, {{QDate(2024, 1, 2), 1, QDate(2024, 1, 3), 2, 0, false}});
    EXPECT_EQ(leggi(DBDati::ApriImpostazioneGrafico(QStringLiteral("T")), "Tipo_Valore"),
              (QStringList{"INDICATORE", "NOME", "INDICATORE"}));

    // A row that cannot be written undoes the whole save.
    esegui("CREATE TRIGGER no_impostazioni BEFORE INSERT ON ImpostazioneGraficoTitolo WHEN NEW.valore = 'MALE' "
           "BEGIN SELECT RAISE(ABORT, 'no'); END");
    esegui("CREATE TRIGGER no_trend BEFORE INSERT ON Trend WHEN NEW.ValoreFine = 99 BEGIN SELECT RAISE(ABORT, 'no'); END");
    // In each failing save the rejected row comes second, after a row the triggers let through.
    // The old rows still read back afterwards, so the clearing and the first row were undone along
    // with it.
    EXPECT_THROW(DBDati::SalvaImpostazioneGrafico(1, {{"TIPO_VISUALIZZAZIONE", "1"}, {"X", "MALE"}}), DbError);
    EXPECT_THROW(DBDati::SalvaTrendTitolo(QStringLiteral("T"), 1,
                                          {{QDate(2024, 1, 2), 5, QDate(2024, 1, 3), 6, 0, false},
                                           {QDate(2024, 1, 2), 5, QDate(2024, 1, 3), 99, 0, false}}),
                 DbError);
    EXPECT_EQ(leggi(DBDati::ApriImpostazioneGrafico(QStringLiteral("T")), "Valore"), (QStringList{"START", "VOLUME", "END"}));
    EXPECT_EQ(leggi(DBDati::ApriTrendTitolo(QStringLiteral("T")), "ValoreFine"), QStringList{"2"});

    // An empty save clears the rows.
    DBDati::SalvaImpostazioneGrafico(1, {});
    DBDati::SalvaTrendTitolo(QStringLiteral("T"), 1, {});
    EXPECT_FALSE(DBDati::ApriImpostazioneGrafico(QStringLiteral("T")).next());
    EXPECT_FALSE(DBDati::ApriTrendTitolo(QStringLiteral("T")).next());
}

// A read the archive refuses is no "no row": a caller would take a free code,
// or a missing security, from it. Another program holds the archive here.
TEST_F(DBDatiQueryTest, SingleValuesPassAnArchiveErrorOnAndGiveNullOnlyForNoRow)
{
    titolo(1, QStringLiteral("Alfa"));
    prezzo(1, QDate(2024, 1, 2), 1, 1, 1, 1, 1);
    // Each reader is asked for something absent, except the two highest-code readers, which find
    // code 1.
    const std::pair<const char *, std::function<QVariant()>> letture[] = {
        {"LeggiCodGiorno", [] { return DBDati::LeggiCodGiorno(QDate(2030, 1, 2)); }},
        {"LeggiAperturaGiorno", [] { return DBDati::LeggiAperturaGiorno(1, 99); }},
        {"LeggiCodTitoloPerNome", [] { return DBDati::LeggiCodTitoloPerNome(QStringLiteral("Beta")); }},
        {"LeggiCodTitoloPerCodice", [] { return DBDati::LeggiCodTitoloPerCodice(QStringLiteral("BETA")); }},
        {"LeggiNomeTitolo", [] { return DBDati::LeggiNomeTitolo(2); }},
        {"LeggiGruppoTitolo", [] { return DBDati::LeggiGruppoTitolo(2, 1); }},
        {"LeggiMassimoCodTitolo", [] { return DBDati::LeggiMassimoCodTitolo(); }},
        {"LeggiMassimoCodGiorno", [] { return DBDati::LeggiMassimoCodGiorno(); }},
    };
    // With the archive free, a missing row is NULL and a present one is read.
    for (const auto &[nome, leggi] : letture)
        if (QByteArray(nome).startsWith("LeggiMassimo"))
            EXPECT_EQ(leggi().toInt(), 1) << nome;
        else
            EXPECT_TRUE(leggi().isNull()) << nome;

    // bloccaDaAltri leaves altro holding the archive until the ROLLBACK below.
    SqlConnection altro;
    bloccaDaAltri(altro);
    // Here leggi is the bound reader, which hides the helper of the same name.
    for (const auto &[nome, leggi] : letture) {
        try {
            const QVariant v = leggi();
            ADD_FAILURE() << nome << " read " << v.toString().toStdString() << " from a locked archive";
        } catch (const DbError &e) {
            // The low eight bits of an extended SQLite result code are its primary code, so any
            // busy variant passes.
            EXPECT_EQ(e.numero() & 0xff, SQLITE_BUSY) << nome;
        }
    }
    // Whether the security is still there is not known: nothing is said of it.
    EXPECT_THROW(TitoloAttuale::Controlla(1, QStringLiteral("Alfa")), DbError);
    EXPECT_TRUE(messaggi.messaggi.empty());
    altro.exec(QStringLiteral("ROLLBACK"));
    // Once the other connection rolls back, the same check finds the security.
    EXPECT_TRUE(TitoloAttuale::Controlla(1, QStringLiteral("Alfa")));
}

} // namespace
