// Signals and a file-size limit at each path of the program and its tools:
// every run ends by itself, says why when it failed, and leaves the archive
// as one sound plain file holding whole imports only.
#include "FileArchivio.h"
#include "TestSupport.h"
#include "core/ArchivioVuoto.h"
#include "core/Sqlite.h"
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

const QString kProgramma = QStringLiteral(VELARIX_BINARY_DIR "/app/velarix");
const QString kImporta = QStringLiteral(VELARIX_BINARY_DIR "/app/velarix-importa");
const QString kMkArchive = QStringLiteral(VELARIX_BINARY_DIR "/app/velarix-mkarchive");

QByteArray fileDiScambio(int righe, int primoGiorno)
{
    QByteArray testo = "DNTVCOLH\r\n";
    testo.reserve(righe * 48);
    const QDate inizio(1990, 1, 1);
    for (int i = 0; i < righe; ++i)
        testo += inizio.addDays(primoGiorno + i / 20).toString(Qt::ISODate).toLatin1() + ",Titolo " +
                 QByteArray::number(i % 20) + ",T" + QByteArray::number(i % 20) + ",1000,10.5,10.25,10,11\r\n";
    return testo;
}

// What a child needs to exec a program, made before the fork: after it,
// only calls that are safe there run.
class Comando {
public:
    Comando(const QString &programma, const QStringList &argomenti, const QString &cartella, const QString &uscita)
        : dir_(QFile::encodeName(cartella)), file_(QFile::encodeName(uscita))
    {
        testi_.push_back(QFile::encodeName(programma));
        for (const QString &a : argomenti)
            testi_.push_back(QFile::encodeName(a));
        for (QByteArray &t : testi_)
            argv_.push_back(t.data());
        argv_.push_back(nullptr);
        const QByteArray home = QFile::encodeName(cartella);
        ambiente_ = {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config", "XDG_CACHE_HOME=" + home + "/cache",
                     "QT_QPA_PLATFORM=offscreen", "PATH=/usr/bin:/bin"};
        for (const char *v : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
            if (const char *valore = std::getenv(v))
                ambiente_.push_back(QByteArray(v) + '=' + valore);
        for (QByteArray &e : ambiente_)
            envp_.push_back(e.data());
        envp_.push_back(nullptr);
    }
    // In the child: the output into the file, then the program. Returns only when that fails.
    int Esegui(rlim_t limiteFile) const
    {
        const int fd = ::open(file_.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::chdir(dir_.constData()) != 0 || ::dup2(fd, 1) < 0 || ::dup2(fd, 2) < 0)
            return 126;
        // As from a terminal, whatever the test runner ignores.
        for (const int s : {SIGTERM, SIGINT, SIGHUP})
            ::signal(s, SIG_DFL);
        const struct rlimit limite {limiteFile, limiteFile};
        if (::setrlimit(RLIMIT_FSIZE, &limite) != 0)
            return 126;
        ::execve(argv_[0], argv_.data(), envp_.data());
        return 127;
    }

private:
    QByteArray dir_, file_;
    std::vector<QByteArray> testi_, ambiente_;
    std::vector<char *> argv_, envp_;
};

// A program run in a child, its output in a file; killed and reaped
// whatever the test does.
class Processo {
public:
    Processo(const QString &programma, const QStringList &argomenti, const QString &cartella, const QString &uscita,
             rlim_t limiteFile = RLIM_INFINITY)
        : uscita_(uscita), comando_(programma, argomenti, cartella, uscita),
          figlio_([this, limiteFile] { return comando_.Esegui(limiteFile); })
    {
    }

    void segnale(int s) const { ::kill(figlio_.pid(), s); }
    // Waits for the end, up to the bound; false when it has not ended.
    bool fine()
    {
        return AspettaChe([this] { return figlio_.Finito(); });
    }
    // True once the condition holds; false when the process ended first or
    // the bound passed.
    bool finoA(const std::function<bool()> &condizione)
    {
        bool vista = false;
        AspettaChe([&] { return (vista = condizione()) || figlio_.Finito(); });
        return vista || (figlio_.Finito() && condizione());
    }
    // How it ended, or "running", to compare and print.
    std::string esito()
    {
        return figlio_.Finito() ? FiglioProcesso::Descrivi(figlio_.Aspetta()) : "running";
    }
    QString output() const
    {
        QFile f(uscita_);
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }

private:
    QString uscita_;
    Comando comando_;
    FiglioProcesso figlio_;
};

QStringList fileAccanto(const QString &archivio)
{
    QStringList l;
    for (const char *s : {"-journal", "-wal", "-shm", ".lock"})
        if (QFile::exists(archivio + QLatin1String(s)))
            l << archivio + QLatin1String(s);
    return l;
}

std::string uscita(int codice) { return "exited with " + std::to_string(codice); }

class SegnaliELimitiTest : public ::testing::Test {
protected:
    void SetUp() override { QDir(dir.path()).mkpath(QStringLiteral("config")); }
    QString archivio() const { return dir.file(QStringLiteral("dati/veldati.mdb")); }
    void nuovoArchivio() const
    {
        QDir(dir.file(QStringLiteral("dati"))).removeRecursively();
        QDir(dir.file(QStringLiteral("importa"))).removeRecursively();
        CreaArchivioVuoto(dir.file(QStringLiteral("dati")));
    }
    // The archive as a copy of it would be read: one sound plain file.
    void archivioSano(int righeAttese) const
    {
        EXPECT_EQ(fileAccanto(archivio()).join(u' ').toStdString(), "");
        EXPECT_EQ(IntegritaFile(archivio()), QStringLiteral("ok"));
        EXPECT_EQ(RigheNelFile(archivio(), "Chiusura"), righeAttese);
    }
    CartellaTemporanea dir;
};

} // namespace

// The program, while it runs and while its start-up asks whether to import
// the waiting files: a signal closes it as its Exit does, and nothing waiting
// is imported behind the user's back.
TEST_F(SegnaliELimitiTest, TheProgramEndsOnEachSignalAtEachPath)
{
    const struct {
        const char *percorso;
        bool fileInAttesa;
    } percorsi[] = {{"running", false}, {"start-up question on the waiting files", true}};
    // The waiting files are looked for beside the program: a link to it in
    // the scratch folder, with the language file it reads there.
    const QString programmaQui = dir.file(QStringLiteral("velarix"));
    ASSERT_EQ(::link(QFile::encodeName(kProgramma).constData(), QFile::encodeName(programmaQui).constData()), 0)
        << std::strerror(errno);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELARIX_SOURCE_DIR "/resources/Lingua.ini"), dir.file(QStringLiteral("Lingua.ini"))));
    for (const auto &p : percorsi) {
        for (const int segnale : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(p.percorso) + ", signal " + std::to_string(segnale));
            nuovoArchivio();
            const QByteArray inAttesa = fileDiScambio(100, 0);
            if (p.fileInAttesa) {
                QDir(dir.path()).mkpath(QStringLiteral("importa"));
                dir.scrivi(QStringLiteral("importa/a.dat"), inAttesa);
            }
            Processo programma(programmaQui, {}, dir.path(), dir.file(QStringLiteral("uscita.txt")));
                // The lock is taken after the handlers are in place, before the archive is read.
            ASSERT_TRUE(programma.finoA([&] { return QFile::exists(archivio() + ".lock"); }))
                << "the program did not take the archive: " << programma.esito() << "\n"
                << programma.output().toStdString();
            programma.segnale(segnale);
            ASSERT_TRUE(programma.fine())
                << "the program is still open " << kAttesaMassimaMs / 1000 << " s after the signal";
            EXPECT_EQ(programma.esito(), uscita(0)) << programma.output().toStdString();
            archivioSano(0);
            if (p.fileInAttesa) {
                QFile f(dir.file(QStringLiteral("importa/a.dat")));
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_EQ(f.readAll(), inAttesa);
            }
        }
    }
}

// velarix-importa: a signal in the middle of a file stops it with that file
// rolled back; a file-size limit fails the import as a full disk does, with a
// message, instead of killing the tool with its journal hot.
TEST_F(SegnaliELimitiTest, TheImportToolEndsOnEachSignalAndOnAFileSizeLimit)
{
    dir.scrivi(QStringLiteral("piccolo.dat"), fileDiScambio(40, 0));
    dir.scrivi(QStringLiteral("grande.dat"), fileDiScambio(400000, 100));
    const struct {
        const char *caso;
        int segnale;
        bool limite;
    } casi[] = {
        {"SIGTERM", SIGTERM, false}, {"SIGINT", SIGINT, false}, {"SIGHUP", SIGHUP, false},
        {"file-size limit", 0, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        nuovoArchivio();
        // Room for the small file, not for the large one.
        const rlim_t limite = c.limite ? static_cast<rlim_t>(QFileInfo(archivio()).size() + 64 * 1024) : RLIM_INFINITY;
        Processo importa(kImporta, {dir.file("dati"), dir.file("piccolo.dat"), dir.file("grande.dat")}, dir.path(),
                         dir.file(QStringLiteral("uscita.txt")), limite);
        if (c.segnale) {
            // Its journal is there once a file is under way.
            ASSERT_TRUE(importa.finoA([&] { return QFile::exists(archivio() + "-journal"); }))
                << importa.esito() << "\n" << importa.output().toStdString();
            importa.segnale(c.segnale);
        }
        ASSERT_TRUE(importa.fine()) << "velarix-importa did not end";
        const QString testo = importa.output();
        EXPECT_EQ(importa.esito(), uscita(c.segnale ? 128 + c.segnale : 1)) << testo.toStdString();
        if (c.segnale) {
            EXPECT_TRUE(testo.contains(QStringLiteral("velarix-importa: stopped by signal %1").arg(c.segnale)))
                << testo.toStdString();
        } else {
            EXPECT_TRUE(testo.contains(QStringLiteral("velarix-importa: ")) &&
                        testo.contains(QStringLiteral("check the disk")))
                << testo.toStdString();
        }
        // The small file may or may not be in when a signal comes; never a part of one.
        const int n = RigheNelFile(archivio(), "Chiusura");
        EXPECT_TRUE(n == 0 || n == 40) << n;
        archivioSano(n);
        if (c.limite) {
            EXPECT_EQ(n, 40);
        }
    }
}

// velarix-mkarchive under a file-size limit: a clear refusal, and nothing
// half-written left behind, neither a new archive nor a temporary file beside
// the workgroup file it was to replace.
TEST_F(SegnaliELimitiTest, ArchiveCreationUnderAFileSizeLimitFailsCleanly)
{
    const QString nuova = dir.file(QStringLiteral("nuovo"));
    {
        Processo crea(kMkArchive, {nuova}, dir.path(), dir.file(QStringLiteral("uscita.txt")), 1024);
        ASSERT_TRUE(crea.fine());
        EXPECT_EQ(crea.esito(), uscita(1)) << crea.output().toStdString();
        EXPECT_TRUE(crea.output().startsWith(QStringLiteral("velarix-mkarchive: "))) << crea.output().toStdString();
        EXPECT_EQ(QDir(nuova).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString(), "");
    }
    nuovoArchivio();
    const QString gruppo = dir.file(QStringLiteral("dati/Velarix.MDW"));
    QFile f(gruppo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray prima = f.readAll();
    f.close();
    {
        // Below the workgroup file's size; the message's first bytes still go out.
        Processo gruppoLavoro(kMkArchive, {dir.file("dati"), "--workgroup"}, dir.path(),
                              dir.file(QStringLiteral("uscita.txt")), 64);
        ASSERT_TRUE(gruppoLavoro.fine());
        EXPECT_EQ(gruppoLavoro.esito(), uscita(1)) << gruppoLavoro.output().toStdString();
        EXPECT_TRUE(gruppoLavoro.output().startsWith(QStringLiteral("velarix-mkarchive: ")))
            << gruppoLavoro.output().toStdString();
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), prima);
    EXPECT_EQ(QDir(dir.file("dati")).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString(),
              "Velarix.MDW veldati.mdb");
}
