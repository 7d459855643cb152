#pragma once
// The RSIs of one chart, keyed by period; one RSI per period.
#include "indicators/CollezioneIndicatori.h"
#include "indicators/RSI.h"

class RSIs : public CollezioneIndicatori<RSI> {
public:
    // Refuses a period already present, then computes and adds; nullptr when
    // nothing was added (the user was told why).
    RSI *Add(int16_t Giorni, const DayDates &mDati, int32_t colore = 255, int16_t StileLinea = 0,
             const QString &sKey = QString());
    bool EsisteRSI(int16_t G) const;
};
