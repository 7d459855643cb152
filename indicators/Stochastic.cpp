#include "indicators/Stochastic.h"
#include "indicators/AvvisoIndicatore.h"
#include "indicators/MediaMobile.h"
#include "indicators/SerieGiorni.h"
#include "indicators/ta_ma.h"
#include "indicators/ta_stoch.h"

Stochastic::Stochastic() : IndicatoreBase(RGB(0, 0, 230), 0)
{
    setGiorniSlowingPeriod(3);
}

void Stochastic::setPercKSlowingPeriod(int32_t t)
{
    tipo_ = t;
    slowing_ = t == Fast ? 1 : 3;
}

void Stochastic::setGiorniSlowingPeriod(int16_t s)
{
    slowing_ = s;
    tipo_ = s == 1 ? Fast : Slow;
}

int Stochastic::RitardoK() const
{
    return ta_stoch_lookback(giorniK_, veloce() ? 1 : slowing_);
}

int Stochastic::RitardoD() const { return RitardoK() + giorniD_ - 1; }

bool Stochastic::Calcola(const DayDates &DatiTitolo)
{
    const int n = DatiTitolo.Count();
    datiK_.RemoveAll();
    datiD_.RemoveAll();
    // A slow oscillator without a slowing period cannot smooth anything.
    if (giorniK_ < 1 || (!veloce() && slowing_ < 1)) {
        AvvisoIndicatore::mostra(QStringLiteral("Non è stato impostato il numero di giorni minimo per l'oscillatore stocastico"));
        return false;
    }
    if (giorniK_ + giorniD_ + (veloce() ? 0 : slowing_) >= n) {
        AvvisoIndicatore::mostra(QStringLiteral("L'oscillatore stocastico a {1} giorni non è possibile. Mancano dati del titolo"),
                                 AvvisoIndicatore::numero(giorniK_));
        return false;
    }
    const std::vector<float> h = SerieGiorni::massimi(DatiTitolo);
    const std::vector<float> l = SerieGiorni::minimi(DatiTitolo);
    const std::vector<float> c = SerieGiorni::chiusure(DatiTitolo);
    std::vector<float> k(static_cast<size_t>(n));
    const int nk = ta_stoch(h.data(), l.data(), c.data(), n, giorniK_, veloce() ? 1 : slowing_, k.data());
    if (!MediaMobile::VerificaPeriodo(giorniD_, nk))
        return false;
    std::vector<float> d(static_cast<size_t>(nk));
    const int nd = ta_ma(k.data(), nk, giorniD_, metodoD_, d.data());
    SerieGiorni::riempi(datiK_, k.data(), nk);
    SerieGiorni::riempi(datiD_, d.data(), nd);
    return true;
}
