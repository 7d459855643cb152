// A backup put back beside the journal of a write that was stopped half way:
// the journal goes into the file only when it is that file's own; the
// journal of the file's own stopped write always does.
#include "FileArchivio.h"
#include "TestSupport.h"
#include "core/ArchivioVuoto.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include "core/DBDatiEsecuzione.h"
#include "core/FormatoGiornale.h"
#include "core/Sqlite.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kImporta = QStringLiteral(VELARIX_BINARY_DIR "/app/velarix-importa");
const QString kMkarchive = QStringLiteral(VELARIX_BINARY_DIR "/app/velarix-mkarchive");

QByteArray leggiFile(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

qint64 identita(const QString &file) { return FormatoGiornale::Campo(leggiFile(file), FormatoGiornale::Identita); }

// A backup whose change counter is `n`, as one made after that many commits.
void impostaContatore(const QString &file, quint32 n)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray b(4, 0);
    qToBigEndian(n, b.data());
    for (qint64 pos : {FormatoGiornale::Contatore, FormatoGiornale::ValidoPer}) {
        f.seek(pos);
        f.write(b);
    }
}

// How the write that is stopped half way was made: by the program's own
// writer or by an older one (a bare connection), adding rows (the file
// grows) or rewriting them in place (no page is added: a writer that does
// not put the first page first leaves it out of the journal).
enum class Scrittura { Programma, ProgrammaSulPosto, Vecchia, VecchiaSulPosto };
// What is put back over the archive before it is opened.
enum class Ripristino { Nessuno, CopiaPrimaDellaCompattazione, CopiaDiUnAltroArchivio, CopiaUsataAltrove, CopiaUguale };

void scritturaInterrotta(const QString &cartella, Scrittura s)
{
    const QString inserisci = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
        " INSERT INTO Zavorra SELECT hex(randomblob(500)) FROM n");
    const QString sulPosto = QStringLiteral("UPDATE Zavorra SET t = lower(t)");
    const bool nuovo = s == Scrittura::Programma || s == Scrittura::ProgrammaSulPosto;
    const bool cresce = s == Scrittura::Programma || s == Scrittura::Vecchia;
    // Ends with _exit, as a kill would end it: no close, no rollback.
    FiglioProcesso figlio([&]() -> int {
        // A small cache: the write reaches the main file before it ends.
        if (nuovo) {
            DBDati::ApriBancaDati(cartella);
            BancaDati().exec(QStringLiteral("PRAGMA cache_size = 2"));
            DBDati::TransazioneArchivio t;
            BancaDati().exec(cresce ? inserisci : sulPosto);
            _exit(0); // in the transaction's scope: its end would roll it back
        } else {
            SqlConnection db;
            db.open(QDir(cartella).filePath(QStringLiteral("veldati.mdb")));
            db.exec(QStringLiteral("PRAGMA cache_size = 2; BEGIN"));
            db.exec(cresce ? inserisci : sulPosto);
            _exit(0);
        }
    });
    const int stato = figlio.Aspetta();
    ASSERT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0) << FiglioProcesso::Descrivi(stato);
}

class RipristinoBackupTest : public ::testing::Test {
protected:
    QString archivio() const { return dir.file(QStringLiteral("dati/veldati.mdb")); }
    QString giornale() const { return archivio() + QStringLiteral("-journal"); }
    QString dati() const { return dir.file(QStringLiteral("dati")); }
    // An empty folder for the next case, with no message of the last one.
    void ricomincia()
    {
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        messaggi.messaggi.clear();
    }

    // An archive with a table of rows of one size, closed.
    static void riempi(const QString &cartella, const char *gruppo, int righe = 300)
    {
        DBDati::ApriBancaDati(cartella);
        BancaDati().exec(QStringLiteral("CREATE TABLE Zavorra (t TEXT)"));
        ASSERT_TRUE(DBDati::ChiudiBancaDati());
        unCommit(cartella, gruppo, righe);
    }
    // One commit: a group and `righe` rows more.
    static void unCommit(const QString &cartella, const char *gruppo, int righe = 0)
    {
        DBDati::ApriBancaDati(cartella);
        DBDati::TransazioneArchivio t;
        auto st = BancaDati().prepare(QStringLiteral("INSERT INTO Gruppo_Utente VALUES (?1)"));
        st.bind(1, QString::fromUtf8(gruppo));
        st.run();
        BancaDati().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                                        " INSERT INTO Zavorra SELECT hex(randomblob(500)) FROM n WHERE %1 > 0")
                             .arg(righe));
        t.commit();
        ASSERT_TRUE(DBDati::ChiudiBancaDati());
    }

    CartellaTemporanea dir;
    MessaggiRegistrati messaggi;
};

} // namespace

// The table: how the archive came to be, what was put back over it, the
// write that was stopped, and whether its journal is the file's own.
TEST_F(RipristinoBackupTest, AJournalGoesOnlyIntoItsOwnFile)
{
    enum class Origine { Programma, Mkarchive, Compattato, SenzaIdentita };
    const struct {
        const char *nome;
        Origine origine;
        Ripristino ripristino;
        Scrittura scrittura;
        int piuUno; // the backup's counter: the saved one plus this (-1: left as it is)
        bool strumento; // opened by velarix-importa instead of the program
    } casi[] = {
        {"backup from before a compaction", Origine::Programma, Ripristino::CopiaPrimaDellaCompattazione,
         Scrittura::Programma, 1, false},
        {"backup from before a compaction, opened by velarix-importa", Origine::Programma,
         Ripristino::CopiaPrimaDellaCompattazione, Scrittura::Programma, 1, true},
        {"backup of another archive with the same counter", Origine::Programma, Ripristino::CopiaDiUnAltroArchivio,
         Scrittura::Programma, 0, false},
        {"backup that took one commit of its own elsewhere", Origine::Programma, Ripristino::CopiaUsataAltrove,
         Scrittura::Programma, 1, false},
        {"backup of the same size beside a journal without the first page", Origine::Programma,
         Ripristino::CopiaUguale, Scrittura::VecchiaSulPosto, -1, false},
        {"own journal", Origine::Programma, Ripristino::Nessuno, Scrittura::Programma, -1, false},
        {"own journal of a write in place", Origine::Programma, Ripristino::Nessuno, Scrittura::ProgrammaSulPosto, -1,
         false},
        {"own journal after a compaction", Origine::Compattato, Ripristino::Nessuno, Scrittura::Programma, -1, false},
        {"own journal in an archive of velarix-mkarchive", Origine::Mkarchive, Ripristino::Nessuno,
         Scrittura::Programma, -1, false},
        {"own journal of an older build in an archive without identity", Origine::SenzaIdentita, Ripristino::Nessuno,
         Scrittura::Vecchia, -1, false},
        {"own journal without the first page in an archive without identity", Origine::SenzaIdentita,
         Ripristino::Nessuno, Scrittura::VecchiaSulPosto, -1, false},
    };
    // A case that fails, even by an exception of the engine, leaves the next ones to run.
    auto prova = [this](const auto &c) {
        ricomincia();
        if (c.origine == Origine::Mkarchive) {
            ASSERT_EQ(QProcess::execute(kMkarchive, {dati()}), 0);
        } else {
            CreaArchivioVuoto(dati());
        }
        riempi(dati(), "A");
        if (c.origine == Origine::Compattato) {
            unCommit(dati(), "B");
            DBDati::CompattaBancaDati(dati());
        }
        if (c.origine == Origine::SenzaIdentita) {
            SqlConnection db;
            db.open(archivio());
            db.exec(QStringLiteral("PRAGMA user_version = 0"));
        }

        // The backup, and the archive moving on from it.
        const QString copia = dir.file(QStringLiteral("copia.mdb"));
        switch (c.ripristino) {
        case Ripristino::Nessuno:
            break;
        case Ripristino::CopiaPrimaDellaCompattazione:
            unCommit(dati(), "B");
            ASSERT_TRUE(QFile::copy(archivio(), copia));
            unCommit(dati(), "C");
            DBDati::CompattaBancaDati(dati());
            unCommit(dati(), "D");
            break;
        case Ripristino::CopiaDiUnAltroArchivio: {
            const QString altro = dir.file(QStringLiteral("altro"));
            CreaArchivioVuoto(altro);
            riempi(altro, "Altro", 250);
            ASSERT_TRUE(QFile::copy(QDir(altro).filePath(QStringLiteral("veldati.mdb")), copia));
            break;
        }
        case Ripristino::CopiaUsataAltrove: {
            const QString altrove = dir.file(QStringLiteral("altrove"));
            ASSERT_TRUE(QDir().mkpath(altrove));
            for (const char *f : {"veldati.mdb", "Velarix.MDW"})
                ASSERT_TRUE(QFile::copy(QDir(dati()).filePath(QLatin1String(f)), QDir(altrove).filePath(QLatin1String(f))));
            unCommit(altrove, "Altrove", 37);
            unCommit(dati(), "Qui", 41);
            ASSERT_TRUE(QFile::copy(QDir(altrove).filePath(QStringLiteral("veldati.mdb")), copia));
            break;
        }
        case Ripristino::CopiaUguale:
            ASSERT_TRUE(QFile::copy(archivio(), copia));
            // Other rows of the same size: the file keeps its pages.
            DBDati::ApriBancaDati(dati());
            BancaDati().exec(QStringLiteral("UPDATE Zavorra SET t = hex(randomblob(500)) WHERE rowid % 7 = 0"));
            ASSERT_TRUE(DBDati::ChiudiBancaDati());
            ASSERT_EQ(QFileInfo(archivio()).size(), QFileInfo(copia).size());
            break;
        }
        const QByteArray prima = ContenutoFile(archivio());
        const QByteArray fileprima = leggiFile(archivio());

        scritturaInterrotta(dati(), c.scrittura);
        ASSERT_TRUE(QFile::exists(giornale()));
        ASSERT_NE(leggiFile(archivio()), fileprima); // the write reached the file: only its journal mends it

        QByteArray atteso = prima;
        if (c.ripristino != Ripristino::Nessuno) {
            if (c.piuUno >= 0) {
                const qint64 salvato = ContatoreSalvato(giornale());
                ASSERT_GE(salvato, 0);
                impostaContatore(copia, static_cast<quint32>(salvato + c.piuUno));
            }
            atteso = ContenutoFile(copia);
            ASSERT_TRUE(QFile::remove(archivio()));
            ASSERT_TRUE(QFile::copy(copia, archivio()));
        }

        const bool estraneo = c.ripristino != Ripristino::Nessuno;
        if (c.strumento) {
            dir.scrivi(QStringLiteral("uno.dat"), "DNTVCOLH\r\n2024-01-02,Titolo,T,1000,10.5,10.25,10,11\r\n");
            QProcess p;
            p.start(kImporta, {dati(), dir.file(QStringLiteral("uno.dat"))});
            ASSERT_TRUE(p.waitForFinished(120000));
            const QString errori = QString::fromLocal8Bit(p.readAllStandardError());
            EXPECT_EQ(p.exitCode(), 0) << errori.toStdString();
            EXPECT_TRUE(errori.contains(QStringLiteral(".estraneo"))) << errori.toStdString();
            EXPECT_EQ(IntegritaFile(archivio()), QStringLiteral("ok"));
            SqlConnection db;
            db.open(archivio());
            auto st = db.prepare(QStringLiteral("SELECT count(*) FROM Zavorra"));
            ASSERT_TRUE(st.next());
            EXPECT_EQ(st.integer(0), 300);
        } else {
            DBDati::ApriBancaDati(dati());
            ASSERT_TRUE(BancaDati().isOpen());
            EXPECT_TRUE(DBDati::ChiudiBancaDati());
            EXPECT_EQ(IntegritaFile(archivio()), QStringLiteral("ok"));
            EXPECT_EQ(ContenutoFile(archivio()), atteso);
            ASSERT_EQ(messaggi.messaggi.size(), estraneo ? 1u : 0u) << messaggi.testi().join('\n').toStdString();
            if (estraneo)
                EXPECT_TRUE(messaggi.messaggi[0].testo.contains(
                    QDir::toNativeSeparators(giornale() + QStringLiteral(".estraneo"))));
        }
        EXPECT_EQ(QFile::exists(giornale() + QStringLiteral(".estraneo")), estraneo);
        EXPECT_FALSE(QFile::exists(giornale()));
        EXPECT_NE(identita(archivio()), 0); // an archive without one got it at its open
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        try {
            prova(c);
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
        DBDati::ChiudiBancaDati();
    }
}

// An archive left in log mode by an older build, with its log beside it:
// whether the log is its own cannot be told, so both files are copied and the
// user is told before the log is used.
TEST_F(RipristinoBackupTest, ALogIsUsedOnlyAfterBothFilesAreCopied)
{
    for (const bool ripristina : {false, true}) {
        SCOPED_TRACE(ripristina ? "backup put back beside the log" : "own log");
        ricomincia();
        CreaArchivioVuoto(dati());
        riempi(dati(), "A");
        const QString copia = dir.file(QStringLiteral("copia.mdb"));
        {
            SqlConnection db;
            db.open(archivio());
            db.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        }
        ASSERT_TRUE(QFile::copy(archivio(), copia));
        FiglioProcesso figlio([this]() -> int {
            SqlConnection db;
            db.open(archivio());
            for (int i = 0; i < 20; ++i)
                db.exec(QStringLiteral("INSERT INTO Gruppo_Utente VALUES ('Log%1')").arg(i));
            _exit(0);
        });
        const int stato = figlio.Aspetta();
        ASSERT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0) << FiglioProcesso::Descrivi(stato);
        const QString log = archivio() + QStringLiteral("-wal");
        ASSERT_TRUE(QFile::exists(log));
        if (ripristina) {
            ASSERT_TRUE(QFile::remove(archivio()));
            ASSERT_TRUE(QFile::copy(copia, archivio()));
        }
        const QByteArray principale = leggiFile(archivio());
        const QByteArray registro = leggiFile(log);

        DBDati::ApriBancaDati(dati());
        ASSERT_TRUE(BancaDati().isOpen());
        EXPECT_TRUE(DBDati::ChiudiBancaDati());
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        const QString &testo = messaggi.messaggi[0].testo;
        EXPECT_TRUE(testo.contains(QDir::toNativeSeparators(log))) << testo.toStdString();
        for (const QString &f : {archivio(), log}) {
            const QString c = f + QStringLiteral(".copia");
            EXPECT_TRUE(testo.contains(QDir::toNativeSeparators(c))) << testo.toStdString();
            EXPECT_EQ(leggiFile(c), f == log ? registro : principale);
        }
        EXPECT_FALSE(QFile::exists(log));
        EXPECT_EQ(IntegritaFile(archivio()), QStringLiteral("ok"));
        if (!ripristina) {
            SqlConnection db;
            db.open(archivio());
            auto st = db.prepare(QStringLiteral("SELECT count(*) FROM Gruppo_Utente"));
            ASSERT_TRUE(st.next());
            EXPECT_EQ(st.integer(0), 21); // the log's commits are in
        }
    }
}

// A side file of another file that cannot be set aside (its rename fails)
// leaves the archive unopened and says which files: opened, the archive
// would receive the other file's pages. Nothing is lost: once the rename
// works the side file goes aside as ever and the backup opens as it was.
TEST_F(RipristinoBackupTest, ASideFileThatCannotBeSetAsideLeavesTheArchiveUnopened)
{
    // A case that fails, even by an exception of the engine, leaves the next one to run.
    auto prova = [this](bool log) {
        ricomincia();
        CreaArchivioVuoto(dati());
        riempi(dati(), "A");
        const QString copia = dir.file(QStringLiteral("copia.mdb"));
        ASSERT_TRUE(QFile::copy(archivio(), copia));
        unCommit(dati(), "B", 50);
        const QString accanto = archivio() + (log ? QStringLiteral("-wal") : QStringLiteral("-journal"));
        if (log) {
            FiglioProcesso figlio([this]() -> int {
                SqlConnection db;
                db.open(archivio());
                db.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
                for (int i = 0; i < 20; ++i)
                    db.exec(QStringLiteral("INSERT INTO Gruppo_Utente VALUES ('Log%1')").arg(i));
                _exit(0); // as a kill ends it: the log stays
            });
            const int stato = figlio.Aspetta();
            ASSERT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0) << FiglioProcesso::Descrivi(stato);
        } else {
            scritturaInterrotta(dati(), Scrittura::Programma);
        }
        ASSERT_TRUE(QFile::exists(accanto));
        ASSERT_TRUE(QFile::remove(archivio()));
        ASSERT_TRUE(QFile::copy(copia, archivio()));
        const QByteArray principale = leggiFile(archivio());
        const QByteArray laterale = leggiFile(accanto);

        const auto nonRinomina = [](const QString &, const QString &) { return false; };
        QString errore;
        try {
            DBDati::ApriBancaDati(dati(), LoginArchivio::corrente(), nonRinomina);
            ADD_FAILURE() << "the archive was opened";
        } catch (const DbError &e) {
            errore = e.descrizione();
        }
        EXPECT_FALSE(BancaDati().isOpen());
        DBDati::ChiudiBancaDati();
        for (const QString &f : {archivio(), accanto})
            EXPECT_TRUE(errore.contains(QDir::toNativeSeparators(f))) << errore.toStdString();
        EXPECT_EQ(leggiFile(archivio()), principale);
        EXPECT_EQ(leggiFile(accanto), laterale);
        EXPECT_FALSE(QFile::exists(accanto + QStringLiteral(".estraneo")));

        DBDati::ApriBancaDati(dati());
        ASSERT_TRUE(BancaDati().isOpen());
        EXPECT_TRUE(DBDati::ChiudiBancaDati());
        EXPECT_EQ(leggiFile(accanto + QStringLiteral(".estraneo")), laterale);
        EXPECT_EQ(IntegritaFile(archivio()), QStringLiteral("ok"));
        EXPECT_EQ(ContenutoFile(archivio()), ContenutoFile(copia));
    };
    for (const bool log : {false, true}) {
        SCOPED_TRACE(log ? "log of a killed run beside a backup" : "journal of a killed write beside a backup");
        try {
            prova(log);
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
        DBDati::ChiudiBancaDati();
    }
}
