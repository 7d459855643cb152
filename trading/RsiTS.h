#pragma once
// The zones of the RSI (below 30, 30 to 70, from 70 up): buys when the RSI
// climbs out of the lower zone, sells when it falls back below 70 out of the
// upper zone or below 30 out of the middle one.
#include "indicators/RSI.h"
#include "trading/SistemaTrading.h"
#include <memory>

class RsiTS : public SistemaTrading {
public:
    static constexpr int16_t Tipo = 3;
    int16_t TipoTS() const override { return Tipo; }

    void Ottimizza() override;
    void CalcolaTrading() override;

    int16_t MaxGiorniMM() const { return maxGiorniMM_; }
    void setMaxGiorniMM(int16_t v) { maxGiorniMM_ = v; }
    int16_t MinGiorniMM() const { return minGiorniMM_; }
    void setMinGiorniMM(int16_t v) { minGiorniMM_ = v; }

    int32_t CheckLastDay(QDate &D) override;
    StopLoss &RSIStopLoss() { return stop(); }
    void setGiorniRSICheck(int16_t vNewValue) { giorniCheck_ = vNewValue; }

    std::vector<DBDati::ParametroTS> RigheParametri(const TestiParametri &testi) const override;

protected:
    int PrimoGiornoSimulato() const override;

private:
    // The first day simulated with an indicator of the given period.
    int PrimoGiorno(int periodo) const;
    // The zone of the RSI's value k: 0 below 30, 1 below 70, else 2.
    void ImpostaStatoIniziale(int k);
    int Transizione(int i);

    int16_t maxGiorniMM_ = 70;
    int16_t minGiorniMM_ = 3;
    int16_t giorniCheck_ = 0;
    std::unique_ptr<RSI> rsi_;
};
