/*
 * Computes and draws the stochastic oscillator. Its setters keep the kind and the slowing period
 * consistent, and both delays derive from them, so %K and %D line up with their days when drawn.
 * Calcola clears both series and checks the periods against the days. It then computes %K with
 * ta_stoch and %D as a moving average of %K by metodoD_.
 */
#include "indicators/Stochastic.h"
#include "indicators/AvvisoIndicatore.h"
#include "indicators/MediaMobile.h"
#include "core/Impostazioni.h"
#include "core/Internationalization.h"
#include "indicators/DisegnoSerie.h"
#include "indicators/ScalaIndicatori.h"
#include "indicators/SerieGiorni.h"
#include "indicators/ta_ma.h"
#include "indicators/ta_stoch.h"

Stochastic::Stochastic() : IndicatoreBase(RGB(0, 0, 230), 0)
{
    // Going through the setter makes the new oscillator start slow, with a slowing period of 3.
    setGiorniSlowingPeriod(3);
}

void Stochastic::setPercKSlowingPeriod(int32_t t)
{
    tipo_ = t;
    // Any kind other than Fast is stored as given and gets a slowing period of 3.
    slowing_ = t == Fast ? 1 : 3;
}

void Stochastic::setGiorniSlowingPeriod(int16_t s)
{
    slowing_ = s;
    tipo_ = s == 1 ? Fast : Slow;
}

int Stochastic::RitardoK() const
{
    // A fast oscillator is computed with slowing 1 whatever slowing_ holds, so its delay uses 1
    // too.
    return ta_stoch_lookback(giorniK_, veloce() ? 1 : slowing_);
}

// %D needs giorniD_ values of %K, so its first value comes giorniD_ - 1 days after the first %K.
int Stochastic::RitardoD() const { return RitardoK() + giorniD_ - 1; }

bool Stochastic::Calcola(const DayDates &DatiTitolo)
{
    const int n = DatiTitolo.Count();
    // Both series are cleared first, so every failure below leaves neither line to draw.
    datiK_.RemoveAll();
    datiD_.RemoveAll();
    // A slow oscillator without a slowing period cannot smooth anything.
    if (giorniK_ < 1 || (!veloce() && slowing_ < 1)) {
        AvvisoIndicatore::mostra(QStringLiteral("Non è stato impostato il numero di giorni minimo per l'oscillatore stocastico"));
        return false;
    }
    // Example: K 14, D 3 and slowing 3 need at least 21 days, while a fast oscillator needs 18.
    if (giorniK_ + giorniD_ + (veloce() ? 0 : slowing_) >= n) {
        AvvisoIndicatore::mostraTradotto(Internationalization::TraduciConteggio(
            giorniK_, QStringLiteral("L'oscillatore stocastico a {1} giorno non è possibile. Mancano dati del titolo"),
            QStringLiteral("L'oscillatore stocastico a {1} giorni non è possibile. Mancano dati del titolo"),
            AvvisoIndicatore::numero(giorniK_)));
        return false;
    }
    const std::vector<float> h = SerieGiorni::massimi(DatiTitolo);
    const std::vector<float> l = SerieGiorni::minimi(DatiTitolo);
    const std::vector<float> c = SerieGiorni::chiusure(DatiTitolo);
    // The buffer is sized to all n days; ta_stoch reports in nk how many values it wrote.
    std::vector<float> k(static_cast<size_t>(n));
    const int nk = ta_stoch(h.data(), l.data(), c.data(), n, giorniK_, veloce() ? 1 : slowing_, k.data());
    // With too few %K values for the %D period, this returns false and both series stay empty.
    if (!MediaMobile::VerificaPeriodo(giorniD_, nk))
        return false;
    std::vector<float> d(static_cast<size_t>(nk));
    const int nd = ta_ma(k.data(), nk, giorniD_, metodoD_, d.data());
    SerieGiorni::riempi(datiK_, k.data(), nk);
    SerieGiorni::riempi(datiD_, d.data(), nd);
    return true;
}

void Stochastic::ImpostaScala(Superficie &AreaGrafico, Superficie &LblValori) const
{
    AreaGrafico.Scale(0, 100, 20000, 0);
    // Fast and slow panes take different background colours.
    AreaGrafico.setBackColor(static_cast<uint32_t>(Globale::ColoriSfondo[veloce() ? 6 : 7]));
    AreaGrafico.Cls();
    ScalaIndicatori::DisegnaLivelli(LblValori, AreaGrafico, {20, 50, 80}, QStringLiteral(" %"));
}

void Stochastic::Disegna(Superficie &AreaGrafico, Superficie &, int16_t DayVisible, int16_t StartDay,
                         int16_t OffsetVisible) const
{
    if (DayVisible == 0)
        return;
    DisegnoSerie::Linea(AreaGrafico, datiK_, RitardoK(), DayVisible, StartDay, OffsetVisible, colore());
    // The pane's style is saved so that the %D style does not carry into whatever is drawn next.
    const int16_t stile = AreaGrafico.DrawStyle();
    AreaGrafico.setDrawStyle(stileLineaD_);
    DisegnoSerie::Linea(AreaGrafico, datiD_, RitardoD(), DayVisible, StartDay, OffsetVisible, colorePercD_);
    AreaGrafico.setDrawStyle(stile);
}

void Stochastic::DisegnaSpiegazione(Superficie &AreaGrafico, float x, float y) const
{
    const QString k = QStringLiteral("Stochastic %K (%1)").arg(giorniK_) +
                      (veloce() ? QStringLiteral(" Fast") : QStringLiteral(" Slow (%1)").arg(slowing_));
    DisegnoSerie::Spiegazione(AreaGrafico, x, y, colore(), StileLinea(), k);
    const double riga = DisegnoSerie::AltezzaRigaSpiegazione(AreaGrafico);
    DisegnoSerie::Spiegazione(AreaGrafico, x, static_cast<float>(y - riga), colorePercD_, stileLineaD_,
                              QStringLiteral("Stochastic %D(%1)").arg(giorniD_));
}
