#pragma once
// The close against one moving average: buys when the close rises above the
// average, sells when it falls below it.
#include "indicators/MediaMobile.h"
#include "trading/SistemaTrading.h"
#include <memory>

class SimpleTS : public SistemaTrading {
public:
    static constexpr int16_t Tipo = 1;
    int16_t TipoTS() const override { return Tipo; }

    void Ottimizza() override;
    void CalcolaTrading() override;

    // Average kind of the runs: 0 simple, 1 exponential.
    int16_t TipoMM() const { return tipoMM_; }
    void setTipoMM(int16_t v) { tipoMM_ = v; }
    int16_t MaxGiorniMM() const { return maxGiorniMM_; }
    void setMaxGiorniMM(int16_t v) { maxGiorniMM_ = v; }
    int16_t MinGiorniMM() const { return minGiorniMM_; }
    void setMinGiorniMM(int16_t v) { minGiorniMM_ = v; }

    int32_t CheckLastDay(QDate &D) override;
    StopLoss &STSStopLoss() { return stop(); }
    void setGiorniMediaMobileCheck(int16_t vNewValue) { giorniCheck_ = vNewValue; }
    void setTipoMediaMobileCheck(int16_t vNewValue) { tipoCheck_ = vNewValue; }

    std::vector<DBDati::ParametroTS> RigheParametri(const TestiParametri &testi) const override;

protected:
    int PrimoGiornoSimulato() const override;

private:
    // The first day simulated with an indicator of the given period.
    int PrimoGiorno(int periodo) const;
    // State 1 when the close of day k + G - 1 is at or above the average's value k.
    void ImpostaStatoIniziale(int k);
    int Transizione(int i);
    // The last day with a value of the average.
    int UltimoGiorno() const;

    int16_t tipoMM_ = 1;
    int16_t maxGiorniMM_ = 70;
    int16_t minGiorniMM_ = 3;
    int16_t giorniCheck_ = 0;
    int16_t tipoCheck_ = 0;
    std::unique_ptr<MediaMobile> media_;
};
