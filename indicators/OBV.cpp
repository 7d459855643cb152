/*
 * Computes on-balance volume with ta_obv from each day's close and volume, one value per day, and
 * takes the pane's overall range from those values.
 */
#include "indicators/OBV.h"
#include "indicators/DisegnoSerie.h"
#include "indicators/SerieGiorni.h"
#include "indicators/ta_obv.h"

bool OBV::Calcola(const DayDates &DatiTitolo)
{
    const int n = DatiTitolo.Count();
    const std::vector<float> c = SerieGiorni::chiusure(DatiTitolo);
    const std::vector<int32_t> v = SerieGiorni::volumi(DatiTitolo);
    std::vector<float> out(static_cast<size_t>(n));
    // out is sized for n values, but only count of them are stored.
    const int count = ta_obv(c.data(), v.data(), n, out.data());
    // The top never falls below 0; day 1's 0 does not count for the bottom.
    massimo_ = 0;
    minimo_ = 1e9f;
    includi(out, 1, count);
    SerieGiorni::riempi(dati_, out.data(), count);
    // Returns true even when count is 0.
    return true;
}

void OBV::DisegnaSpiegazione(Superficie &AreaGrafico, float x, float y) const
{
    DisegnoSerie::Spiegazione(AreaGrafico, x, y, colore(), StileLinea(), QStringLiteral("OBV (x 1000)"));
}
