/*
 * Creates each single indicator or collection of the chart on first request, and recomputes only
 * the ones already present.
 */
#include "indicators/IndicatoriTitolo.h"

namespace {
// The object is created on the first call; later calls return the same one.
template <typename T>
T &crea(std::unique_ptr<T> &p)
{
    if (!p)
        p = std::make_unique<T>();
    return *p;
}
} // namespace

MedieMobili &IndicatoriTitolo::medieMobili() { return crea(medie_); }
RSIs &IndicatoriTitolo::rsis() { return crea(rsis_); }
Stochastics &IndicatoriTitolo::stochastics() { return crea(stochastics_); }
OBV &IndicatoriTitolo::obv() { return crea(obv_); }
MACD &IndicatoriTitolo::macd() { return crea(macd_); }
PistaCiclica &IndicatoriTitolo::pistaCiclica() { return crea(pista_); }

void IndicatoriTitolo::Ricalcola(const DayDates &Dati)
{
    // Collections recompute each member, while single indicators run Calcola. Results are not
    // checked, and a failed indicator is left empty.
    if (rsis_)
        rsis_->Ricalcola(Dati);
    if (medie_)
        medie_->Ricalcola(Dati);
    if (macd_)
        macd_->Calcola(Dati);
    if (pista_)
        pista_->Calcola(Dati);
    if (obv_)
        obv_->Calcola(Dati);
    if (stochastics_)
        stochastics_->Ricalcola(Dati);
    if (bollinger_)
        bollinger_->Calcola(Dati);
}
