#pragma once
// The runs the parameter dialogs start: for the charted security, or for
// every security whose first market group is the chosen one. Each security's
// run-parameter rows are replaced together with its trades.
#include "trading/SistemaTrading.h"
#include <QString>
#include <functional>

namespace EsecuzioneTS {

// Optimises the system's security; its run-parameter rows are replaced with
// its trades.
// True when the run was not cancelled (the results window then opens). A
// start date after the security's last day runs its whole history from the
// indicator's first day, and the user is told so at the end.
bool EseguiSingolo(SistemaTrading &ts, const TestiParametri &testi);

enum class EsitoGruppo {
    NessunGruppo, // nothing done; the dialog stays open
    NessunTitolo, // nothing done; the dialog stays open
    Annullato,
    Completato,
};

// Runs the system for every security whose first market group is gruppo,
// in name order, telling stato "Elaborating " and the name before each;
// stops after a cancelled security. avvio runs once, when the group has
// securities, before the first of them. Shows "Nessun Gruppo Selezionato",
// "Nessun Titolo nel Gruppo", "Operazione Annullata" or "Elaborazione
// completata correttamente", followed by how many securities had no data
// after the start date and so ran from the indicator's first day. The
// system's security is cleared at the end.
EsitoGruppo EseguiGruppo(SistemaTrading &ts, const QString &gruppo, const TestiParametri &testi,
                         const std::function<void(const QString &)> &stato,
                         const std::function<void()> &avvio = {});

} // namespace EsecuzioneTS
