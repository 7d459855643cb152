// A damaged archive or workgroup file at start-up, and one program per archive.
#include "TestSupport.h"
#include "core/ArchivioVuoto.h"
#include "core/Avvio.h"
#include "core/BancaDati.h"
#include "core/BloccoArchivio.h"
#include "core/DBDati.h"
#include "core/ErroreArchivio.h"
#include "core/ErroreNumerato.h"
#include "core/FileGruppoLavoro.h"
#include "core/Internationalization.h"
#include "core/Sqlite.h"
#include "core/VersioneBancaDati.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

// For each damaged archive, start-up must refuse with exactly one message and leave no connection
// open. The message keeps the engine's error, names the file and gives the remedy.
TEST(ArchivioGuasto, AllAvvioDiceQualeFileECosaFare)
{
    // The engine's number and text stay; the file and the remedy are added.
    // A 0-byte file is no archive at all, not an archive of an old version.
    const struct { const char *nome; QByteArray contenuto; qint64 guasto; const char *motore; } casi[] = {
        {"vuoto", QByteArray(), -1, "26 file is not a database"},
        {"non un archivio", QByteArray(4096, 'x'), -1, "26 file is not a database"},
        {"pagine guaste", QByteArray(), 4096, "11 database disk image is malformed"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        CartellaTemporanea dir;
        // Each case gets its own folder and a good archive first, which the case then damages.
        CreaArchivioVuoto(dir.path());
        const QString archivio = dir.file(QStringLiteral("veldati.mdb"));
        QFile f(archivio);
        // A non-negative offset keeps the file's first 4096 bytes and overwrites the rest with one
        // filler byte, so the start still reads and the engine reports malformed content. -1
        // instead replaces the whole file with contenuto.
        if (c.guasto >= 0) {
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            const qint64 dimensione = f.size();
            f.seek(c.guasto);
            f.write(QByteArray(dimensione - c.guasto, '\xA5'));
            f.close();
        } else {
            dir.scrivi(QStringLiteral("veldati.mdb"), c.contenuto);
        }
        MessaggiRegistrati m;
        EXPECT_FALSE(Globale::VerificaBancaDati(dir.path()));
        // On failure, every recorded message is printed, to show what came instead of the single
        // one.
        ASSERT_EQ(m.messaggi.size(), 1u) << m.testi().join('\n').toStdString();
        const QString &testo = m.messaggi[0].testo;
        // The path is compared with native separators, as the user sees it.
        EXPECT_TRUE(testo.contains(QStringLiteral("Archivio: ") + QDir::toNativeSeparators(archivio))) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QString::fromLatin1(c.motore))) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QStringLiteral("rimetterne al suo posto una copia di sicurezza"))) << testo.toStdString();
        // A backup beside the damaged file's journal or log would receive its pages.
        EXPECT_TRUE(testo.contains(QStringLiteral("cancellare i file accanto a esso il cui nome finisce in -journal o "
                                                  "-wal o -shm"))) << testo.toStdString();
        // A refused start-up leaves BancaDati() closed.
        EXPECT_FALSE(BancaDati().isOpen());
    }
}

// Verifica must refuse a workgroup file that asks for too many iterations or is too large. It
// throws error 3028 with the file's path and the reason.
TEST(ArchivioGuasto, FileDelGruppoDiLavoroRifiutatoSubito)
{
    const LoginArchivio login{QStringLiteral("utente"), QStringLiteral("parola")};
    const struct { const char *nome; const char *riga; qsizetype zavorra; const char *motivo; } casi[] = {
        {"iterazioni enormi", "iterazioni=2147483647", 0, "chiede 2147483647 iterazioni e al massimo se ne accettano 200000"},
        {"file enorme", nullptr, 50 << 20, "è più grande di 65536 byte"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        CartellaTemporanea dir;
        const QString percorso = dir.file(QStringLiteral("Velarix.MDW"));
        // The test starts from a file that Scrivi wrote for this login, so only the altered part
        // can cause the refusal.
        FileGruppoLavoro::Scrivi(percorso, login);
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray testo = f.readAll();
        f.close();
        // The replace relies on Scrivi writing the literal line iterazioni=20000. Otherwise
        // nothing changes and Verifica accepts, which ends in ADD_FAILURE.
        if (c.riga)
            testo.replace("iterazioni=20000", c.riga);
        // 50 << 20 is 52428800 newline bytes, far over the 65536-byte limit; zavorra is 0 in the
        // first case, which leaves the size as written.
        testo += QByteArray(c.zavorra, '\n');
        dir.scrivi(QStringLiteral("Velarix.MDW"), testo);
        try {
            FileGruppoLavoro::Verifica(percorso, login);
            // Reached only when Verifica returns instead of throwing.
            ADD_FAILURE() << "accepted";
        } catch (const DbError &e) {
            EXPECT_EQ(e.numero(), 3028);
            EXPECT_TRUE(e.descrizione().contains(QDir::toNativeSeparators(percorso))) << e.descrizione().toStdString();
            EXPECT_TRUE(e.descrizione().contains(QString::fromUtf8(c.motivo))) << e.descrizione().toStdString();
        }
    }
}

// Two locks on the same folder within one process: the second Prendi fails and shows one error
// that names the archive.
TEST(BloccoArchivio, UnSecondoProgrammaSiFermaAllAvvio)
{
    CartellaTemporanea dir;
    MessaggiRegistrati m;
    {
        // primo and secondo live only in this block; their destruction at its end is what frees
        // the archive for terzo.
        BloccoArchivio primo(dir.path());
        ASSERT_TRUE(primo.Prendi());
        BloccoArchivio secondo(dir.path());
        EXPECT_FALSE(secondo.Prendi());
        ASSERT_EQ(m.messaggi.size(), 1u);
        EXPECT_EQ(m.messaggi[0].testo,
                  QString::fromUtf8("L'archivio %1 è già in uso da un altro programma Velarix. Chiudere l'altro "
                                    "programma e avviare di nuovo Velarix.")
                      .arg(QDir::toNativeSeparators(dir.file(QStringLiteral("veldati.mdb")))));
        EXPECT_EQ(m.messaggi[0].icona, Messaggi::Icona::Errore);
    }
    // The first one ended: the archive is free again.
    BloccoArchivio terzo(dir.path());
    EXPECT_TRUE(terzo.Prendi());
}

TEST(BloccoArchivio, IlSecondoProgrammaHaGiaLaLinguaQuandoSiFerma)
{
    // What shows behind the refusal (the splash) is translated first.
    CartellaTemporanea dir;
    MessaggiRegistrati m;
    BloccoArchivio primo(dir.path());
    ASSERT_TRUE(primo.Prendi());
    BloccoArchivio secondo(dir.path());
    size_t messaggiAllaLingua = 0;
    bool linguaLetta = false;
    // PreparaAvvio calls the lambda when it reads the language. The lambda records how many
    // messages existed then, so the refusal can be shown to come after it.
    EXPECT_FALSE(Globale::PreparaAvvio(secondo, dir.path(), [&] {
        linguaLetta = true;
        messaggiAllaLingua = m.messaggi.size();
    }));
    EXPECT_TRUE(linguaLetta);
    // Exactly one message follows the language: the refusal.
    ASSERT_EQ(m.messaggi.size(), messaggiAllaLingua + 1) << "the refusal comes after the language";
    EXPECT_TRUE(m.messaggi.back().testo.contains(QString::fromUtf8("è già in uso")));
}

TEST(BloccoArchivio, IlBloccoDiUnProgrammaFinitoNonFermaNessuno)
{
    // A lock left by a process that no longer exists (no process has this number).
    CartellaTemporanea dir;
    // The lock file's lines are a process number, a program name and a computer name, here empty.
    // No process has this number, so the lock is taken without any message.
    dir.scrivi(QStringLiteral("veldati.mdb.lock"), "999999999\nvelarix\n\n");
    MessaggiRegistrati m;
    BloccoArchivio blocco(dir.path());
    EXPECT_TRUE(blocco.Prendi());
    EXPECT_TRUE(m.messaggi.empty());
}

// A lock from another computer cannot be checked: it is never taken over,
// and the message names that computer and the two ways out.
TEST(BloccoArchivio, IlBloccoDiUnAltroComputerDiceQualeECosaFare)
{
    CartellaTemporanea dir;
    // The same lock with a computer name: Prendi refuses and does not take it over.
    dir.scrivi(QStringLiteral("veldati.mdb.lock"), "999999999\nvelarix\naltro-computer\n");
    MessaggiRegistrati m;
    BloccoArchivio blocco(dir.path());
    EXPECT_FALSE(blocco.Prendi());
    ASSERT_EQ(m.messaggi.size(), 1u);
    EXPECT_EQ(m.messaggi[0].testo,
              QString::fromUtf8("L'archivio %1 è in uso da un programma Velarix sul computer altro-computer. Chiudere "
                                "il programma su quel computer; se lì nessun programma Velarix è aperto cancellare il "
                                "file %2. Poi avviare di nuovo Velarix.")
                  .arg(QDir::toNativeSeparators(dir.file(QStringLiteral("veldati.mdb"))),
                       QDir::toNativeSeparators(dir.file(QStringLiteral("veldati.mdb.lock")))));
    // The other computer's lock file is left in place.
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("veldati.mdb.lock"))));
}

// The advice for an unreadable workgroup file can be followed with the
// archive in place: a new workgroup file, the archive's data kept.
TEST(ArchivioGuasto, UnNuovoFileDelGruppoDiLavoroAccantoAllArchivio)
{
    CartellaTemporanea dir;
    CreaArchivioVuoto(dir.path());
    DBDati::ApriBancaDati(dir.path());
    // A row is written before the workgroup file is spoiled, so the end can show the data
    // survived.
    BancaDati().exec(QStringLiteral("INSERT INTO Gruppo_Utente VALUES ('Resta')"));
    DBDati::ChiudiBancaDati();
    // Text that is not a workgroup file makes ApriBancaDati throw, with a message pointing to
    // velarix-mkarchive --workgroup.
    dir.scrivi(QStringLiteral("Velarix.MDW"), "guasto");
    try {
        DBDati::ApriBancaDati(dir.path());
        ADD_FAILURE() << "opened";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.descrizione().contains(QStringLiteral("velarix-mkarchive --workgroup"))) << e.descrizione().toStdString();
    }
    QProcess p;
    // The tool runs on the archive's folder with --workgroup and must exit 0; if it does not, its
    // stderr is printed.
    p.start(QStringLiteral(VELARIX_BINARY_DIR "/app/velarix-mkarchive"), {dir.path(), QStringLiteral("--workgroup")});
    ASSERT_TRUE(Terminato(p));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    DBDati::ApriBancaDati(dir.path());
    auto st = BancaDati().prepare(QStringLiteral("SELECT nome_Gruppo_Utente FROM Gruppo_Utente"));
    // The row written earlier is still there after the workgroup file is rebuilt.
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.text(0), QStringLiteral("Resta"));
    DBDati::ChiudiBancaDati();
}

TEST(ArchivioGuasto, ITestiNuoviHannoLaVoceInglese)
{
    ASSERT_TRUE(Internationalization::CaricaLingua(QStringLiteral(VELARIX_SOURCE_DIR "/resources/Lingua.ini")));
    // The current language is global, so it is saved here and set back at the end.
    const QString prima = Globale::LinguaCorrente;
    Globale::LinguaCorrente = QStringLiteral("English");
    CartellaTemporanea dir;
    {
        MessaggiRegistrati m;
        BloccoArchivio primo(dir.path()), secondo(dir.path());
        ASSERT_TRUE(primo.Prendi());
        EXPECT_FALSE(secondo.Prendi());
        ASSERT_EQ(m.messaggi.size(), 1u);
        EXPECT_TRUE(m.messaggi[0].testo.startsWith(QStringLiteral("The archive "))) << m.messaggi[0].testo.toStdString();
    }
    // For each listed error number, the English description must begin with the Archive line and
    // must not contain the Italian word archivio in any letter case.
    for (int numero : {8, 13, 5, 6, 10, 11, 14, 26}) {
        const QString testo = ErroreArchivio::Descrizione(DbError(numero, QStringLiteral("motore")), QStringLiteral("a"));
        EXPECT_TRUE(testo.startsWith(QStringLiteral("Archive: a\n"))) << numero << " " << testo.toStdString();
        EXPECT_FALSE(testo.contains(QStringLiteral("archivio"), Qt::CaseInsensitive)) << numero << " " << testo.toStdString();
    }
    // The {1} placeholder takes the third argument, 7.
    EXPECT_EQ(Internationalization::TraduciMessaggio(QStringLiteral("Altre {1} righe del registro non sono mostrate."),
                                                     QString(), QStringLiteral("7")),
              QStringLiteral("7 more log lines are not shown."));
    Globale::LinguaCorrente = prima;
}

TEST(ArchivioGuasto, OgniMessaggioDErroreDiceCosaFareDiUnGuastoDellArchivio)
{
    // What the event boundary and the maintenance windows show.
    const DbError solaLettura(8, QStringLiteral("attempt to write a readonly database"));
    const DbError vincolo(1299, QStringLiteral("NOT NULL constraint failed"));
    const ErroreNumerato overflow = ErroreNumerato::Overflow();
    const std::runtime_error altro("altro");
    // Testo puts the error number before the engine's text. Only the read-only case 8 gets a
    // remedy; the constraint error 1299 gets none, Overflow shows as number 6, and a plain
    // std::exception gives just its what() text.
    const std::pair<const std::exception *, QString> casi[] = {
        {&solaLettura, QString::fromUtf8("8 attempt to write a readonly database\nL'archivio è di sola lettura: dare il "
                                         "permesso di scrittura al file e alla sua cartella e riprovare.")},
        {&vincolo, QStringLiteral("1299 NOT NULL constraint failed")},
        {&overflow, QStringLiteral("6 Overflow")},
        {&altro, QStringLiteral("altro")},
    };
    for (const auto &[errore, atteso] : casi)
        EXPECT_EQ(ErroreArchivio::Testo(*errore), atteso);
}
