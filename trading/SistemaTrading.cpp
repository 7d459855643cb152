/*
 * Implements the shared machinery of the trading systems: proposing a start date, finding the
 * start day, pricing a signalled trade with its commission, writing or deleting trade rows, and
 * the frame of a run. EseguiRun copies the security's days and points nuovi_ at a pending batch of
 * trades, so SalvaTrade and EliminaVecchiDati act on that batch instead of the archive. It then
 * runs the body and replaces the stored trades only when no cancel was confirmed. The parameter
 * rows are attached only when the run is started through OttimizzaConParametri, because testiRun_
 * is set only inside it.
 */
#include "trading/SistemaTrading.h"
#include "core/Impostazioni.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "trading/RisultatiTS.h"
#include <QScopeGuard>
#include <algorithm>
#include <utility>

namespace {
QString tr(const char *testo) { return Internationalization::TraduciMessaggio(QString::fromUtf8(testo)); }
} // namespace

SistemaTrading::SistemaTrading() : progresso_(&muto_), dataInizio_(DataInizioPredefinita()) {}

// Day 1 of a month always exists, so the result is valid whatever today's day of the month is.
QDate SistemaTrading::DataInizioPredefinita(const QDate &oggi) { return QDate(oggi.year() - 1, oggi.month(), 1); }

QDate SistemaTrading::DataInizioProposta(const ::DayDates &giorni, const QDate &oggi)
{
    if (giorni.empty())
        return DataInizioPredefinita(oggi);
    // Item takes 1-based positions, so Item(1) is the first day and Item(Count()) is the last.
    const QDate primo = giorni.Item(1).Data;
    const QDate ultimo = giorni.Item(giorni.Count()).Data;
    // Counting the year back from the earlier of today and the last day keeps a history that ended
    // long ago from getting a start after its data; std::max then raises the start to the first
    // day when the history is shorter than a year.
    return std::max(primo, DataInizioPredefinita(std::min(oggi, ultimo)));
}

QDate SistemaTrading::DataInizioUsata() const
{
    const int primo = PrimoGiornoSimulato();
    // The index is 1-based; anything outside 1..numeroGiorni, including 0 for no start day, falls
    // back to the requested date.
    if (primo < 1 || primo > numeroGiorni())
        return dataInizio_;
    return giorni()[primo - 1].Data;
}

bool SistemaTrading::InizioDopoUltimoGiorno() const
{
    const int n = numeroGiorni();
    // An empty history never counts as ended.
    return n > 0 && dataInizio_ > giorni()[n - 1].Data;
}

int SistemaTrading::IndiceInizio() const
{
    const DayDate *inizio = giorni();
    const DayDate *fine = inizio + numeroGiorni();
    // A start date that is not a day of the security moves forward up to three calendar days; a
    // gap of four or more days gives 0.
    for (int k = 0; k < 4; ++k) {
        const QDate d = dataInizio_.addDays(k);
        // lower_bound needs the days sorted by ascending date; it returns the first day not before
        // d, and the equality test rejects a later day.
        const DayDate *g = std::lower_bound(inizio, fine, d, [](const DayDate &x, const QDate &v) { return x.Data < v; });
        if (g != fine && g->Data == d)
            return static_cast<int>(g - inizio) + 1;
    }
    return 0;
}

void SistemaTrading::CalcolaPrezzoTrading(int16_t IdxStart, QDate &DataTrade, Valore &valoretrading, bool Acquisto)
{
    const DayDate *d = giorni();
    const int n = numeroGiorni();
    const int i = IdxStart;
    // The open one or two days later; past the last day, one day fewer; at
    // none, the close of the signal day.
    int dopo = tipoAcqVend_ == 1 || tipoAcqVend_ == 2 ? tipoAcqVend_ : 0;
    // Example: with tipoAcqVend_ 2 and a signal on day n-1, i+2 exceeds n, so dopo drops to 1 and
    // the price is the open of day n; a signal on day n drops dopo to 0 and the close of day n is
    // used.
    while (dopo > 0 && i + dopo > n)
        --dopo;
    const int giorno = i + dopo;
    const float prezzo = dopo > 0 ? d[giorno - 1].Apertura : d[i - 1].Chiusura;
    // Commissioni scales the price: 0.001 on a price of 10 gives 0.01, so a buy costs 10.01 and a
    // sell yields 9.99.
    const float commissione = static_cast<float>(static_cast<double>(Globale::Commissioni) * prezzo);
    valoretrading.Valore = Acquisto ? prezzo + commissione : prezzo - commissione;
    // The date is the day the trade is executed; it is the signal day only when dopo is 0.
    DataTrade = d[giorno - 1].Data;
}

void SistemaTrading::SalvaTrade(const QDate &DataAcq, const Valore &PrezzoAcq, const QDate &DataVen,
                                const Valore &PrezzoVen, const QString &MotivoVendita)
{
    DBDati::RigaTrade riga{giorniTS_, DataAcq, PrezzoAcq.Valore, DataVen, PrezzoVen.Valore, MotivoVendita};
    // During a run the row goes into the pending batch and reaches the archive only at the final
    // replacement; outside a run it is written at once under codice() and TipoTS().
    if (nuovi_)
        nuovi_->Scrivi(std::move(riga));
    else
        DBDati::ScriviTrade(codice(), TipoTS(), riga);
}

void SistemaTrading::EliminaVecchiDati()
{
    if (!nuovi_) {
        DBDati::EliminaTrade(codice(), TipoTS());
        return;
    }
    // During a run, this discards the pending rows and lets the empty batch replace the stored
    // trades, so the old trades go as well.
    nuovi_->Scarta();
    nuovi_->Sostituisci();
}

void SistemaTrading::OttimizzaConParametri(const TestiParametri &testi)
{
    testiRun_ = &testi;
    // The guard clears testiRun_ even when Ottimizza throws, so a later plain Ottimizza attaches
    // no parameter rows.
    const auto fine = qScopeGuard([this] { testiRun_ = nullptr; });
    Ottimizza();
}

void SistemaTrading::EseguiRun(int32_t primo, int32_t ultimo, const std::function<void()> &corpo)
{
    // The batch lives in this frame; nuovi_ points at it only while corpo runs, and the guard
    // clears that pointer and drops the day copy on every exit, exceptions included.
    DBDati::TradeNuovi nuovi(titolo_->CodiceTitolo(), TipoTS());
    if (testiRun_)
        nuovi.Parametri(RigheParametri(*testiRun_));
    const auto ripristino = qScopeGuard([this] {
        nuovi_ = nullptr;
        copia_.reset();
    });
    // codiceRun_ keeps the code, so codice() does not need the security while the copy exists.
    codiceRun_ = titolo_->CodiceTitolo();
    copia_ = std::make_unique<::DayDates>(titolo_->DayDates());
    nuovi_ = &nuovi;
    // Reset here so that a cancel confirmed in an earlier run does not stop this run's
    // replacement.
    annullato_ = false;

    // The progress range needs its minimum below its maximum.
    progresso_->Intervallo(primo, std::max<int64_t>(ultimo, static_cast<int64_t>(primo) + 1));
    corpo();
    // A confirmed cancel has deleted the old trades; the new ones go too.
    if (!annullato_)
        nuovi.Sostituisci();
}

bool SistemaTrading::ControllaAnnullamento()
{
    if (!progresso_->Annullato())
        return false;
    const auto r = Messaggi::corrente().mostra(tr("Sei sicuro di voler terminare l'elaborazione?"), tr("Attenzione"),
                                               Messaggi::Pulsanti::SiNo, Messaggi::Icona::Domanda);
    if (r == Messaggi::Risposta::Si) {
        EliminaVecchiDati();
        annullato_ = true;
        return true;
    }
    // A declined cancel clears the flag, so the next check does not ask again.
    progresso_->AzzeraAnnullato();
    return false;
}

DBDati::ParametroTS SistemaTrading::Riga(const char *nome, const QString &valore) { return {tr(nome), valore}; }

std::vector<DBDati::ParametroTS> SistemaTrading::RigheIniziali() const
{
    // Dates in ISO form, numbers with a point: the results window shows them
    // in the reader's format.
    return {Riga("Titolo", titolo_->nome()), Riga("Data Inizio", DataInizioUsata().toString(Qt::ISODate)),
            Riga("Data Elaborazione", QDate::currentDate().toString(Qt::ISODate))};
}

void SistemaTrading::RigheFinali(std::vector<DBDati::ParametroTS> &righe, const TestiParametri &testi) const
{
    righe.push_back(Riga("Tipo Acquisto", testi.tipoAcquisto));
    righe.push_back(Riga("Commissioni", RisultatiTS::NumeroMemorizzato(Globale::Commissioni)));
    righe.push_back(Riga("Stop Loss", stop_.IsAttivo() ? tr("SI") + QStringLiteral(" (")
                                                             + RisultatiTS::NumeroMemorizzato(stop_.percentuale())
                                                             + QStringLiteral("%)")
                                                       : tr("NO")));
}
