#pragma once
#include <cstdint>

struct LimitiValori {
    float Minimo;
    float Massimo;
};

// What widens the price scale besides the days: the Bollinger bands and the
// text notes. Both live above core, so the chart window implements this.
class AmpliamentiScala {
public:
    virtual ~AmpliamentiScala() = default;
    virtual bool BollingerPresenti() const = 0;
    // Range of the bands over the shown days; asked only when bands are present.
    virtual LimitiValori LimitiBollinger(int16_t DayVisible, int16_t StartDay) = 0;
    // Extent of the visible notes; {100000000, -100000000} when none is visible.
    virtual LimitiValori LimitiNote() const = 0;
};
