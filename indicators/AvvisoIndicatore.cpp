#include "indicators/AvvisoIndicatore.h"
#include "core/Messaggi.h"

namespace AvvisoIndicatore {

void mostra(const QString &testo)
{
    Messaggi::corrente().mostra(testo, QStringLiteral("Attenzione"), Messaggi::Pulsanti::Ok,
                                Messaggi::Icona::Nessuna);
}

void duplicato(const QString &testo)
{
    Messaggi::corrente().mostra(testo, QStringLiteral("Attenzione"), Messaggi::Pulsanti::Ok,
                                Messaggi::Icona::Informazione);
}

QString numero(int n)
{
    return n >= 0 ? QStringLiteral(" ") + QString::number(n) : QString::number(n);
}

} // namespace AvvisoIndicatore
