// The daily rows of an archive of the former layout (a table with row numbers
// and an index on cod_giorno) move to the current one at start-up.
#include "TestSupport.h"
#include "core/ArchivioVuoto.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include "core/SchemaArchivio.h"
#include "core/VersioneBancaDati.h"
#include <gtest/gtest.h>

namespace {
// The archive as the program made it before, with rows and an index of the
// user's; with the statistics, as a later build kept them on the former rows.
void CreaArchivioVecchio(const QString &cartella, const char *ostacolo = nullptr, bool conStatistica = false)
{
    CreaArchivioVuoto(cartella);
    DBDati::ApriBancaDati(cartella);
    QStringList triggerChiusura;
    if (conStatistica) {
        auto st = BancaDati().prepare(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'Chiusura'"));
        while (st.next())
            triggerChiusura << st.text(0);
    } else {
        BancaDati().exec(QStringLiteral("DROP TRIGGER Giorno_statistica; DROP TABLE Statistica_Titolo;"));
    }
    BancaDati().exec(QStringLiteral(
        "DROP TABLE Chiusura;"
        "CREATE TABLE Chiusura ("
        " cod_titolo INTEGER NOT NULL CHECK (cod_titolo BETWEEN -32768 AND 32767) REFERENCES Titolo (cod_titolo),"
        " cod_giorno INTEGER NOT NULL CHECK (cod_giorno BETWEEN -32768 AND 32767) REFERENCES Giorno (cod_giorno),"
        " Apertura REAL, Chiusura REAL, Min REAL, Max REAL,"
        " QtaScambiate INTEGER CHECK (QtaScambiate BETWEEN -2147483648 AND 2147483647),"
        " PRIMARY KEY (cod_titolo, cod_giorno));"
        "CREATE INDEX Chiusura_cod_giorno ON Chiusura (cod_giorno);"
        "CREATE INDEX Chiusura_dell_utente ON Chiusura (Chiusura);"));
    for (const QString &sql : triggerChiusura)
        BancaDati().exec(sql);
    BancaDati().exec(QStringLiteral(
        "INSERT INTO Titolo (cod_titolo, cod_yahoo, desc_titolo) VALUES (1, 'A', 'Alfa'), (2, 'B', 'Beta');"
        "INSERT INTO Giorno (cod_giorno, Data) VALUES (1, '2004-01-05'), (2, '2004-01-02'), (3, '2004-01-06');"
        "INSERT INTO Chiusura VALUES (2, 3, 1.5, 1.25, 1, 2, 100), (1, 2, NULL, 7.0625, NULL, NULL, NULL),"
        " (1, 1, 3, 3.5, 2.75, 4, 2147483647), (2, 1, 0.0001, 0.0002, 0, 0.0003, 0)"));
    if (ostacolo)
        BancaDati().exec(QString::fromLatin1(ostacolo));
    DBDati::ChiudiBancaDati();
}

std::string testo(const char *sql)
{
    auto st = BancaDati().prepare(QString::fromLatin1(sql));
    return st.next() ? st.text(0).toStdString() : std::string();
}

// Each security's rows and ends, as kept and as counted again from the rows.
const char *const statistica =
    "SELECT group_concat(cod_titolo || ' ' || QtaDati || ' ' || MinData || ' ' || MaxData, ', ')"
    " FROM (SELECT * FROM Statistica_Titolo ORDER BY cod_titolo)";
const char *const ricontata =
    "SELECT group_concat(cod_titolo || ' ' || n || ' ' || minimo || ' ' || massimo, ', ') FROM"
    " (SELECT c.cod_titolo, count(*) AS n, min(g.Data) AS minimo, max(g.Data) AS massimo"
    " FROM Chiusura c JOIN Giorno g ON g.cod_giorno = c.cod_giorno GROUP BY c.cod_titolo ORDER BY c.cod_titolo)";

QString righe()
{
    QString s;
    auto st = BancaDati().prepare(QStringLiteral("SELECT * FROM Chiusura ORDER BY cod_titolo, cod_giorno"));
    while (st.next()) {
        for (int c = 0; c < st.columnCount(); ++c)
            s += st.value(c).toString() + (st.isNull(c) ? QStringLiteral("null") : QString()) + u' ';
        s += u'\n';
    }
    return s;
}

QString struttura()
{
    QString s;
    auto st = BancaDati().prepare(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name"));
    while (st.next())
        s += st.text(0) + u' ' + st.text(1) + u' ' + st.text(2) + u' ' + st.text(3) + u'\n';
    return s;
}
} // namespace

TEST(ConvertiChiusura, EveryRowMovesAndAUserIndexStays)
{
    CartellaTemporanea dir;
    CreaArchivioVecchio(dir.path());
    DBDati::ApriBancaDati(dir.path());
    const QString prima = righe();
    EXPECT_TRUE(SchemaArchivio::ChiusuraConRowid(BancaDati()));
    DBDati::ChiudiBancaDati();

    MessaggiRegistrati m;
    EXPECT_TRUE(Globale::VerificaBancaDati(dir.path()));
    EXPECT_EQ(m.testi(), QStringList());

    DBDati::ApriBancaDati(dir.path());
    EXPECT_FALSE(SchemaArchivio::ChiusuraConRowid(BancaDati()));
    EXPECT_EQ(righe(), prima);
    {
        // Each security's rows and ends, counted once at the upgrade.
        auto stat = BancaDati().prepare(QStringLiteral(
            "SELECT group_concat(cod_titolo || ' ' || QtaDati || ' ' || MinData || ' ' || MaxData, ', ')"
            " FROM (SELECT * FROM Statistica_Titolo ORDER BY cod_titolo)"));
        ASSERT_TRUE(stat.next());
        EXPECT_EQ(stat.text(0), "1 2 2004-01-02 2004-01-05, 2 2 2004-01-05 2004-01-06");
    }
    // The tables of a new archive, and the index the user made.
    BancaDati().exec(QStringLiteral("DROP INDEX Chiusura_dell_utente"));
    const QString convertita = struttura();
    // The relations hold as before.
    EXPECT_THROW(BancaDati().exec(QStringLiteral("INSERT INTO Chiusura (cod_titolo, cod_giorno) VALUES (3, 1)")),
                 DbError);
    EXPECT_THROW(BancaDati().exec(QStringLiteral("INSERT INTO Chiusura (cod_titolo, cod_giorno) VALUES (1, 1)")),
                 DbError);
    DBDati::ChiudiBancaDati();

    CartellaTemporanea nuovo;
    CreaArchivioVuoto(nuovo.path());
    DBDati::ApriBancaDati(nuovo.path());
    EXPECT_EQ(convertita, struttura());
    DBDati::ChiudiBancaDati();
}

TEST(ConvertiChiusura, AFailureLeavesTheArchiveAsItWasAndEndsTheStart)
{
    CartellaTemporanea dir;
    // A row of a security that is gone: the new table refuses it.
    CreaArchivioVecchio(dir.path(), "PRAGMA foreign_keys = OFF; INSERT INTO Chiusura VALUES (9, 1, 1, 1, 1, 1, 1)");
    DBDati::ApriBancaDati(dir.path());
    const QString righePrima = righe(), strutturaPrima = struttura();
    DBDati::ChiudiBancaDati();

    MessaggiRegistrati m;
    EXPECT_FALSE(Globale::VerificaBancaDati(dir.path()));
    ASSERT_EQ(m.messaggi.size(), 1u);
    EXPECT_EQ(m.messaggi[0].icona, Messaggi::Icona::Errore);
    EXPECT_TRUE(m.messaggi[0].testo.contains(QLatin1String("FOREIGN KEY"))) << qPrintable(m.messaggi[0].testo);

    DBDati::ApriBancaDati(dir.path());
    EXPECT_EQ(righe(), righePrima);
    EXPECT_EQ(struttura(), strutturaPrima);
    DBDati::ChiudiBancaDati();
}

// The rebuilt table takes the old one's place under every name that points
// at it: the triggers on the days and the user's view keep working, and the
// statistics stay right through a change of date.
TEST(ConvertiChiusura, TriggersAndViewsNamingTheRowsFindTheNewTable)
{
    CartellaTemporanea dir;
    CreaArchivioVecchio(dir.path(), "CREATE VIEW Chiusure_utente AS SELECT cod_titolo, Chiusura FROM Chiusura", true);
    DBDati::ApriBancaDati(dir.path());
    ASSERT_EQ(testo(statistica), "1 2 2004-01-02 2004-01-05, 2 2 2004-01-05 2004-01-06");
    DBDati::ChiudiBancaDati();

    MessaggiRegistrati m;
    ASSERT_TRUE(Globale::VerificaBancaDati(dir.path()));
    EXPECT_EQ(m.testi(), QStringList());

    DBDati::ApriBancaDati(dir.path());
    EXPECT_FALSE(SchemaArchivio::ChiusuraConRowid(BancaDati()));
    // The last day of security 2 becomes the first of both; then a row in, a row out.
    EXPECT_NO_THROW(BancaDati().exec(QStringLiteral("UPDATE Giorno SET Data = '2003-12-31' WHERE cod_giorno = 3")));
    EXPECT_NO_THROW(BancaDati().exec(QStringLiteral(
        "INSERT INTO Chiusura (cod_titolo, cod_giorno) VALUES (1, 3); DELETE FROM Chiusura WHERE cod_titolo = 2"
        " AND cod_giorno = 1")));
    EXPECT_EQ(testo(statistica), "1 3 2003-12-31 2004-01-05, 2 1 2003-12-31 2003-12-31");
    EXPECT_EQ(testo(statistica), testo(ricontata));
    EXPECT_EQ(testo("SELECT group_concat(Chiusura, ' ') FROM (SELECT Chiusura FROM Chiusure_utente"
                    " ORDER BY Chiusura)"), "1.25 3.5 7.0625");

    // Nothing else differs from a new archive.
    BancaDati().exec(QStringLiteral("DROP VIEW Chiusure_utente; DROP INDEX Chiusura_dell_utente"));
    const std::string convertita = struttura().toStdString();
    DBDati::ChiudiBancaDati();
    CartellaTemporanea nuovo;
    CreaArchivioVuoto(nuovo.path());
    DBDati::ApriBancaDati(nuovo.path());
    EXPECT_EQ(convertita, struttura().toStdString());
    DBDati::ChiudiBancaDati();
}
