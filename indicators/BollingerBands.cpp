/*
 * Computes the Bollinger bands on the closes. The simple average in media_ supplies the middle
 * line and is also the check that there are enough days. ta_bbands then fills the two bands, and
 * their overall extremes are kept in alto_/basso_. CalcolaMaxMinRelative picks the pane's range
 * from those extremes or from the visible days, and Disegna draws all three lines with the same
 * lag.
 */
#include "indicators/BollingerBands.h"
#include "indicators/DisegnoSerie.h"
#include "indicators/SerieGiorni.h"
#include "indicators/ta_bbands.h"

namespace {
// A range narrower than 0.005 grows by 0.005 at each end: 10.000 to 10.002 becomes 9.995 to
// 10.007, so the range never has zero height.
void allarga(float &alto, float &basso)
{
    if (alto - basso < 0.005f) {
        alto = static_cast<float>(alto + 0.005);
        basso = static_cast<float>(basso - 0.005);
    }
}
} // namespace

bool BollingerBands::Calcola(const DayDates &DatiTitolo)
{
    const std::vector<float> c = SerieGiorni::chiusure(DatiTitolo);
    const int n = static_cast<int>(c.size());
    media_.setGiorni(GiorniBollingerBands);
    media_.setTipo(0);
    // The average has already shown its message; both bands are emptied so that no values from
    // another set of days remain.
    if (!media_.CalcolaSerie(c.data(), n)) {
        upper_.RemoveAll();
        lower_.RemoveAll();
        return false;
    }
    // The average succeeded, so n is at least 20 and count at least 1; 250 days give 231 items.
    const size_t count = static_cast<size_t>(n - Ritardo());
    std::vector<float> m(count), su(count), giu(count);
    const int k = ta_bbands(c.data(), n, GiorniBollingerBands, m.data(), su.data(), giu.data());
    // Starting outside any price lets the first band value set both ends.
    alto_ = -1e9f;
    basso_ = 1e9f;
    for (int i = 0; i < k; ++i) {
        if (su[static_cast<size_t>(i)] > alto_)
            alto_ = su[static_cast<size_t>(i)];
        if (giu[static_cast<size_t>(i)] < basso_)
            basso_ = giu[static_cast<size_t>(i)];
    }
    SerieGiorni::riempi(upper_, su.data(), k);
    SerieGiorni::riempi(lower_, giu.data(), k);
    allarga(alto_, basso_);
    return true;
}

void BollingerBands::CalcolaMaxMinRelative(int DayVisible, int StartDay, bool Relativi)
{
    if (!Relativi) {
        massimoRel_ = alto_;
        minimoRel_ = basso_;
        return;
    }
    // Inverted start, so any visible value replaces both ends; if no visible day has a value, the
    // range stays inverted.
    massimoRel_ = basso_;
    minimoRel_ = alto_;
    for (int i = StartDay; i <= StartDay + DayVisible - 1; ++i) {
        float su, giu;
        if (!SerieGiorni::valoreDelGiorno(upper_, Ritardo(), i, su) ||
            !SerieGiorni::valoreDelGiorno(lower_, Ritardo(), i, giu))
            continue;
        if (su > massimoRel_)
            massimoRel_ = su;
        if (giu < minimoRel_)
            minimoRel_ = giu;
    }
    allarga(massimoRel_, minimoRel_);
}

void BollingerBands::Disegna(Superficie &AreaGrafico, int16_t DayVisible, int16_t StartDay, int16_t OffsetVisible) const
{
    if (DayVisible == 0)
        return;
    DisegnoSerie::Linea(AreaGrafico, upper_, Ritardo(), DayVisible, StartDay, OffsetVisible, colore());
    DisegnoSerie::Linea(AreaGrafico, lower_, Ritardo(), DayVisible, StartDay, OffsetVisible, colore());
    // The middle line has its own style; afterwards the pane is set back to the indicator's style.
    AreaGrafico.setDrawStyle(stileLineaMA_);
    DisegnoSerie::Linea(AreaGrafico, media_.mDati(), Ritardo(), DayVisible, StartDay, OffsetVisible, coloreMA_);
    AreaGrafico.setDrawStyle(StileLinea());
}

void BollingerBands::DisegnaSpiegazione(Superficie &AreaGrafico, float x, float y) const
{
    DisegnoSerie::Spiegazione(AreaGrafico, x, y, colore(), StileLinea(),
                              QStringLiteral("Bollinger Bands (MA:%1 width: 2)").arg(GiorniBollingerBands));
}
