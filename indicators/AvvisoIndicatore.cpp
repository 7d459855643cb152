/*
 * Shows indicator warnings through the current Messaggi object, with the translated title
 * Attenzione and an OK button. mostra and duplicato translate the text first, while the Tradotto
 * forms show it as given.
 */
#include "indicators/AvvisoIndicatore.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"

namespace AvvisoIndicatore {
namespace {
void avviso(const QString &testo, Messaggi::Icona icona)
{
    Messaggi::corrente().mostra(testo, traduci(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok, icona);
}
} // namespace

QString traduci(const QString &testo) { return Internationalization::TraduciMessaggio(testo); }

void mostra(const QString &testo) { avviso(traduci(testo), Messaggi::Icona::Nessuna); }

void duplicato(const QString &testo) { avviso(traduci(testo), Messaggi::Icona::Informazione); }

void mostraTradotto(const QString &testo) { avviso(testo, Messaggi::Icona::Nessuna); }

void duplicatoTradotto(const QString &testo) { avviso(testo, Messaggi::Icona::Informazione); }

QString numero(int n)
{
    // Example: 5 gives " 5", 0 gives " 0", -3 gives "-3".
    return n >= 0 ? QStringLiteral(" ") + QString::number(n) : QString::number(n);
}

} // namespace AvvisoIndicatore
