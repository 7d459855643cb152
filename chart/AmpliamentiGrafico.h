#pragma once
#include "core/AmpliamentiScala.h"

class IndicatoriTitolo;

// What widens a chart's price scale over the visible days besides the prices:
// the Bollinger bands of its indicators. No text note is drawn by the chart
// yet, so none widens the scale.
class AmpliamentiGrafico : public AmpliamentiScala {
public:
    explicit AmpliamentiGrafico(IndicatoriTitolo &indicatori) : indicatori_(indicatori) {}

    bool BollingerPresenti() const override;
    LimitiValori LimitiBollinger(int16_t DayVisible, int16_t StartDay) override;
    LimitiValori LimitiNote() const override { return {100000000.0f, -100000000.0f}; }

private:
    IndicatoriTitolo &indicatori_;
};
