/*
 * Test helpers: a message box that records each message and answers from a queue, a temporary
 * folder, a wait polled up to kAttesaMassimaMs, a forked child process that can be awaited or
 * killed, and a socket pair used as a pipe between processes. The child of FiglioProcesso runs its
 * body right after fork and leaves with _exit, so it never returns into the test. Tubo's reads and
 * writes loop until the whole buffer has moved, and report false on a closed or failed side.
 */
#include "TestSupport.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <stdexcept>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

Messaggi::Risposta MessaggiRegistrati::mostra(const QString &testo, const QString &titolo, Pulsanti pulsanti,
                                              Icona icona)
{
    messaggi.push_back({testo, titolo, pulsanti, icona});
    // A message with only OK takes nothing from the queue, so the queue holds answers for
    // questions alone.
    if (pulsanti == Pulsanti::Ok)
        return Risposta::Ok;
    if (!risposte.empty()) {
        const Risposta r = risposte.front();
        risposte.pop_front();
        return r;
    }
    // Once the queue is empty every question gets predefinita.
    return predefinita;
}

QStringList MessaggiRegistrati::testi() const
{
    QStringList l;
    for (const auto &m : messaggi)
        l << m.testo;
    return l;
}

CartellaTemporanea::CartellaTemporanea()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

void CartellaTemporanea::scrivi(const QString &nome, const QByteArray &contenuto) const
{
    QFile f(file(nome));
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write a test file");
    f.write(contenuto);
}

QString DaRileggere(const QString &file)
{
    static int numero = 0;
    const QFileInfo info(file);
    // "/tmp/a/set.ini" becomes "/tmp/a/riletto-1-set.ini"; the counter keeps later names apart.
    const QString nuovo = info.dir().filePath(QStringLiteral("riletto-%1-%2").arg(++numero).arg(info.fileName()));
    if (!QFile::rename(file, nuovo))
        throw std::runtime_error("cannot rename a settings file to read it again");
    return nuovo;
}

bool AspettaChe(const std::function<bool()> &condizione)
{
    const QDeadlineTimer limite(kAttesaMassimaMs);
    while (!condizione()) {
        if (limite.hasExpired())
            return false;
        // Events are processed only when an application exists; the short sleep keeps the loop
        // from spinning.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    }
    return true;
}

::testing::AssertionResult Terminato(QProcess &p)
{
    if (p.waitForFinished(kAttesaMassimaMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << p.program().toStdString() << " did not end ("
                                         << p.errorString().toStdString() << "); it wrote: "
                                         << p.readAllStandardError().toStdString();
}

FiglioProcesso::FiglioProcesso(const std::function<int()> &corpo)
{
    pid_ = fork();
    if (pid_ < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
    if (pid_ == 0) {
        // An exception thrown by the body leaves the code at EccezioneNelFiglio.
        int codice = EccezioneNelFiglio;
        try {
            codice = corpo();
        } catch (...) {
        }
        // _exit skips the destructors, atexit handlers and stdio flushes the child shares with the
        // parent's copy.
        _exit(codice);
    }
}

FiglioProcesso::~FiglioProcesso() { Uccidi(); }

bool FiglioProcesso::Finito()
{
    if (!raccolto_) {
        // With WNOHANG, waitpid gives 0 while the child is still running.
        const pid_t r = waitpid(pid_, &stato_, WNOHANG);
        if (r == pid_) {
            raccolto_ = true;
        } else if (r < 0 && errno != EINTR) {
            stato_ = -1; // reaped by someone else: it has ended
            raccolto_ = true;
        }
    }
    return raccolto_;
}

int FiglioProcesso::Aspetta()
{
    while (!raccolto_) {
        // An interrupted wait simply loops and waits again.
        if (waitpid(pid_, &stato_, 0) == pid_) {
            raccolto_ = true;
        } else if (errno != EINTR) {
            stato_ = -1; // reaped by someone else: nothing left to wait for
            raccolto_ = true;
        }
    }
    return stato_;
}

int FiglioProcesso::Uccidi()
{
    // The signal goes only to an unreaped child, whose pid cannot yet belong to another process.
    if (!raccolto_)
        kill(pid_, SIGKILL);
    return Aspetta();
}

std::string FiglioProcesso::Descrivi(int stato)
{
    // -1 is the value Finito and Aspetta store when the status could not be collected.
    if (stato == -1)
        return "status unknown";
    if (WIFEXITED(stato))
        return "exited with " + std::to_string(WEXITSTATUS(stato));
    if (WIFSIGNALED(stato))
        return "killed by signal " + std::to_string(WTERMSIG(stato));
    return "status " + std::to_string(stato);
}

Tubo::Tubo()
{
    // A socket pair rather than a pipe: a write to a side that has died
    // fails instead of killing the writer with SIGPIPE.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fd_) != 0)
        throw std::system_error(errno, std::generic_category(), "socketpair");
}

Tubo::~Tubo()
{
    ChiudiLettura();
    ChiudiScrittura();
}

void Tubo::ChiudiLettura()
{
    // Setting -1 makes a second close, as from the destructor, do nothing.
    if (fd_[0] >= 0)
        close(fd_[0]);
    fd_[0] = -1;
}

void Tubo::ChiudiScrittura()
{
    if (fd_[1] >= 0)
        close(fd_[1]);
    fd_[1] = -1;
}

bool Tubo::Scrivi(const void *dati, std::size_t n)
{
    const char *p = static_cast<const char *>(dati);
    while (n > 0) {
        // A partial send moves p forward and sends the rest; 0 or an error other than EINTR stops
        // with false.
        const ssize_t scritti = send(fd_[1], p, n, MSG_NOSIGNAL);
        if (scritti < 0 && errno == EINTR)
            continue;
        if (scritti <= 0)
            return false;
        p += scritti;
        n -= static_cast<std::size_t>(scritti);
    }
    return true;
}

bool Tubo::Leggi(void *dati, std::size_t n)
{
    char *p = static_cast<char *>(dati);
    while (n > 0) {
        const ssize_t letti = recv(fd_[0], p, n, 0);
        if (letti < 0 && errno == EINTR)
            continue;
        // 0 means the other side closed before n bytes arrived.
        if (letti <= 0)
            return false;
        p += letti;
        n -= static_cast<std::size_t>(letti);
    }
    return true;
}
