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
// The archive as the program made it before, with rows and an index of the user's.
void CreaArchivioVecchio(const QString &cartella, const char *ostacolo = nullptr)
{
    CreaArchivioVuoto(cartella);
    DBDati::ApriBancaDati(cartella);
    BancaDati().exec(QStringLiteral(
        "DROP TRIGGER Giorno_statistica; DROP TABLE Statistica_Titolo;"
        "DROP TABLE Chiusura;"
        "CREATE TABLE Chiusura ("
        " cod_titolo INTEGER NOT NULL CHECK (cod_titolo BETWEEN -32768 AND 32767) REFERENCES Titolo (cod_titolo),"
        " cod_giorno INTEGER NOT NULL CHECK (cod_giorno BETWEEN -32768 AND 32767) REFERENCES Giorno (cod_giorno),"
        " Apertura REAL, Chiusura REAL, Min REAL, Max REAL,"
        " QtaScambiate INTEGER CHECK (QtaScambiate BETWEEN -2147483648 AND 2147483647),"
        " PRIMARY KEY (cod_titolo, cod_giorno));"
        "CREATE INDEX Chiusura_cod_giorno ON Chiusura (cod_giorno);"
        "CREATE INDEX Chiusura_dell_utente ON Chiusura (Chiusura);"
        "INSERT INTO Titolo (cod_titolo, cod_yahoo, desc_titolo) VALUES (1, 'A', 'Alfa'), (2, 'B', 'Beta');"
        "INSERT INTO Giorno (cod_giorno, Data) VALUES (1, '2004-01-05'), (2, '2004-01-02'), (3, '2004-01-06');"
        "INSERT INTO Chiusura VALUES (2, 3, 1.5, 1.25, 1, 2, 100), (1, 2, NULL, 7.0625, NULL, NULL, NULL),"
        " (1, 1, 3, 3.5, 2.75, 4, 2147483647), (2, 1, 0.0001, 0.0002, 0, 0.0003, 0)"));
    if (ostacolo)
        BancaDati().exec(QString::fromLatin1(ostacolo));
    DBDati::ChiudiBancaDati();
}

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
    CreaArchivioVecchio(dir.path(), "CREATE TABLE Chiusura_vecchia (x INTEGER)");
    DBDati::ApriBancaDati(dir.path());
    const QString righePrima = righe(), strutturaPrima = struttura();
    DBDati::ChiudiBancaDati();

    MessaggiRegistrati m;
    EXPECT_FALSE(Globale::VerificaBancaDati(dir.path()));
    ASSERT_EQ(m.messaggi.size(), 1u);
    EXPECT_EQ(m.messaggi[0].icona, Messaggi::Icona::Errore);
    EXPECT_TRUE(m.messaggi[0].testo.contains(QLatin1String("Chiusura_vecchia"))) << qPrintable(m.messaggi[0].testo);

    DBDati::ApriBancaDati(dir.path());
    EXPECT_EQ(righe(), righePrima);
    EXPECT_EQ(struttura(), strutturaPrima);
    DBDati::ChiudiBancaDati();
}
