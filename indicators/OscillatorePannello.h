#pragma once
// What the indicators scaled on their own values (OBV, MACD, cycle track)
// share: the whole-series extremes, the scale in use and the drawing style.
#include "core/Valori.h"
#include "indicators/IndicatoreBase.h"
#include <vector>

class OscillatorePannello : public IndicatoreBase {
public:
    float Massimo() const { return massimo_; }
    float Minimo() const { return minimo_; }
    float MassimoRel() const { return massimoRel_; }
    float MinimoRel() const { return minimoRel_; }
    // 0 line, any other value columns.
    int16_t GraphStyle() const { return graphStyle_; }
    void setGraphStyle(int16_t s) { graphStyle_ = s; }

    const Valori &mDati() const { return dati_; }
    // Item k of mDati belongs to day k + Ritardo().
    virtual int Ritardo() const = 0;

    // Sets the scale in use: the whole series, or (Relativi) the values of
    // the visible days StartDay .. StartDay + DayVisible - 1.
    void CalcolaMaxMinVisibili(int DayVisible, int StartDay, bool Relativi);

    // Scales and clears the pane on the scale in use, on the background of
    // its kind, and draws the value strip.
    void ImpostaScala(Superficie &AreaGrafico, Superficie &LblValori) const;
    // The whole pane: scale (Relativi is the visible-range check mark of
    // the indicator's menu item), strip, series as line or columns, legend.
    // Nothing at all without visible days or without a series; a range that
    // cannot be placed (an infinite value) leaves the pane saying so.
    void Disegna(Superficie &AreaGrafico, Superficie &LblValori, int16_t DayVisible, int16_t StartDay,
                 int16_t OffsetVisible, bool Relativi);

protected:
    OscillatorePannello(int32_t colore, int16_t graphStyle, bool allarga)
        : IndicatoreBase(colore, 0), graphStyle_(graphStyle), allarga_(allarga) {}

    virtual int TipoIndicatore() const = 0; // the pane kind, index of its background
    virtual bool Decimali() const = 0;      // labels of three decimals
    virtual QString TestoRiga() const = 0;  // its height places the legend under the top
    // What follows the main series (a second line, the pane's line style).
    virtual void DisegnaSeguito(Superficie &, int16_t, int16_t, int16_t) const {}

    // Moves massimo_ and minimo_ out to the items da .. a - 1 of the values;
    // a missing value (NaN) compares false and moves nothing.
    void includi(const std::vector<float> &valori, int da, int a);
    // Widens a range narrower than 0.005 by 0.005 each way.
    static void allarga(float &massimo, float &minimo);
    void svuota(); // no series, extremes as after creation

    Valori dati_;
    float massimo_ = 0, minimo_ = 0;

private:
    float massimoRel_ = 0, minimoRel_ = 0;
    int16_t graphStyle_;
    bool allarga_; // the scale in use is widened too
};
