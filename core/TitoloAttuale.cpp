#include "core/TitoloAttuale.h"
#include "core/DBDatiQuery.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"

namespace TitoloAttuale {

bool Esiste(int16_t cod, const QString &nome)
{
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

} // namespace TitoloAttuale
