// The archive file alone is the archive: whenever no write runs it holds
// every committed row, and every way a run of the program or of a tool
// ends leaves it as one plain file.
#include "ArchivioProva.h"
#include "FileArchivio.h"
#include "core/DBDatiEsecuzione.h"
#include <QDir>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <sqlite3.h>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kImporta = QStringLiteral(VELARIX_BINARY_DIR "/app/velarix-importa");
const QString kProgramma = QStringLiteral(VELARIX_BINARY_DIR "/app/velarix");

QStringList fileAccanto(const QString &archivio)
{
    QStringList l;
    for (const char *s : {"-journal", "-wal", "-shm"})
        if (QFile::exists(archivio + QLatin1String(s)))
            l << archivio + QLatin1String(s);
    return l;
}

// No side file, and the header in the plain journal: any tool reads the
// file as it is, and a copy of it is the whole archive.
::testing::AssertionResult UnFileSemplice(const QString &archivio)
{
    if (const QStringList accanto = fileAccanto(archivio); !accanto.isEmpty())
        return ::testing::AssertionFailure() << "left beside it: " << accanto.join(", ").toStdString();
    QFile f(archivio);
    const QByteArray testata = f.open(QIODevice::ReadOnly) ? f.read(20) : QByteArray();
    if (testata.size() < 20 || testata[18] != 1 || testata[19] != 1)
        return ::testing::AssertionFailure() << "not in the plain journal";
    return ::testing::AssertionSuccess();
}

class ArchivioUnFileTest : public ArchivioProva {
protected:
    QString archivio() const { return dir.file(QStringLiteral("veldati.mdb")); }
    static void gruppoUtente(const QString &nome)
    {
        auto st = BancaDati().prepare(QStringLiteral("INSERT INTO Gruppo_Utente VALUES (?1)"));
        st.bind(1, nome);
        st.run();
    }
};

} // namespace

TEST_F(ArchivioUnFileTest, ACopyOfTheOpenIdleArchiveHoldsEveryCommit)
{
    {
        DBDati::TransazioneArchivio t;
        gruppoUtente(QStringLiteral("Uno"));
        t.commit();
    }
    gruppoUtente(QStringLiteral("Due"));
    const QString copia = dir.file(QStringLiteral("copia.mdb"));
    ASSERT_TRUE(QFile::copy(archivio(), copia));
    EXPECT_EQ(RigheNelFile(copia, "Gruppo_Utente"), 2);
    EXPECT_EQ(IntegritaFile(copia), QStringLiteral("ok"));
    EXPECT_TRUE(fileAccanto(archivio()).isEmpty());
}

// Every way the program and its steps end leaves one plain file.
TEST_F(ArchivioUnFileTest, EveryInProcessPathEndsInOnePlainFile)
{
    CartellaTemporanea programma;
    const struct {
        const char *nome;
        int gruppi;
        std::function<void()> percorso;
    } casi[] = {
        {"close", 1, [] { EXPECT_TRUE(DBDati::ChiudiBancaDati()); }},
        {"failed script", 2, [&programma] {
             programma.scrivi("a.msql", "BEGIN; INSERT INTO Gruppo_Utente VALUES ('Script'); INSERT INTO Assente "
                                        "VALUES (1); COMMIT;");
             EXPECT_EQ(DBDati::EseguiScriptMsql(programma.path()).size(), 1);
             EXPECT_FALSE(!sqlite3_get_autocommit(BancaDati().handle()));
             // Later writes open their own transactions.
             DBDati::TransazioneArchivio t;
             gruppoUtente(QStringLiteral("Dopo"));
             t.commit();
             EXPECT_TRUE(DBDati::ChiudiBancaDati());
         }},
        {"script that leaves its transaction open", 1, [&programma] {
             programma.scrivi("a.msql", "BEGIN; INSERT INTO Gruppo_Utente VALUES ('Script');");
             EXPECT_EQ(DBDati::EseguiScriptMsql(programma.path()).size(), 1);
             EXPECT_FALSE(!sqlite3_get_autocommit(BancaDati().handle()));
             EXPECT_TRUE(DBDati::ChiudiBancaDati());
         }},
        {"compaction", 1, [this] {
             DBDati::ChiudiBancaDati();
             DBDati::CompattaBancaDati(dir.path());
         }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        DBDati::ApriBancaDati(dir.path());
        BancaDati().exec(QStringLiteral("DELETE FROM Gruppo_Utente"));
        gruppoUtente(QStringLiteral("Prima"));
        c.percorso();
        EXPECT_FALSE(BancaDati().isOpen());
        EXPECT_TRUE(UnFileSemplice(archivio()));
        EXPECT_EQ(RigheNelFile(archivio(), "Gruppo_Utente"), c.gruppi);
        EXPECT_EQ(IntegritaFile(archivio()), QStringLiteral("ok"));
    }
}

// A close that leaves a write unfinished beside the archive says so and
// what to do; the caller learns it failed.
TEST_F(ArchivioUnFileTest, AFailedCloseTellsTheUser)
{
    dir.scrivi(QStringLiteral("veldati.mdb-journal"), QByteArray(600, '\0'));
    EXPECT_FALSE(DBDati::ChiudiBancaDati());
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    const QString &m = messaggi.messaggi[0].testo;
    EXPECT_TRUE(m.contains(QDir::toNativeSeparators(archivio()))) << m.toStdString();
    EXPECT_TRUE(m.contains(QDir::toNativeSeparators(archivio() + "-journal"))) << m.toStdString();
    EXPECT_TRUE(m.contains("Non copiare né spostare l'archivio senza i file che gli stanno accanto")) << m.toStdString();
    EXPECT_EQ(messaggi.messaggi[0].icona, Messaggi::Icona::Errore);
}

// A side file beside a main file that is not its own (one put back from a
// backup) is set aside, not written into it; one that is its own is used:
// the log of a run killed in log mode holds commits, the journal of a
// killed write restores the file as it was before it.
TEST_F(ArchivioUnFileTest, LeftoverSideFilesGoIntoTheirOwnFileOnly)
{
    const struct {
        const char *nome;
        bool log;
        bool ripristina;
        int gruppi;
        int zavorra;
    } casi[] = {
        {"log of a killed run beside its file", true, false, 22, 300},
        {"log of a killed run beside a backup", true, true, 1, 0},
        {"journal of a killed write beside its file", false, false, 2, 300},
        {"journal of a killed write beside a backup", false, true, 1, 0},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        DBDati::ChiudiBancaDati();
        CartellaTemporanea d;
        CreaArchivioVuoto(d.path());
        const QString file = d.file(QStringLiteral("veldati.mdb"));
        const QString copia = d.file(QStringLiteral("copia.mdb"));
        DBDati::ApriBancaDati(d.path());
        BancaDati().exec(QStringLiteral("CREATE TABLE Zavorra (t TEXT); INSERT INTO Gruppo_Utente VALUES ('A')"));
        ASSERT_TRUE(DBDati::ChiudiBancaDati());
        ASSERT_TRUE(QFile::copy(file, copia));
        // The file moves on from its backup: other pages, another change count.
        DBDati::ApriBancaDati(d.path());
        BancaDati().exec(QStringLiteral("INSERT INTO Gruppo_Utente VALUES ('B');"
                                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                                        " INSERT INTO Zavorra SELECT hex(randomblob(500)) FROM n"));
        ASSERT_TRUE(DBDati::ChiudiBancaDati());
        const qint64 prima = QFileInfo(file).size();

        FiglioProcesso figlio([&]() -> int {
            SqlConnection db;
            db.open(file);
            if (c.log) {
                db.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
                for (int i = 0; i < 20; ++i)
                    db.exec(QStringLiteral("INSERT INTO Gruppo_Utente VALUES ('Log%1')").arg(i));
            } else {
                db.exec(QStringLiteral("PRAGMA cache_size = 2; BEGIN;"
                                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                                       " INSERT INTO Zavorra SELECT hex(randomblob(500)) FROM n;"
                                       "UPDATE Zavorra SET t = 'x'"));
            }
            _exit(0); // as a kill ends it: the connection is neither closed nor rolled back
        });
        const int stato = figlio.Aspetta();
        ASSERT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0) << FiglioProcesso::Descrivi(stato);
        const QString avanzo = file + (c.log ? "-wal" : "-journal");
        ASSERT_TRUE(QFile::exists(avanzo));
        if (!c.log)
            ASSERT_GT(QFileInfo(file).size(), prima); // the write reached the file: only its journal mends it
        if (c.ripristina) {
            ASSERT_TRUE(QFile::remove(file));
            ASSERT_TRUE(QFile::copy(copia, file));
        }

        messaggi.messaggi.clear();
        DBDati::ApriBancaDati(d.path());
        ASSERT_TRUE(BancaDati().isOpen());
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Gruppo_Utente")), c.gruppi);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Zavorra")), c.zavorra);
        auto st = BancaDati().prepare(QStringLiteral("PRAGMA integrity_check"));
        ASSERT_TRUE(st.next());
        EXPECT_EQ(st.text(0), QStringLiteral("ok"));
        EXPECT_EQ(QFile::exists(avanzo + ".estraneo"), c.ripristina);
        // An own log is used after the user is told where copies of both files are.
        ASSERT_EQ(messaggi.messaggi.size(), c.ripristina || c.log ? 1u : 0u);
        if (c.ripristina)
            EXPECT_TRUE(messaggi.messaggi[0].testo.contains(QDir::toNativeSeparators(avanzo + ".estraneo")));
        EXPECT_TRUE(DBDati::ChiudiBancaDati());
        EXPECT_TRUE(UnFileSemplice(file));
    }
}

namespace {

QByteArray fileDiScambio(int righe, int primoGiorno)
{
    QByteArray testo = "DNTVCOLH\r\n";
    const QDate inizio(1990, 1, 1);
    for (int i = 0; i < righe; ++i)
        testo += inizio.addDays(primoGiorno + i / 20).toString(Qt::ISODate).toLatin1() + ",Titolo " +
                 QByteArray::number(i % 20) + ",T" + QByteArray::number(i % 20) + ",1000,10.5,10.25,10,11\r\n";
    return testo;
}

// The tools and the program end every way with the archive as one plain
// file: a run that ends, fails or is stopped by a signal.
class StrumentiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreaArchivioVuoto(dir.file("dati"));
        dir.scrivi("piccolo.dat", fileDiScambio(40, 0));
        dir.scrivi("grande.dat", fileDiScambio(400000, 100));
    }
    QString archivio() const { return dir.file("dati/veldati.mdb"); }
    int righe() const { return RigheNelFile(archivio(), "Chiusura"); }
    // Starts the process and, once it has the archive open for writing,
    // sends it the signal.
    static void segnaleAScrittura(QProcess &p, const QString &attesa, int segnale)
    {
        ASSERT_TRUE(p.waitForStarted(kAttesaMassimaMs)) << p.errorString().toStdString();
        ASSERT_TRUE(AspettaChe([&] { return QFile::exists(attesa) || p.waitForFinished(5); }))
            << attesa.toStdString() << " never appeared";
        ASSERT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(p.processId()), segnale);
        ASSERT_TRUE(Terminato(p));
    }
    CartellaTemporanea dir;
};

} // namespace

TEST_F(StrumentiTest, VelarixImportaEndsWithOnePlainFile)
{
    struct Caso {
        const char *nome;
        QStringList file;
        int segnale;
        int uscita;
        int righe;
    };
    const Caso casi[] = {
        {"import", {"piccolo.dat"}, 0, 0, 40},
        {"missing file", {"piccolo.dat", "assente.dat"}, 0, 1, 40},
        {"SIGTERM", {"piccolo.dat", "grande.dat"}, SIGTERM, 128 + SIGTERM, 40},
        {"SIGINT", {"piccolo.dat", "grande.dat"}, SIGINT, 128 + SIGINT, 40},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        QDir(dir.file("dati")).removeRecursively();
        CreaArchivioVuoto(dir.file("dati"));
        QStringList argomenti{dir.file("dati")};
        for (const QString &f : c.file)
            argomenti << dir.file(f);
        QProcess p;
        p.start(kImporta, argomenti);
        if (c.segnale) {
            // The small file is in once the large one's rows start to arrive.
            segnaleAScrittura(p, archivio() + "-journal", c.segnale);
        } else {
            ASSERT_TRUE(Terminato(p));
        }
        const QByteArray errori = p.readAllStandardError();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), c.uscita) << errori.toStdString();
        if (c.uscita != 0)
            EXPECT_TRUE(errori.startsWith("velarix-importa: ")) << errori.toStdString();
        EXPECT_TRUE(UnFileSemplice(archivio()));
        EXPECT_FALSE(QFile::exists(archivio() + ".lock"));
        if (c.segnale) // the small file may or may not have been in when the signal came
            EXPECT_TRUE(righe() == 0 || righe() == c.righe) << righe();
        else
            EXPECT_EQ(righe(), c.righe);
        EXPECT_EQ(IntegritaFile(archivio()), QStringLiteral("ok"));
    }
}

// The disk fills during an import (a file size limit stands in for a full
// disk): the tool says so, exits non-zero, and the archive is one plain file
// with what it held before.
TEST_F(StrumentiTest, AFullDiskFailsTheImportAndKeepsTheArchive)
{
    QProcess prima;
    prima.start(kImporta, {dir.file("dati"), dir.file("piccolo.dat")});
    ASSERT_TRUE(Terminato(prima));
    ASSERT_EQ(prima.exitCode(), 0);
    const qint64 blocchi = QFileInfo(archivio()).size() / 512 + 64;
    QProcess p;
    p.start(QStringLiteral("/bin/sh"),
            {"-c", QStringLiteral("trap '' XFSZ; ulimit -f %1; exec \"$0\" \"$@\"").arg(blocchi), kImporta,
             dir.file("dati"), dir.file("grande.dat")});
    ASSERT_TRUE(Terminato(p));
    const QString errori = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1) << errori.toStdString();
    EXPECT_TRUE(errori.contains("The archive's disk is full") ||
                errori.contains("The archive cannot be read or written: check the disk"))
        << errori.toStdString();
    EXPECT_TRUE(UnFileSemplice(archivio()));
    EXPECT_EQ(righe(), 40);
    EXPECT_EQ(IntegritaFile(archivio()), QStringLiteral("ok"));
}

// SIGTERM (a session that ends) and SIGINT close the program as its Exit does.
TEST_F(StrumentiTest, TheProgramClosesTheArchiveOnASignal)
{
    for (const int segnale : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(segnale);
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("HOME", dir.path());
        ambiente.insert("XDG_CONFIG_HOME", dir.file("config"));
        ambiente.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(ambiente);
        p.setWorkingDirectory(dir.path());
        p.start(kProgramma, {});
        segnaleAScrittura(p, archivio() + ".lock", segnale);
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << p.readAllStandardError().toStdString();
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(UnFileSemplice(archivio()));
        EXPECT_FALSE(QFile::exists(archivio() + ".lock"));
        EXPECT_EQ(IntegritaFile(archivio()), QStringLiteral("ok"));
    }
}

// Another process writes transaction after transaction while the main file
// is copied under a read lock (its next commit waits for the copy), and at
// last it is killed at a random moment. Every copy is sound and holds every
// row committed when it was taken; the killed run leaves whole transactions
// only.
TEST_F(ArchivioUnFileTest, CopiesTakenWhileAnotherProcessWritesAreWholeArchives)
{
    BancaDati().exec(QStringLiteral("CREATE TABLE Zavorra (t TEXT)"));
    DBDati::ChiudiBancaDati();
    constexpr int RighePerTransazione = 200;
    // The writer takes orders of n transactions and answers once they are
    // in; 0 means no end, answered after the first one.
    Tubo ordini, fatti;
    FiglioProcesso scrittore([&] {
        ordini.ChiudiScrittura();
        fatti.ChiudiLettura();
        DBDati::ApriBancaDati(dir.path());
        // A commit waits for the copy as long as it takes.
        sqlite3_busy_timeout(BancaDati().handle(), kAttesaMassimaMs);
        for (int n = 0; ordini.Leggi(n);) {
            for (int i = 1; n == 0 || i <= n; ++i) {
                DBDati::TransazioneArchivio t;
                BancaDati().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                "WHERE i < %1) INSERT INTO Zavorra SELECT hex(randomblob(300)) FROM n")
                                     .arg(RighePerTransazione));
                t.commit();
                if ((i == n || (n == 0 && i == 1)) && !fatti.Scrivi('x'))
                    return 1;
            }
        }
        return 0;
    });
    ordini.ChiudiLettura();
    fatti.ChiudiScrittura();
    std::mt19937 caso(20261215);
    std::uniform_int_distribution<int> quante(1, 4);
    const auto ordina = [&](int n) {
        char c = 0;
        return ordini.Scrivi(n) && fatti.Leggi(c);
    };
    ASSERT_TRUE(ordina(quante(caso))) << FiglioProcesso::Descrivi(scrittore.Uccidi());
    int ultime = 0;
    for (int prova = 0; prova < 20; ++prova) {
        SCOPED_TRACE(prova);
        const QString copia = dir.file(QStringLiteral("copia%1.mdb").arg(prova));
        int vive = 0;
        {
            // The writer is between orders: the read lock is free.
            SqlConnection lettore;
            lettore.open(archivio());
            lettore.exec(QStringLiteral("BEGIN"));
            auto st = lettore.prepare(QStringLiteral("SELECT count(*) FROM Zavorra"));
            ASSERT_TRUE(st.next());
            vive = st.integer(0);
            // Copied while the writer's next transaction runs.
            ASSERT_TRUE(ordini.Scrivi(quante(caso))) << FiglioProcesso::Descrivi(scrittore.Uccidi());
            ASSERT_TRUE(QFile::copy(archivio(), copia));
            lettore.exec(QStringLiteral("COMMIT"));
        }
        char risposta = 0;
        ASSERT_TRUE(fatti.Leggi(risposta)) << FiglioProcesso::Descrivi(scrittore.Uccidi());
        EXPECT_EQ(IntegritaFile(copia), QStringLiteral("ok"));
        SqlConnection c;
        c.open(copia);
        auto st = c.prepare(QStringLiteral("SELECT count(*) FROM Zavorra"));
        ASSERT_TRUE(st.next());
        EXPECT_EQ(st.integer(0), vive);
        ultime = vive;
    }
    // Any moment of the kill leaves whole transactions: the pause only
    // varies where it falls.
    ASSERT_TRUE(ordina(0)) << FiglioProcesso::Descrivi(scrittore.Uccidi());
    QThread::usleep(std::uniform_int_distribution<int>(0, 40000)(caso));
    const int stato = scrittore.Uccidi();
    EXPECT_TRUE(WIFSIGNALED(stato)) << FiglioProcesso::Descrivi(stato);
    EXPECT_GT(ultime, 0);

    DBDati::ApriBancaDati(dir.path());
    const int righe = conta(QStringLiteral("SELECT count(*) FROM Zavorra"));
    EXPECT_GT(righe, ultime);
    EXPECT_EQ(righe % RighePerTransazione, 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pragma_integrity_check WHERE integrity_check = 'ok'")), 1);
    EXPECT_TRUE(DBDati::ChiudiBancaDati());
    EXPECT_TRUE(UnFileSemplice(archivio()));
}
