#include "core/SegnaliArresto.h"
#include <cerrno>
#include <csignal>
#include <iterator>

namespace SegnaliArresto {
namespace {
constexpr int Arresto[] = {SIGTERM, SIGINT, SIGHUP, SIGXFSZ};
struct sigaction precedenti[std::size(Arresto)];
bool installati = false;

volatile std::sig_atomic_t ricevuto = 0;

extern "C" void registra(int segnale) { ricevuto = segnale; }

// The caller's handler, called with errno kept: the signal may land between
// a failed call and the line that reads its errno.
void (*volatile chiamato)(int) = nullptr;

extern "C" void gestisci(int segnale)
{
    const int errore = errno;
    chiamato(segnale);
    errno = errore;
}
} // namespace

void Installa(void (*gestore)(int))
{
    chiamato = gestore;
    for (std::size_t i = 0; i < std::size(Arresto); ++i) {
        struct sigaction prima {};
        sigaction(Arresto[i], nullptr, &prima);
        if (!installati)
            precedenti[i] = prima;
        // A hangup ignored by the caller (nohup) stays ignored.
        if (Arresto[i] == SIGHUP && prima.sa_handler == SIG_IGN)
            continue;
        struct sigaction azione {};
        azione.sa_handler = Arresto[i] == SIGXFSZ ? SIG_IGN : gestisci;
        sigemptyset(&azione.sa_mask);
        azione.sa_flags = SA_RESTART;
        sigaction(Arresto[i], &azione, nullptr);
    }
    installati = true;
}

void Ripristina()
{
    if (!installati)
        return;
    for (std::size_t i = 0; i < std::size(Arresto); ++i)
        sigaction(Arresto[i], &precedenti[i], nullptr);
    installati = false;
}

void InstallaRegistro() { Installa(registra); }

int Ricevuto() { return ricevuto; }

} // namespace SegnaliArresto
