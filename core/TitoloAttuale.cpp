/*
 * Checks that a security a window read earlier still exists before a write keyed by its code.
 * Esiste compares the archive's current name for the code with the name the window holds.
 * Controlla and ControllaElenco build on it for one security and for a list, and both show a
 * message and return false when a security is gone.
 */
#include "core/TitoloAttuale.h"
#include "core/DBDatiQuery.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"

namespace TitoloAttuale {

bool Esiste(int16_t cod, const QString &nome)
{
    // A null result means no security has this code; a code that now belongs to another name fails
    // the comparison too.
    const QVariant inArchivio = DBDati::LeggiNomeTitolo(cod);
    return !inArchivio.isNull() && inArchivio.toString() == nome;
}

bool Controlla(int16_t cod, const QString &nome)
{
    if (Esiste(cod, nome))
        return true;
    using Internationalization::TraduciMessaggio;
    Messaggi::corrente().mostra(
        TraduciMessaggio(QStringLiteral("Il titolo {1} non esiste più nell'archivio o è stato cambiato in un'altra "
                                        "finestra: nulla è stato scritto. Chiudere la finestra e aprirla di nuovo."),
                         QString(), nome),
        TraduciMessaggio(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok, Messaggi::Icona::Avviso);
    return false;
}

bool ControllaElenco(const std::vector<Voce> &elenco, const std::function<void(const std::vector<size_t> &)> &rileggi)
{
    std::vector<size_t> andati;
    // Every entry is checked, so `andati` holds all the gone positions, not only the first.
    for (size_t i = 0; i < elenco.size(); ++i)
        if (!Esiste(elenco[i].codice, elenco[i].nome))
            andati.push_back(i);
    if (andati.empty())
        return true;
    // `rileggi` gets the positions in ascending order, as the loop found them, before the message
    // appears.
    rileggi(andati);
    using Internationalization::TraduciMessaggio;
    Messaggi::corrente().mostra(
        TraduciMessaggio(QStringLiteral("Il titolo {1} non esiste più o è stato cambiato in un'altra finestra: "
                                        "l'elenco dei titoli è stato letto di nuovo. Controllare la scelta e "
                                        "ripetere il comando."),
                         QString(), elenco[andati.front()].nome),
        TraduciMessaggio(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok, Messaggi::Icona::Informazione);
    return false;
}

} // namespace TitoloAttuale
