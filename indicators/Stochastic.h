#pragma once
// Stochastic oscillator: %K, the close within the range of the last K days'
// highs and lows in percent, raw (fast) or smoothed over a slowing period
// (slow), and %D, a moving average of %K.
#include "core/Valori.h"
#include "indicators/IndicatoreBase.h"

class Stochastic : public IndicatoreBase {
public:
    static constexpr int32_t Fast = 3, Slow = 1;

    Stochastic();

    int16_t StileLineaK() const { return StileLinea(); }
    void setStileLineaK(int16_t s) { setStileLinea(s); }
    int16_t StilelineaD() const { return stileLineaD_; }
    void setStilelineaD(int16_t s) { stileLineaD_ = s; }
    int32_t colorePercKLine() const { return colore(); }
    void setColorePercKLine(int32_t c) { setColore(c); }
    int32_t colorePercDLine() const { return colorePercD_; }
    void setColorePercDLine(int32_t c) { colorePercD_ = c; }

    int16_t GiorniPercK() const { return giorniK_; }
    void setGiorniPercK(int16_t g) { giorniK_ = g; }
    int16_t GiorniPercD() const { return giorniD_; }
    void setGiorniPercD(int16_t g) { giorniD_ = g; }
    int32_t PercDMethod() const { return metodoD_; }
    void setPercDMethod(int32_t m) { metodoD_ = m; }

    // The kind (3 fast, 1 slow) and the slowing period set each other: the
    // kind resets the period to 1 (fast) or 3; a period of 1 makes the
    // oscillator fast, any other slow.
    int32_t PercKSlowingPeriod() const { return tipo_; }
    void setPercKSlowingPeriod(int32_t t);
    int16_t GiorniSlowingPeriod() const { return slowing_; }
    void setGiorniSlowingPeriod(int16_t s);
    bool veloce() const { return tipo_ == Fast; }

    const Valori &mDati() const { return datiK_; }
    const Valori &mDatiD() const { return datiD_; }
    // Item m of mDati belongs to day m + RitardoK(), item k of mDatiD to day
    // k + RitardoD().
    int RitardoK() const;
    int RitardoD() const;

    bool Calcola(const DayDates &DatiTitolo) override;

    // Prepares the pane of its kind (0 to 100) and its strip with the levels
    // 20, 50 and 80 %.
    void ImpostaScala(Superficie &AreaGrafico, Superficie &LblValori) const;
    // %K in the pane's line style, %D in StilelineaD; the style is kept.
    void Disegna(Superficie &AreaGrafico, Superficie &LblValori, int16_t DayVisible, int16_t StartDay,
                 int16_t OffsetVisible) const;
    // Two entries: %K and, one line lower, %D.
    void DisegnaSpiegazione(Superficie &AreaGrafico, float x, float y) const override;

private:
    int16_t stileLineaD_ = 2;
    int32_t colorePercD_ = RGB(200, 0, 0);
    int16_t giorniK_ = 14;
    int16_t giorniD_ = 3;
    int32_t metodoD_ = 1;
    int32_t tipo_ = Slow;
    int16_t slowing_ = 3;
    Valori datiK_, datiD_;
};
