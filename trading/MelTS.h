#pragma once
// A short against a long moving average: buys when the short average rises
// above the long one, sells when it falls below it.
#include "indicators/MediaMobile.h"
#include "trading/SistemaTrading.h"

class MelTS : public SistemaTrading {
public:
    static constexpr int16_t Tipo = 2;
    int16_t TipoTS() const override { return Tipo; }

    void Ottimizza() override;
    void CalcolaTrading() override;

    int16_t TipoMM() const { return tipoMM_; }
    void setTipoMM(int16_t v) { tipoMM_ = v; }
    int16_t MaxGiorniMMLong() const { return maxLong_; }
    void setMaxGiorniMMLong(int16_t v) { maxLong_ = v; }
    int16_t MaxGiorniMMShort() const { return maxShort_; }
    void setMaxGiorniMMShort(int16_t v) { maxShort_ = v; }
    int16_t MinGiorniMMShort() const { return minShort_; }
    void setMinGiorniMMShort(int16_t v) { minShort_ = v; }

    int32_t CheckLastDay(QDate &D) override;
    StopLoss &MeltsStopLoss() { return stop(); }
    void setGiorniCortaCheck(int16_t vNewValue) { cortaCheck_ = vNewValue; }
    void setGiorniLungaCheck(int16_t vNewValue) { lungaCheck_ = vNewValue; }
    void setTipoMediaMobileCheck(int16_t vNewValue) { tipoCheck_ = vNewValue; }

    std::vector<DBDati::ParametroTS> RigheParametri(const TestiParametri &testi) const override;

protected:
    int PrimoGiornoSimulato() const override;

private:
    // The first day simulated with an indicator of the given period.
    int PrimoGiorno(int periodo) const;
    // State 1 when the long average's value k is above the short one of the same day.
    void ImpostaStatoIniziale(int k);
    int Transizione(int i);
    // The last day both averages have a value for.
    int UltimoGiorno() const;

    int16_t tipoMM_ = 1;
    int16_t maxLong_ = 80;
    int16_t maxShort_ = 50;
    int16_t minShort_ = 3;
    int16_t cortaCheck_ = 0;
    int16_t lungaCheck_ = 0;
    int16_t tipoCheck_ = 0;
    int offset_ = 0;
    const MediaMobile *corta_ = nullptr;
    const MediaMobile *lunga_ = nullptr;
    MediaMobile cortaPropria_;
    MediaMobile lungaPropria_;
};
