/*
 * Tests Converti_v12_v13::ConvertiBancaDati on a 1.2 archive. SetUp makes it in a temporary folder
 * with group 'Azioni' and security 1. struttura lists each schema object's name and SQL plus the
 * version. This lets a converted archive be compared with a new 1.3 one, and an archive before and
 * after a failed conversion be compared with itself. MessaggiRegistrati records the messages the
 * conversion shows, for checks on their text, icon and title.
 */
#include "TestSupport.h"
#include "core/ArchivioVuoto.h"
#include "core/BancaDati.h"
#include "core/Converti_v12_v13.h"
#include "core/DBDati.h"
#include <gtest/gtest.h>

namespace {
class Converti : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreaArchivioVuoto(dir.path(), QStringLiteral("1.2"));
        DBDati::ApriBancaDati(dir.path());
        ASSERT_TRUE(BancaDati().isOpen());
        BancaDati().exec(QStringLiteral("INSERT INTO Gruppo_Titolo VALUES ('Azioni');"
                                        "INSERT INTO Titolo (cod_titolo, desc_titolo, nome_gruppo_titolo)"
                                        " VALUES (1, 'Alfa', 'Azioni')"));
    }
    void TearDown() override { DBDati::ChiudiBancaDati(); }
    // The archive's structure and version, to compare before and after.
    static QString struttura()
    {
        QString s;
        auto st = BancaDati().prepare(QStringLiteral("SELECT name, sql FROM sqlite_master ORDER BY name"));
        while (st.next())
            s += st.text(0) + QLatin1Char(':') + st.text(1) + QLatin1Char('\n');
        // The version is appended so that a change of version alone makes the strings differ.
        return s + DBDati::LeggiVersioneBancaDati();
    }
    CartellaTemporanea dir;
    MessaggiRegistrati messaggi;
};
} // namespace

TEST_F(Converti, UpgradesToTheSchemaOfANewArchive)
{
    ASSERT_TRUE(Converti_v12_v13::ConvertiBancaDati(BancaDati()));
    EXPECT_EQ(messaggi.testi(), QStringList{"Conversione Terminata Correttamente"});
    EXPECT_EQ(messaggi.messaggi.at(0).icona, Messaggi::Icona::Informazione);
    EXPECT_EQ(DBDati::LeggiVersioneBancaDati(), "1.3");

    // The new column and the Split table must accept data after conversion, not merely exist.
    BancaDati().exec(QStringLiteral("UPDATE Titolo SET nome_gruppo_titolo_4 = 'Azioni';"
                                    "INSERT INTO Split VALUES (1, '2024-01-05', 1, 2, 1, NULL)"));
    // nome_gruppo_titolo_2 must name an existing group, and 'Nessuno' is not one.
    EXPECT_THROW(BancaDati().exec(QStringLiteral("UPDATE Titolo SET nome_gruppo_titolo_2 = 'Nessuno'")), DbError);

    // Same tables and columns as an archive made at 1.3.
    const QString convertito = struttura();
    DBDati::ChiudiBancaDati();
    CartellaTemporanea nuovo;
    CreaArchivioVuoto(nuovo.path());
    DBDati::ApriBancaDati(nuovo.path());
    EXPECT_EQ(convertito, struttura());
}

TEST_F(Converti, AFailureLeavesTheArchiveAsItWas)
{
    struct Caso { const char *ostacolo; const char *errore; };
    // Each obstacle blocks a different step: a column or table the conversion would add, or the
    // table holding the version row.
    const Caso casi[] = {
        {"ALTER TABLE Titolo ADD COLUMN nome_gruppo_titolo_3 TEXT", "nome_gruppo_titolo_3"},  // first step
        {"CREATE TABLE Split (x INTEGER)", "Split"},                                          // midway
        {"DROP TABLE Versione", "Versione"},                                                  // version row
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.ostacolo);
        CartellaTemporanea d;
        CreaArchivioVuoto(d.path(), QStringLiteral("1.2"));
        DBDati::ApriBancaDati(d.path());
        BancaDati().exec(QString::fromLatin1(c.ostacolo));
        const QString prima = struttura();
        // Cleared so that only this case's message is counted.
        messaggi.messaggi.clear();

        EXPECT_FALSE(Converti_v12_v13::ConvertiBancaDati(BancaDati()));

        // An identical structure means any steps done before the failure were undone.
        EXPECT_EQ(struttura(), prima);
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        const MessaggioRegistrato &m = messaggi.messaggi.at(0);
        EXPECT_EQ(m.icona, Messaggi::Icona::Errore);
        EXPECT_EQ(m.titolo, "Attenzione");
        EXPECT_TRUE(m.testo.startsWith("Errore nella conversione della banca dati.")) << qPrintable(m.testo);
        EXPECT_TRUE(m.testo.contains(". Codice di errore: 1 Descrizione:")) << qPrintable(m.testo);
        EXPECT_TRUE(m.testo.contains(QLatin1String(c.errore))) << qPrintable(m.testo);
    }
}
