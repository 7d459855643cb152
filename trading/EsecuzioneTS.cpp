/*
 * Runs a trading system for the charted security or for each security of a market group, reporting
 * every outcome in a message box. EseguiSingolo optimises the security the system already holds.
 * EseguiGruppo first collects the group's security names. For each name it hooks a fresh Titolo
 * into the system, optimises it and unhooks it again, counting the securities whose start date
 * fell after their last day. Cancellation is read from the system after each security and ends the
 * loop.
 */
#include "trading/EsecuzioneTS.h"
#include "core/DBDatiQuery.h"
#include "core/Formato.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include <QScopeGuard>
#include <QStringList>
#include <memory>

namespace EsecuzioneTS {
namespace {
// Every message of a run shares this title, button and icon.
void avviso(const QString &testo)
{
    Messaggi::corrente().mostra(testo, Internationalization::TraduciMessaggio(QStringLiteral("Attenzione")),
                                Messaggi::Pulsanti::Ok, Messaggi::Icona::Nessuna);
}

void avviso(const char *testo) { avviso(Internationalization::TraduciMessaggio(QString::fromUtf8(testo))); }

// The names of the securities whose first market group is gruppo, by name.
QStringList titoliDelGruppo(const QString &gruppo)
{
    QStringList nomi;
    // Each row of the query gives one security name from its desc_Titolo column.
    auto st = DBDati::ApriTitoliMercato(gruppo);
    while (st.next())
        nomi << st.value(QStringLiteral("desc_Titolo")).toString();
    return nomi;
}
} // namespace

bool EseguiSingolo(SistemaTrading &ts, const TestiParametri &testi)
{
    ts.OttimizzaConParametri(testi);
    // A cancelled run shows no warning and opens no results.
    if (ts.Annullato())
        return false;
    // The chosen date has no data after it: the user sees where the run began.
    if (ts.InizioDopoUltimoGiorno()) {
        const DayDates &giorni = ts.Titolo()->DayDates();
        // The message gives the chosen date, the date of Item(Count()) as the data's last day, and
        // the day the run actually began.
        avviso(Internationalization::TraduciMessaggio(
            QStringLiteral("La data di inizio {1} è dopo l'ultimo giorno dei dati del titolo ({2}): la simulazione "
                           "è partita dal primo giorno dell'indicatore ({3})."),
            QString(), Formato::DataBreve(ts.DataInizio()), Formato::DataBreve(giorni.Item(giorni.Count()).Data),
            Formato::DataBreve(ts.DataInizioUsata())));
    }
    return true;
}

EsitoGruppo EseguiGruppo(SistemaTrading &ts, const QString &gruppo, const TestiParametri &testi,
                         const std::function<void(const QString &)> &stato, const std::function<void()> &avvio)
{
    // An empty group name or a group with no securities returns before avvio, so nothing is
    // started.
    if (gruppo.isEmpty()) {
        avviso("Nessun Gruppo Selezionato");
        return EsitoGruppo::NessunGruppo;
    }
    const QStringList nomi = titoliDelGruppo(gruppo);
    if (nomi.isEmpty()) {
        avviso("Nessun Titolo nel Gruppo");
        return EsitoGruppo::NessunTitolo;
    }
    if (avvio)
        avvio();
    // The system keeps only a raw pointer to the Titolo owned by each iteration. If
    // OttimizzaConParametri throws, the guard clears that pointer, so the system is left pointing
    // at no destroyed object.
    const auto rilascio = qScopeGuard([&ts] { ts.setTitolo(nullptr); });
    int dopoUltimoGiorno = 0;
    for (const QString &nome : nomi) {
        auto titolo = std::make_unique<Titolo>();
        titolo->setNome(nome);
        if (stato)
            stato(Internationalization::TraduciMessaggio(QStringLiteral("Elaborazione di")) + u' ' + nome);
        ts.setTitolo(titolo.get());
        ts.OttimizzaConParametri(testi);
        // A cancelled security is not counted, even when its start date was late.
        if (!ts.Annullato() && ts.InizioDopoUltimoGiorno())
            ++dopoUltimoGiorno;
        // Cleared here, before the iteration's unique_ptr destroys the Titolo.
        ts.setTitolo(nullptr);
        if (ts.Annullato())
            break;
    }
    if (ts.Annullato()) {
        avviso("Operazione Annullata");
        return EsitoGruppo::Annullato;
    }
    QString fine = Internationalization::TraduciMessaggio(QStringLiteral("Elaborazione completata correttamente"));
    // TraduciConteggio picks the singular or plural text by the count: 1 gives "di 1 titolo", 3
    // gives "di 3 titoli". {1} is the start date and {2} the formatted count.
    if (dopoUltimoGiorno > 0)
        fine += u'\n' + Internationalization::TraduciConteggio(
                             dopoUltimoGiorno,
                             QStringLiteral("La data di inizio {1} è dopo l'ultimo giorno dei dati di {2} titolo: "
                                            "per questo la simulazione è partita dal primo giorno dell'indicatore."),
                             QStringLiteral("La data di inizio {1} è dopo l'ultimo giorno dei dati di {2} titoli: "
                                            "per questi la simulazione è partita dal primo giorno dell'indicatore."),
                             Formato::DataBreve(ts.DataInizio()), Formato::Conteggio(dopoUltimoGiorno));
    avviso(fine);
    return EsitoGruppo::Completato;
}

} // namespace EsecuzioneTS
