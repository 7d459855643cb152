/*
 * Tests the start-up checks of the archive version in three parts. Globale::VerificaVersione is
 * driven by a version reader and a converter, the splash wait is checked through
 * MillisecondiAttesaSplash, and Globale::VerificaBancaDati runs on archives built by
 * CreaArchivioVuoto in a temporary folder. MessaggiRegistrati stands in for the message boxes,
 * recording each text and answering the question with a queued reply, so each case checks both the
 * outcome and the exact texts shown.
 */
#include "TestSupport.h"
#include "core/ArchivioVuoto.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include "core/AttesaSplash.h"
#include "core/VersioneBancaDati.h"
#include <gtest/gtest.h>

namespace {
const QString Domanda = QString::fromUtf8(
    "La banca dati di Velarix deve essere convertita per funzionare correttamente.Tale conversione avverrà "
    "automaticamente, ma è consigliabile fare un backup della versione attuale del file veldati.mdb prima di "
    "procedere. Rispondere SI per convertire ORA la banca dati. Rispondere NO per convertire in seguito.");
const QString Backup =
    QStringLiteral("Fare il backup del file veldati.mbd ed eseguire Velarix rispondendo SI al messaggio precedente.");

// The rejection text, with the version read in place of %1.
QString errore(const QString &versione)
{
    return QString::fromUtf8("Velarix per funzionare correttamente necessita di una Banca Dati versione <1.3>. "
                             "La versione corrente è la <%1>. Scarica la versione corretta dal sito di Velarix.")
        .arg(versione);
}
} // namespace

TEST(VerificaVersione, DecidesOnTheVersionRead)
{
    using R = Messaggi::Risposta;
    struct Caso {
        QString versione;
        std::optional<R> risposta;
        bool conversioneRiesce;
        bool prosegue;
        int conversioni;
        QStringList testi;
    };
    // Only 1.3 goes on silently. For 1.2, 1.25 and 1.10 conversion is offered: Yes runs it once
    // and lets the program go on only if it succeeds, while No skips it and adds the backup
    // advice. Every other version, 1.3.1 included, ends with the error.
    const Caso casi[] = {
        {"1.3", {}, true, true, 0, {}},
        {"1.2", R::Si, true, true, 1, {Domanda}},
        {"1.2", R::Si, false, false, 1, {Domanda}},
        {"1.2", R::No, true, false, 0, {Domanda, Backup}},
        {"1.25", R::No, true, false, 0, {Domanda, Backup}},
        {"1.10", R::No, true, false, 0, {Domanda, Backup}},
        {"1.1", {}, true, false, 0, {errore("1.1")}},
        {"2.0", {}, true, false, 0, {errore("2.0")}},
        {"1.3.1", {}, true, false, 0, {errore("1.3.1")}},
        {"1.0", {}, true, false, 0, {errore("1.0")}}, // what an unreadable table reads as
    };
    for (const Caso &c : casi) {
        MessaggiRegistrati m;
        if (c.risposta)
            m.risposte.push_back(*c.risposta);
        int conversioni = 0;
        // The first lambda supplies the version; the second counts conversions and reports whether
        // they succeed.
        const bool prosegue = Globale::VerificaVersione([&] { return c.versione; },
                                                        [&] { ++conversioni; return c.conversioneRiesce; });
        EXPECT_EQ(prosegue, c.prosegue) << qPrintable(c.versione);
        EXPECT_EQ(conversioni, c.conversioni) << qPrintable(c.versione);
        EXPECT_EQ(m.testi(), c.testi) << qPrintable(c.versione);
        if (!m.messaggi.empty()) {
            // The question is a warning with Yes and No, the rejection an error with Ok, and both
            // use the error icon.
            const bool domanda = c.testi.front() == Domanda;
            EXPECT_EQ(m.messaggi[0].titolo, domanda ? QStringLiteral("Attenzione") : QStringLiteral("Errore"));
            EXPECT_EQ(m.messaggi[0].icona, Messaggi::Icona::Errore);
            EXPECT_EQ(m.messaggi[0].pulsanti, domanda ? Messaggi::Pulsanti::SiNo : Messaggi::Pulsanti::Ok);
        }
    }
}

TEST(AttesaSplash, AtLeastOneSecondAcrossMidnight)
{
    // Times are in milliseconds since midnight.
    constexpr int Mezzanotte = 24 * 60 * 60 * 1000;
    struct Caso { int inizio, adesso, attesa; };
    // From a start of 1000, at 1400 only 400 ms have passed, so 600 remain, and from 2000 on
    // nothing remains. With a start 500 ms before midnight, at 0 half a second remains, and at 700
    // 1200 ms have passed, so nothing remains.
    const Caso casi[] = {
        {1000, 1000, 1000},
        {1000, 1400, 600},
        {1000, 2000, 0},
        {1000, 90000, 0},
        {Mezzanotte - 500, 0, 500},
        {Mezzanotte - 500, 700, 0},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(MillisecondiAttesaSplash(c.inizio, c.adesso), c.attesa) << c.inizio << " " << c.adesso;
}

namespace {
// Makes an archive of the given schema, then changes it with sql before the check.
QStringList verifica(const QString &schema, const char *sql, std::optional<Messaggi::Risposta> risposta,
                     bool *prosegue, QString *versioneDopo = nullptr)
{
    CartellaTemporanea dir;
    CreaArchivioVuoto(dir.path(), schema);
    if (sql) {
        DBDati::ApriBancaDati(dir.path());
        // The sql runs on a separate opening of the archive, which is closed again before the
        // check.
        BancaDati().exec(QString::fromUtf8(sql));
        DBDati::ChiudiBancaDati();
    }
    MessaggiRegistrati m;
    if (risposta)
        m.risposte.push_back(*risposta);
    *prosegue = Globale::VerificaBancaDati(dir.path());
    // The check must leave the archive closed, whatever it decided.
    EXPECT_FALSE(BancaDati().isOpen());
    if (versioneDopo) {
        // Reopened only to read the version the check left behind.
        DBDati::ApriBancaDati(dir.path());
        *versioneDopo = DBDati::LeggiVersioneBancaDati();
        DBDati::ChiudiBancaDati();
    }
    return m.testi();
}
} // namespace

TEST(VerificaBancaDati, OnRealArchives)
{
    bool prosegue = false;
    QString versione;
    EXPECT_EQ(verifica("1.3", nullptr, {}, &prosegue), QStringList());
    EXPECT_TRUE(prosegue);

    QStringList testi = verifica("1.2", nullptr, Messaggi::Risposta::Si, &prosegue, &versione);
    EXPECT_TRUE(prosegue);
    // Yes converts the file to 1.3.
    EXPECT_EQ(versione, QStringLiteral("1.3"));
    ASSERT_FALSE(testi.isEmpty());
    EXPECT_EQ(testi.front(), Domanda);

    testi = verifica("1.2", nullptr, Messaggi::Risposta::No, &prosegue, &versione);
    EXPECT_FALSE(prosegue);
    // No leaves the file at 1.2.
    EXPECT_EQ(versione, QStringLiteral("1.2"));
    EXPECT_EQ(testi, QStringList({Domanda, Backup}));

    // A second version row of 2.0 in a 1.3 archive makes the check report 2.0.
    EXPECT_EQ(verifica("1.3", "INSERT INTO Versione (cod_versione) VALUES ('2.0')", {}, &prosegue),
              QStringList({errore("2.0")}));
    EXPECT_FALSE(prosegue);
    EXPECT_EQ(verifica("1.2", "DELETE FROM Versione; INSERT INTO Versione (cod_versione) VALUES ('1.1')", {},
                       &prosegue),
              QStringList({errore("1.1")}));
    EXPECT_FALSE(prosegue);
    // Without the version table the version reads as 1.0.
    EXPECT_EQ(verifica("1.3", "DROP TABLE Versione", {}, &prosegue), QStringList({errore("1.0")}));
    EXPECT_FALSE(prosegue);
}

TEST(VerificaBancaDati, MissingArchiveEndsAfterTwoMessages)
{
    CartellaTemporanea dir;
    MessaggiRegistrati m;
    // The file was never created.
    EXPECT_FALSE(Globale::VerificaBancaDati(dir.file(QStringLiteral("dati"))));
    ASSERT_EQ(m.messaggi.size(), 2u);
    EXPECT_EQ(m.messaggi[1].testo, errore("1.0"));
}
