/*
 * Passes the trading windows' requests on to the services set by ImpostaServizi. While none are
 * set, each call does nothing or returns a silent progress object. Status texts go straight to the
 * main window.
 */
#include "trading/ServiziTS.h"
#include "chart/FinestraPrincipale.h"

namespace FinestreTS {
namespace {
// The pointer is not owned: whoever sets it must keep it alive, or set it back to null.
ServiziTS *attuali = nullptr;
}

void ImpostaServizi(ServiziTS *servizi) { attuali = servizi; }

void TraduciForm(QWidget *form)
{
    if (attuali)
        attuali->TraduciForm(form);
}

std::unique_ptr<Progresso> ApriProgresso(QWidget *owner)
{
    if (attuali)
        return attuali->ApriProgresso(owner);
    // Callers always get a progress object, even with no services set.
    return std::make_unique<ProgressoMuto>();
}

void AggiungiGrafico(const QString &nome)
{
    if (attuali)
        attuali->AggiungiGrafico(nome);
}

bool Occupato() { return attuali && attuali->Occupato(); }

QWidget *Proprietario() { return Principale() ? Principale()->finestra() : nullptr; }

void Stato(const QString &chiave, const QString &testo)
{
    if (Principale())
        Principale()->SBGraficoTesto(chiave, testo);
}
} // namespace FinestreTS
