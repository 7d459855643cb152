#pragma once
// Helpers shared by the tests: a recording message interface, scratch
// folders, and second processes that end with the test whatever happens.
#include "core/Messaggi.h"
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <sys/types.h>
#include <type_traits>

struct MessaggioRegistrato {
    QString testo;
    QString titolo;
    Messaggi::Pulsanti pulsanti;
    Messaggi::Icona icona;
};

// Records every message; questions take the queued answers, then the default.
class MessaggiRegistrati : public Messaggi {
public:
    MessaggiRegistrati() { Messaggi::imposta(this); }
    ~MessaggiRegistrati() override { Messaggi::imposta(nullptr); }

    Risposta mostra(const QString &testo, const QString &titolo, Pulsanti pulsanti, Icona icona) override;
    void attesa(bool attiva) override { attese += attiva ? 1 : -1; }

    std::vector<MessaggioRegistrato> messaggi;
    std::deque<Risposta> risposte;
    Risposta predefinita = Risposta::Si;
    int attese = 0;

    QStringList testi() const;
};

// A scratch folder that is removed with the object.
class CartellaTemporanea {
public:
    CartellaTemporanea();
    QString path() const { return dir_.path(); }
    QString file(const QString &nome) const { return dir_.filePath(nome); }
    void scrivi(const QString &nome, const QByteArray &contenuto) const;
private:
    QTemporaryDir dir_;
};

// Qt parses a settings file once per process and again only when its size
// or its time changed, so a file the process just wrote, or rewrote within
// the same millisecond at the same size, reads back from memory. Moves the
// file to a name in its folder that no settings object has used yet, where
// it is read from the disk, and returns that name.
QString DaRileggere(const QString &file);

// The bound of every wait for something that comes in moments on an idle
// machine: no load stretches a moment this far, so reaching it means what
// was awaited never came.
constexpr int kAttesaMassimaMs = 5 * 60 * 1000;

// Lets events run (when there is an application) until the condition
// holds; false once kAttesaMassimaMs have passed without it.
bool AspettaChe(const std::function<bool()> &condizione);

class QProcess;
// Waits for a started process to end; a failure names the program and
// gives what it wrote on its error output.
::testing::AssertionResult Terminato(QProcess &p);

// A second process made by fork. The child runs `corpo` and leaves with
// _exit on every path, with what `corpo` returns or EccezioneNelFiglio when
// it throws: it never returns into the test program, whose remaining tests
// it would run again. Checks made in the child are not seen: it reports
// through its exit code or a Tubo. Whatever way the test leaves, the object
// kills the child if it still runs and reaps it.
class FiglioProcesso {
public:
    static constexpr int EccezioneNelFiglio = 125;

    explicit FiglioProcesso(const std::function<int()> &corpo);
    ~FiglioProcesso();
    FiglioProcesso(const FiglioProcesso &) = delete;
    FiglioProcesso &operator=(const FiglioProcesso &) = delete;

    pid_t pid() const { return pid_; }
    // True once the child has ended, and reaped; never waits.
    bool Finito();
    // Waits for the child to end; its waitpid() status.
    int Aspetta();
    // SIGKILL unless it has ended already, then reaps it; its waitpid() status.
    int Uccidi();
    // "exited with 3", "killed by signal 9", for failure messages.
    static std::string Descrivi(int stato);

private:
    pid_t pid_ = -1;
    int stato_ = 0;
    bool raccolto_ = false;
};

// A one-way channel between a test and its FiglioProcesso: after the fork each side
// closes the end it does not use, so that a read ends, with false, once the
// other side has died. Both ends close with the object.
class Tubo {
public:
    Tubo();
    ~Tubo();
    Tubo(const Tubo &) = delete;
    Tubo &operator=(const Tubo &) = delete;

    void ChiudiLettura();
    void ChiudiScrittura();
    bool Scrivi(const void *dati, std::size_t n);
    // Blocks until n bytes have come; false if the writing end closed first.
    bool Leggi(void *dati, std::size_t n);

    template <typename T>
    bool Scrivi(const T &v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        return Scrivi(&v, sizeof v);
    }
    template <typename T>
    bool Leggi(T &v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        return Leggi(&v, sizeof v);
    }

private:
    int fd_[2] = {-1, -1};
};
