#pragma once
#include "core/AmpliamentiScala.h"
#include <memory>

class IndicatoriTitolo;
class TestoCollection;
class Titolo;

// What widens a chart's price scale over the visible days besides the prices:
// the Bollinger bands of its indicators and the visible text notes.
class AmpliamentiGrafico : public AmpliamentiScala {
public:
    AmpliamentiGrafico(IndicatoriTitolo &indicatori, const TestoCollection &testi, const std::unique_ptr<Titolo> &titolo)
        : indicatori_(indicatori), testi_(testi), titolo_(titolo) {}

    bool BollingerPresenti() const override;
    LimitiValori LimitiBollinger(int16_t DayVisible, int16_t StartDay) override;
    LimitiValori LimitiNote() const override;

private:
    IndicatoriTitolo &indicatori_;
    const TestoCollection &testi_;
    const std::unique_ptr<Titolo> &titolo_;
};
