#pragma once
// The exponential 12-day average of the closes less the 26-day one, with its
// signal, the exponential 9-day average of the MACD values.
#include "indicators/OscillatorePannello.h"

class MACD : public OscillatorePannello {
public:
    static constexpr int16_t GiorniSegnale = 9;

    MACD() : OscillatorePannello(RGB(0, 0, 230), 0, true) {}
    int Ritardo() const override;
    // Item k of Segnale() belongs to day k + RitardoSegnale().
    int RitardoSegnale() const;
    const Valori &Segnale() const { return segnale_; }

    int32_t coloreMA() const { return coloreMA_; }
    void setColoreMA(int32_t c) { coloreMA_ = c; }
    int16_t StileLineaMA() const { return stileLineaMA_; }
    void setStileLineaMA(int16_t s) { stileLineaMA_ = s; }

    // False with the average's message below 26 days, false without a
    // message below 34 days (no signal value yet).
    bool Calcola(const DayDates &DatiTitolo) override;
    // Two entries: the MACD and, one line lower, its signal.
    void DisegnaSpiegazione(Superficie &AreaGrafico, float x, float y) const override;

protected:
    int TipoIndicatore() const override { return 4; }
    bool Decimali() const override { return true; }
    QString TestoRiga() const override { return QStringLiteral("MACD"); }
    // The signal line, over the columns too; then the pane keeps StileLinea.
    void DisegnaSeguito(Superficie &AreaGrafico, int16_t DayVisible, int16_t StartDay,
                        int16_t OffsetVisible) const override;

private:
    Valori segnale_;
    int32_t coloreMA_ = RGB(200, 0, 0);
    int16_t stileLineaMA_ = 3;
};
