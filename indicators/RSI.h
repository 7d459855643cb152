#pragma once
// Relative strength index of the closes with Wilder's smoothing, 0 to 100.
#include "core/Valori.h"
#include "indicators/IndicatoreBase.h"

class RSI : public IndicatoreBase {
public:
    RSI() : IndicatoreBase(RGB(0, 255, 0), 0) {}

    int16_t Giorni() const { return giorni_; }
    void setGiorni(int16_t g) { giorni_ = g; }
    const Valori &mDati() const { return dati_; }
    // Item k of mDati belongs to day k + Ritardo().
    int Ritardo() const { return giorni_; }

    bool Calcola(const DayDates &DatiTitolo) override;
    // The same on a plain series of closes.
    bool CalcolaSerie(const float *chiusure, int n);

    // Prepares the RSI pane (0 to 100) and its strip with the levels 30 and 70.
    void ImpostaScala(Superficie &AreaGrafico, Superficie &LblValori) const;
    // The line only; the first RSI of the pane prepares it.
    void Disegna(Superficie &AreaGrafico, Superficie &LblValori, int16_t DayVisible, int16_t StartDay,
                 int16_t OffsetVisible) const;
    void DisegnaSpiegazione(Superficie &AreaGrafico, float x, float y) const override;

private:
    int16_t giorni_ = 14;
    Valori dati_;
};
