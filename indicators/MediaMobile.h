#pragma once
// Simple or exponential moving average of the closes.
#include "core/Valori.h"
#include "indicators/IndicatoreBase.h"

class MediaMobile : public IndicatoreBase {
public:
    MediaMobile() : IndicatoreBase(RGB(255, 0, 0), 0) {}

    int16_t Giorni() const { return giorni_; }
    void setGiorni(int16_t g) { giorni_ = g; }
    // 0 simple, 1 exponential; any other kind keeps only the first value.
    int32_t Tipo() const { return tipo_; }
    void setTipo(int32_t t) { tipo_ = t; }
    const Valori &mDati() const { return dati_; }
    // Item k of mDati belongs to day k + Ritardo().
    int Ritardo() const { return giorni_ - 1; }

    bool Calcola(const DayDates &DatiTitolo) override;
    // The same on a plain series of closes.
    bool CalcolaSerie(const float *chiusure, int n);

    // Tells the user why an average of `giorni` days cannot be computed on
    // `n` days; true when it can.
    static bool VerificaPeriodo(int giorni, int n);

    // The line on the price pane, in its current line style.
    void Disegna(Superficie &AreaGrafico, int16_t DayVisible, int16_t StartDay, int16_t OffsetVisible) const;
    void DisegnaSpiegazione(Superficie &AreaGrafico, float x, float y) const override;

private:
    int16_t giorni_ = 5;
    int32_t tipo_ = 1;
    Valori dati_;
};
