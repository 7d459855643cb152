/*
 * Shows the maintenance windows' messages through Messaggi::corrente, translating texts and titles
 * with `traduci` first. Only informaConTitolo shows its title untranslated. erroreArchivio appends
 * ErroreArchivio::Testo to a translated prefix.
 */
#include "dataimport/AvvisoManutenzione.h"
#include "core/ErroreArchivio.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"

namespace AvvisoManutenzione {

QString traduci(const QString &testo, const QString &p1, const QString &p2)
{
    // p1 and p2 are handed on for {1} and {2}.
    return Internationalization::TraduciMessaggio(testo, QString(), p1, p2);
}

void informa(const QString &testo, const QString &p1, const QString &p2)
{
    Messaggi::corrente().mostra(traduci(testo, p1, p2), traduci(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok,
                                Messaggi::Icona::Informazione);
}

void informaConTitolo(const QString &testo, const QString &titolo)
{
    // The text is translated with no values to fill.
    Messaggi::corrente().mostra(traduci(testo), titolo, Messaggi::Pulsanti::Ok, Messaggi::Icona::Informazione);
}

void errore(const QString &testo, const QString &titolo)
{
    Messaggi::corrente().mostra(traduci(testo), traduci(titolo), Messaggi::Pulsanti::Ok, Messaggi::Icona::Errore);
}

bool chiedi(const QString &testo)
{
    return Messaggi::corrente().mostra(traduci(testo), traduci(QStringLiteral("Attenzione")), Messaggi::Pulsanti::SiNo,
                                       Messaggi::Icona::Informazione)
        == Messaggi::Risposta::Si;
}

void erroreArchivio(const std::exception &e)
{
    // Only the prefix and the title go through `traduci`; the error text is appended as
    // ErroreArchivio::Testo gives it.
    Messaggi::corrente().mostra(traduci(QStringLiteral("Operazione non eseguita:")) + QLatin1Char(' ') +
                                    ErroreArchivio::Testo(e),
                                traduci(QStringLiteral("Errore")), Messaggi::Pulsanti::Ok, Messaggi::Icona::Errore);
}

} // namespace AvvisoManutenzione
