/*
 * Counts open long tasks, signalling cambiato only when the count leaves or returns to zero, and
 * installs the latest instance as CompitoLungo's check for refusing writers.
 */
#include "shell/CompitiLunghi.h"
#include "core/CompitoLungo.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"

namespace {
CompitiLunghi *registrati = nullptr;
} // namespace

CompitiLunghi::CompitiLunghi()
{
    registrati = this;
    CompitoLungo::ImpostaControllo([this] { return Rifiuta(); });
}

CompitiLunghi::~CompitiLunghi()
{
    // An older instance being destroyed leaves the latest registration in place.
    if (registrati != this)
        return;
    registrati = nullptr;
    CompitoLungo::ImpostaControllo({});
}

void CompitiLunghi::Inizia()
{
    if (aperti_++ == 0)
        emit cambiato(true);
}

void CompitiLunghi::Finisce()
{
    // An unmatched Finisce at zero is ignored; fine follows only the close of the last task, and
    // only once closing was requested.
    if (aperti_ == 0 || --aperti_ > 0)
        return;
    emit cambiato(false);
    if (chiusura_)
        emit fine();
}

bool CompitiLunghi::Rifiuta() const
{
    if (!InCorso())
        return false;
    using Internationalization::TraduciMessaggio;
    Messaggi::corrente().mostra(TraduciMessaggio(QStringLiteral("Un'altra operazione è in corso: attendere che termini.")),
                                TraduciMessaggio(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok,
                                Messaggi::Icona::Informazione);
    return true;
}
