/*
 * Computes the cycle track from the closes, keeps its whole-series extremes for the pane scale and
 * writes its legend entry.
 */
#include "indicators/PistaCiclica.h"
#include "indicators/MediaMobile.h"
#include "indicators/DisegnoSerie.h"
#include "indicators/SerieGiorni.h"
#include "indicators/ta_pista.h"

bool PistaCiclica::Calcola(const DayDates &DatiTitolo)
{
    const int n = DatiTitolo.Count();
    if (!MediaMobile::VerificaPeriodo(Periodo, n)) {
        svuota();
        return false;
    }
    const std::vector<float> c = SerieGiorni::chiusure(DatiTitolo);
    // Room for one value per full 10-day window: 100 days give 91, the first belonging to day 10.
    std::vector<float> out(static_cast<size_t>(n - Periodo + 1));
    const int count = ta_pista(c.data(), n, Periodo, out.data());
    // These seeds lie outside any real value, so includi leaves the extremes of the series itself.
    massimo_ = -1e9f;
    minimo_ = 1e9f;
    includi(out, 0, count);
    SerieGiorni::riempi(dati_, out.data(), count);
    allarga(massimo_, minimo_);
    return true;
}

void PistaCiclica::DisegnaSpiegazione(Superficie &AreaGrafico, float x, float y) const
{
    DisegnoSerie::Spiegazione(AreaGrafico, x, y, colore(), StileLinea(), QStringLiteral("Pista Ciclica "));
}
