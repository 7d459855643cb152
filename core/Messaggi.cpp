#include "core/Messaggi.h"
#include <cstdio>

namespace {
// Without a user interface (tools, tests that set nothing) messages go to stderr
// and questions are answered with the first choice.
class MessaggiConsole : public Messaggi {
public:
    Risposta mostra(const QString &testo, const QString &titolo, Pulsanti pulsanti, Icona) override {
        std::fprintf(stderr, "%s: %s\n", qPrintable(titolo), qPrintable(testo));
        return pulsanti == Pulsanti::Ok || pulsanti == Pulsanti::OkAnnulla ? Risposta::Ok : Risposta::Si;
    }
    void attesa(bool) override {}
};

MessaggiConsole console;
Messaggi *attuale = &console;
} // namespace

Messaggi &Messaggi::corrente() { return *attuale; }
void Messaggi::imposta(Messaggi *m) { attuale = m ? m : &console; }
