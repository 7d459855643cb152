#include "trading/EsecuzioneTS.h"
#include "core/DBDatiQuery.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include <QScopeGuard>
#include <QStringList>
#include <memory>

namespace EsecuzioneTS {
namespace {
void avviso(const char *testo)
{
    Messaggi::corrente().mostra(Internationalization::TraduciMessaggio(QString::fromUtf8(testo)),
                                Internationalization::TraduciMessaggio(QStringLiteral("Attenzione")),
                                Messaggi::Pulsanti::Ok, Messaggi::Icona::Nessuna);
}

// The names of the securities whose first market group is gruppo, by name.
QStringList titoliDelGruppo(const QString &gruppo)
{
    QStringList nomi;
    auto st = DBDati::ApriTitoliMercato(gruppo);
    while (st.next())
        nomi << st.value(QStringLiteral("desc_Titolo")).toString();
    return nomi;
}
} // namespace

bool EseguiSingolo(SistemaTrading &ts, const TestiParametri &testi)
{
    ts.OttimizzaConParametri(testi);
    return !ts.Annullato();
}

EsitoGruppo EseguiGruppo(SistemaTrading &ts, const QString &gruppo, const TestiParametri &testi,
                         const std::function<void(const QString &)> &stato, const std::function<void()> &avvio)
{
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
    const auto rilascio = qScopeGuard([&ts] { ts.setTitolo(nullptr); });
    for (const QString &nome : nomi) {
        auto titolo = std::make_unique<Titolo>();
        titolo->setNome(nome);
        if (stato)
            stato(Internationalization::TraduciMessaggio(QStringLiteral("Elaborazione di")) + u' ' + nome);
        ts.setTitolo(titolo.get());
        ts.OttimizzaConParametri(testi);
        ts.setTitolo(nullptr);
        if (ts.Annullato())
            break;
    }
    if (ts.Annullato()) {
        avviso("Operazione Annullata");
        return EsitoGruppo::Annullato;
    }
    avviso("Elaborazione completata correttamente");
    return EsitoGruppo::Completato;
}

} // namespace EsecuzioneTS
