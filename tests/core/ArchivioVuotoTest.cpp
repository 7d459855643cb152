/*
 * Tests that CreaArchivioVuoto builds an empty archive in a temporary folder, at version 1.3 by
 * default or at 1.2, and that DBDati can then open it. The fixture makes and opens the archive
 * through apri and closes the shared connection after each test. Writes go through accetta, which
 * turns a DbError from the shared BancaDati connection into false, so each schema rule reads as
 * accepted or refused. Further tests check what creation refuses: an existing file, an unknown
 * version, and a journal that a file layer claims to delete but leaves behind.
 */
#include "TestSupport.h"
#include "core/ArchivioVuoto.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include <QFile>
#include <sqlite3.h>
#include <gtest/gtest.h>

namespace {
class ArchivioVuoto : public ::testing::Test {
protected:
    void TearDown() override { DBDati::ChiudiBancaDati(); }
    void apri(const QString &versione = QStringLiteral("1.3"))
    {
        // The archive must exist before ApriBancaDati. A second creation in the same folder
        // throws, so apri is called at most once per test.
        CreaArchivioVuoto(dir.path(), versione);
        DBDati::ApriBancaDati(dir.path());
        // Inside a void helper, ASSERT only returns from apri, not from the calling test.
        ASSERT_TRUE(BancaDati().isOpen());
    }
    // Runs a write and tells whether the archive accepted it.
    static bool accetta(const char *sql)
    {
        try {
            BancaDati().exec(QString::fromLatin1(sql));
            return true;
        } catch (const DbError &) {
            // Only DbError is caught, so any other exception still escapes and fails the test.
            return false;
        }
    }
    CartellaTemporanea dir;
};
} // namespace

TEST_F(ArchivioVuoto, HasTheTablesOfItsVersion)
{
    const QStringList tabelle{"Titolo", "Giorno", "Chiusura", "Trend", "ImpostazioneGraficoTitolo", "Split",
                              "Gruppo_Titolo", "Gruppo_Utente", "Titolo_Gruppo_Utente", "Profilo_Importazione",
                              "Profilo_Importazione_Ticker_Titolo", "Trading_Periodo", "Trading_Operazione",
                              "Titolo_TS_Parameters", "Versione"};
    apri();
    for (const QString &t : tabelle)
        EXPECT_TRUE(BancaDati().tableExists(t)) << qPrintable(t);
    // The trades read as one table.
    EXPECT_TRUE(accetta("SELECT cod_titolo, tipo_ts, giorni_ts, data_acq, valore_acq, data_ven, valore_ven, commento "
                        "FROM Trading_Result"));
    EXPECT_EQ(DBDati::LeggiVersioneBancaDati(), "1.3");
    // nome_gruppo_titolo_4 exists only at 1.3; the 1.2 test shows the extra group columns are
    // missing there.
    EXPECT_TRUE(accetta("SELECT nome_gruppo_titolo_4 FROM Titolo"));
}

TEST_F(ArchivioVuoto, Version12LacksSplitAndTheExtraGroups)
{
    apri(QStringLiteral("1.2"));
    EXPECT_FALSE(BancaDati().tableExists(QStringLiteral("Split")));
    // The SELECT fails because the column does not exist at 1.2, not because the table is empty.
    EXPECT_FALSE(accetta("SELECT nome_gruppo_titolo_2 FROM Titolo"));
    EXPECT_EQ(DBDati::LeggiVersioneBancaDati(), "1.2");
}

TEST_F(ArchivioVuoto, RefusesToOverwriteAnExistingArchive)
{
    // Either file alone blocks creation. Each one gets a fresh folder, so the other file is
    // absent.
    for (const char *esistente : {"veldati.mdb", "Velarix.MDW"}) {
        CartellaTemporanea d;
        d.scrivi(QString::fromLatin1(esistente), "keep me");
        EXPECT_THROW(CreaArchivioVuoto(d.path()), DbError) << esistente;
        QFile f(d.file(QString::fromLatin1(esistente)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The unchanged bytes show that the refusal came before anything was written.
        EXPECT_EQ(f.readAll(), "keep me");
    }
    CreaArchivioVuoto(dir.path());
    // A folder that the function itself filled is refused on a second call.
    EXPECT_THROW(CreaArchivioVuoto(dir.path()), DbError);
}

TEST_F(ArchivioVuoto, RefusesAnUnknownVersionAndLeavesNoFile)
{
    EXPECT_THROW(CreaArchivioVuoto(dir.path(), QStringLiteral("2.0")), DbError);
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("veldati.mdb"))));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("Velarix.MDW"))));
}

namespace {
// The default file layer, save that a journal it is asked to delete stays:
// a disk or share that reports a removal it did not do.
sqlite3_vfs *vero = nullptr;
// Stands in for xDelete. It reports success for any name ending in "-journal" without removing it,
// and forwards every other name to the default layer.
int nonCancella(sqlite3_vfs *, const char *nome, int sincronizza)
{
    if (QByteArray(nome).endsWith("-journal"))
        return SQLITE_OK;
    return vero->xDelete(vero, nome, sincronizza);
}
} // namespace

TEST_F(ArchivioVuoto, AJournalLeftAtTheCloseFailsTheCreationAndLeavesNoFile)
{
    // Saved so that nonCancella can forward to the real layer; finto copies every other entry of
    // it.
    vero = sqlite3_vfs_find(nullptr);
    sqlite3_vfs finto = *vero;
    finto.zName = "velarix-journal-che-resta";
    finto.xDelete = nonCancella;
    // Registered as the default layer, so the creation below uses it without being told to.
    ASSERT_EQ(sqlite3_vfs_register(&finto, 1), SQLITE_OK);
    QString errore;
    try {
        CreaArchivioVuoto(dir.path());
    } catch (const DbError &e) {
        errore = e.descrizione();
    }
    // Unregistered before the checks, because finto lives on this stack frame and the final apri
    // must use the real layer.
    sqlite3_vfs_unregister(&finto);
    EXPECT_TRUE(errore.contains(QStringLiteral("veldati.mdb-journal"))) << errore.toStdString();
    for (const char *f : {"veldati.mdb", "veldati.mdb-journal", "Velarix.MDW"})
        EXPECT_FALSE(QFile::exists(dir.file(QString::fromLatin1(f)))) << f;
    // The next try, on a sound disk, makes the archive.
    apri();
}

TEST_F(ArchivioVuoto, ConstraintsOfTheSchema)
{
    apri();
    ASSERT_TRUE(accetta("INSERT INTO Gruppo_Titolo VALUES ('Azioni')"));
    // 'AZIONI' matches the group 'Azioni' ignoring case, so the row is accepted.
    ASSERT_TRUE(accetta("INSERT INTO Titolo (cod_titolo, desc_titolo, nome_gruppo_titolo) VALUES (1, 'Alfa', 'AZIONI')"));
    ASSERT_TRUE(accetta("INSERT INTO Giorno VALUES (1, '2024-01-05')"));
    ASSERT_TRUE(accetta("INSERT INTO Gruppo_Utente VALUES ('Mio')"));
    ASSERT_TRUE(accetta("INSERT INTO Titolo_Gruppo_Utente VALUES ('Mio', 1)"));
    ASSERT_TRUE(accetta("INSERT INTO Profilo_Importazione VALUES ('P', 'Metastock')"));
    ASSERT_TRUE(accetta("INSERT INTO Profilo_Importazione_Ticker_Titolo VALUES ('P', 'ALF', 1)"));

    struct Caso { const char *sql; bool accettato; };
    const Caso casi[] = {
        {"INSERT INTO Titolo (cod_titolo, desc_titolo) VALUES (32767, 'Max')", true},
        {"INSERT INTO Titolo (cod_titolo, desc_titolo) VALUES (32768, 'Oltre')", false},
        {"INSERT INTO Titolo (cod_titolo, desc_titolo) VALUES (2, 'alfa')", false},       // names ignore case
        {"INSERT INTO Titolo (cod_titolo, nome_gruppo_titolo_2) VALUES (3, 'Nessuno')", false},
        {"INSERT INTO Gruppo_Titolo VALUES ('0123456789012345678901234567890')", false},  // 31 characters
        {"INSERT INTO Giorno VALUES (2, '05/01/2024')", false},
        {"INSERT INTO Giorno VALUES (3, '2024-01-05')", false},                          // one row per date
        {"INSERT INTO Chiusura VALUES (1, 1, 1.5, 1.5, 1.5, 1.5, 2147483647)", true},
        {"INSERT INTO Chiusura VALUES (1, 1, 1.5, 1.5, 1.5, 1.5, 0)", false},
        {"INSERT INTO Chiusura VALUES (32767, 1, 1.5, 1.5, 1.5, 1.5, 2147483648)", false},
        {"INSERT INTO Chiusura VALUES (9, 1, 1, 1, 1, 1, 1)", false},                   // no such security
        {"INSERT INTO Trend VALUES (1, '2024-01-05', 1, '2024-01-05', 2, NULL, 2)", false},
        {"INSERT INTO Split VALUES (1, '2024-01-05', 1, 2, 1, NULL)", true},
        {"INSERT INTO Split VALUES (1, '2024-01-05', 1, 3, 1, NULL)", false},
        {"INSERT INTO Profilo_Importazione_Ticker_Titolo VALUES ('p', 'alf', 1)", false},
        {"INSERT INTO Titolo_Gruppo_Utente VALUES ('Altro', 1)", false},
    };
    // Accepted rows stay in the table, so later cases see them. For example, once Chiusura (1, 1)
    // is in, the later row for the same key is refused whatever its volume.
    for (const Caso &c : casi)
        EXPECT_EQ(accetta(c.sql), c.accettato) << c.sql;
}

TEST_F(ArchivioVuoto, CascadesOfGroupsProfilesAndSecurities)
{
    apri();
    for (const char *sql : {"INSERT INTO Titolo (cod_titolo, desc_titolo) VALUES (1, 'Alfa')",
                            "INSERT INTO Gruppo_Utente VALUES ('Mio')",
                            "INSERT INTO Titolo_Gruppo_Utente VALUES ('Mio', 1)",
                            "INSERT INTO Profilo_Importazione VALUES ('P', 'Metastock')",
                            "INSERT INTO Profilo_Importazione_Ticker_Titolo VALUES ('P', 'ALF', 1)"})
        ASSERT_TRUE(accetta(sql)) << sql;
    // count(*) always yields one row, so a single next() is enough before reading column 0.
    auto conta = [](const char *sql, const char *valore) {
        auto st = BancaDati().prepare(QString::fromLatin1(sql));
        st.bind(1, QString::fromLatin1(valore));
        st.next();
        return st.integer(0);
    };

    const char *membri = "SELECT count(*) FROM Titolo_Gruppo_Utente WHERE nome_gruppo_utente = ?1";
    const char *legami = "SELECT count(*) FROM Profilo_Importazione_Ticker_Titolo WHERE Nome_profilo = ?1";
    // The child rows are counted under the new names, which shows the renames carried over to
    // memberships and ticker links.
    ASSERT_TRUE(accetta("UPDATE Gruppo_Utente SET nome_Gruppo_Utente = 'Nuovo'"));
    ASSERT_TRUE(accetta("UPDATE Profilo_Importazione SET nome_profilo = 'Q'"));
    EXPECT_EQ(conta(membri, "Nuovo"), 1);
    EXPECT_EQ(conta(legami, "Q"), 1);

    // A deleted security's code is given again: its memberships and links go with it.
    ASSERT_TRUE(accetta("DELETE FROM Titolo WHERE cod_titolo = 1"));
    EXPECT_EQ(conta(membri, "Nuovo"), 0);
    EXPECT_EQ(conta(legami, "Q"), 0);
}
