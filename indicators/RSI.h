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

private:
    int16_t giorni_ = 14;
    Valori dati_;
};
