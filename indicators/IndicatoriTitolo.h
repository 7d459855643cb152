#pragma once
// The indicators of one security's chart, owned next to its Titolo. Reading a
// collection or a single pane indicator creates it when missing; the Bollinger
// bands stay absent until they are attached.
#include "indicators/BollingerBands.h"
#include "indicators/MACD.h"
#include "indicators/MedieMobili.h"
#include "indicators/OBV.h"
#include "indicators/PistaCiclica.h"
#include "indicators/RSIs.h"
#include "indicators/Stochastics.h"
#include <memory>

class IndicatoriTitolo {
public:
    MedieMobili &medieMobili();
    RSIs &rsis();
    Stochastics &stochastics();
    OBV &obv();
    MACD &macd();
    PistaCiclica &pistaCiclica();
    BollingerBands *bollingerBands() { return bollinger_.get(); }

    // Replace or drop (nullptr) a single indicator.
    void impostaOBV(std::unique_ptr<OBV> o) { obv_ = std::move(o); }
    void impostaMACD(std::unique_ptr<MACD> m) { macd_ = std::move(m); }
    void impostaPistaCiclica(std::unique_ptr<PistaCiclica> p) { pista_ = std::move(p); }
    void impostaBollingerBands(std::unique_ptr<BollingerBands> b) { bollinger_ = std::move(b); }

    // Recomputes every indicator present on the reloaded days; one that no
    // longer fits them is left empty. Creates nothing.
    void Ricalcola(const DayDates &Dati);

private:
    std::unique_ptr<MedieMobili> medie_;
    std::unique_ptr<RSIs> rsis_;
    std::unique_ptr<Stochastics> stochastics_;
    std::unique_ptr<OBV> obv_;
    std::unique_ptr<MACD> macd_;
    std::unique_ptr<PistaCiclica> pista_;
    std::unique_ptr<BollingerBands> bollinger_;
};
