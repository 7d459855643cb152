#include "dataimport/AvvisoManutenzione.h"
#include "core/ErroreNumerato.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "core/Sqlite.h"

namespace AvvisoManutenzione {

QString traduci(const QString &testo, const QString &p1, const QString &p2)
{
    return Internationalization::TraduciMessaggio(testo, QString(), p1, p2);
}

void informa(const QString &testo, const QString &p1, const QString &p2)
{
    Messaggi::corrente().mostra(traduci(testo, p1, p2), traduci(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok,
                                Messaggi::Icona::Informazione);
}

void informaConTitolo(const QString &testo, const QString &titolo)
{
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
    QString testo;
    if (const auto *db = dynamic_cast<const DbError *>(&e))
        testo = QString::number(db->numero()) + QLatin1Char(' ') + db->descrizione();
    else if (const auto *n = dynamic_cast<const ErroreNumerato *>(&e))
        testo = QString::number(n->numero()) + QLatin1Char(' ') + n->descrizione();
    else
        testo = QString::fromUtf8(e.what());
    Messaggi::corrente().mostra(traduci(QStringLiteral("Operazione non eseguita:")) + QLatin1Char(' ') + testo,
                                traduci(QStringLiteral("Errore")), Messaggi::Pulsanti::Ok, Messaggi::Icona::Errore);
}

} // namespace AvvisoManutenzione
