#pragma once
// The stochastic oscillators of one chart, fast and slow, keyed by the chart
// (kind_K_D, for example 3_14_3).
#include "indicators/CollezioneIndicatori.h"
#include "indicators/Stochastic.h"

class Stochastics : public CollezioneIndicatori<Stochastic> {
public:
    // Refuses a duplicate (same K, kind and D, or a key already present),
    // then computes and adds; nullptr when nothing was added (the user was
    // told why). The new oscillator is fast when SlowingPeriod is 1, slow
    // otherwise, whatever Tipo asks.
    Stochastic *Add(int16_t Giorni, int32_t Tipo, int16_t SlowingPeriod, const DayDates &mDati, int16_t GiorniD = 3,
                    int32_t MetodoMA = 1, int32_t colore = 255, int32_t ColoreD = 230, int16_t StileLinea = 0,
                    int16_t StilelineaD = 2, const QString &sKey = QString());
    bool EsisteStochastic(int16_t G, int32_t T, int16_t GiorniD) const;
    int16_t CountByType(int32_t T) const;
};
