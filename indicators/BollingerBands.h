#pragma once
// A 20-day simple average of the closes with bands two standard deviations
// above and below it, drawn on the price pane.
#include "core/Valori.h"
#include "indicators/IndicatoreBase.h"
#include "indicators/MediaMobile.h"

class BollingerBands : public IndicatoreBase {
public:
    static constexpr int16_t GiorniBollingerBands = 20;

    // Bands and middle line that read on a light pane, the middle line apart
    // from the red of a moving average; ColoriSuSfondoScuro() for a dark pane.
    BollingerBands() : IndicatoreBase(RGB(0, 110, 160), 0) {}
    void ColoriSuSfondoScuro()
    {
        setColore(RGB(100, 200, 255));
        coloreMA_ = RGB(255, 140, 255);
    }

    const Valori &mDatiUpperBand() const { return upper_; }
    const Valori &mDatiLowerBand() const { return lower_; }
    const MediaMobile &mDatiMA() const { return media_; }
    // Item k of every series belongs to day k + Ritardo().
    int Ritardo() const { return GiorniBollingerBands - 1; }

    int32_t coloreMA() const { return coloreMA_; }
    void setColoreMA(int32_t c) { coloreMA_ = c; }
    int16_t StileLineaMA() const { return stileLineaMA_; }
    void setStileLineaMA(int16_t s) { stileLineaMA_ = s; }
    int16_t GraphStyle() const { return graphStyle_; }
    void setGraphStyle(int16_t s) { graphStyle_ = s; }

    // The range the price pane must include, from CalcolaMaxMinRelative.
    float Massimo() const { return massimoRel_; }
    float Minimo() const { return minimoRel_; }

    bool Calcola(const DayDates &DatiTitolo) override;
    // The whole series, or (Relativi) the bands of the visible days.
    void CalcolaMaxMinRelative(int DayVisible, int StartDay, bool Relativi);

    // Bands and middle line on the price pane; leaves the pane's line style
    // at StileLinea.
    void Disegna(Superficie &AreaGrafico, int16_t DayVisible, int16_t StartDay, int16_t OffsetVisible) const;
    void DisegnaSpiegazione(Superficie &AreaGrafico, float x, float y) const override;

private:
    Valori upper_, lower_;
    MediaMobile media_;
    float alto_ = 0, basso_ = 0; // whole series
    float massimoRel_ = 0, minimoRel_ = 0;
    int32_t coloreMA_ = RGB(150, 0, 150);
    int16_t stileLineaMA_ = 0;
    int16_t graphStyle_ = 0;
};
