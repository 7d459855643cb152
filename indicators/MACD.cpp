/*
 * Computes the MACD on the closes with ta_macd, putting the values in dati_ and the signal in
 * segnale_, each with its own lag. The base pane draws dati_, then DisegnaSeguito adds the signal
 * line.
 */
#include "indicators/MACD.h"
#include "indicators/MediaMobile.h"
#include "core/EtichetteTradotte.h"
#include "indicators/DisegnoSerie.h"
#include "indicators/SerieGiorni.h"
#include "indicators/ta_macd.h"

int MACD::Ritardo() const { return ta_macd_lookback(); }
int MACD::RitardoSegnale() const { return ta_macd_signal_lookback(); }

bool MACD::Calcola(const DayDates &DatiTitolo)
{
    const int n = DatiTitolo.Count();
    constexpr int lunga = 26;
    // With fewer than 26 days the first test shows the average's message; the second test fails
    // silently when no signal value could exist yet.
    if (!MediaMobile::VerificaPeriodo(lunga, n) || n - ta_macd_lookback() < GiorniSegnale) {
        svuota();
        segnale_.RemoveAll();
        return false;
    }
    const std::vector<float> c = SerieGiorni::chiusure(DatiTitolo);
    const size_t count = static_cast<size_t>(n - ta_macd_lookback());
    std::vector<float> m(count), s(count);
    const int k = ta_macd(c.data(), n, m.data(), s.data());
    massimo_ = -1e9f;
    minimo_ = 1e9f;
    // The pane's range is taken from the MACD values alone.
    includi(m, 0, k);
    allarga(massimo_, minimo_);
    SerieGiorni::riempi(dati_, m.data(), k);
    // The signal needs GiorniSegnale MACD values before its first item, so it has 8 fewer items: k
    // = 30 gives 22.
    SerieGiorni::riempi(segnale_, s.data(), k - (GiorniSegnale - 1));
    return true;
}

void MACD::DisegnaSeguito(Superficie &AreaGrafico, int16_t DayVisible, int16_t StartDay, int16_t OffsetVisible) const
{
    AreaGrafico.setDrawStyle(stileLineaMA_);
    // The signal uses its own lag, so it lines up with its own days rather than with dati_.
    DisegnoSerie::Linea(AreaGrafico, segnale_, RitardoSegnale(), DayVisible, StartDay, OffsetVisible, coloreMA_);
    AreaGrafico.setDrawStyle(StileLinea());
}

void MACD::DisegnaSpiegazione(Superficie &AreaGrafico, float x, float y) const
{
    DisegnoSerie::Spiegazione(AreaGrafico, x, y, colore(), StileLinea(), QStringLiteral("MACD "));
    const double riga = DisegnoSerie::AltezzaRigaSpiegazione(AreaGrafico);
    // The signal's entry goes one legend line below the MACD entry.
    DisegnoSerie::Spiegazione(AreaGrafico, x, static_cast<float>(y - riga), coloreMA_, stileLineaMA_,
                              Globale::EtichettaMM + QStringLiteral(" %1 ").arg(GiorniSegnale) +
                                  Globale::EtichettaEsponenziale);
}
