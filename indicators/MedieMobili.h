#pragma once
// The moving averages shown on one chart, keyed by period and kind (20S, 200E).
#include "indicators/CollezioneIndicatori.h"
#include "indicators/MediaMobile.h"

class MedieMobili : public CollezioneIndicatori<MediaMobile> {
public:
    // Computes a new average and adds it when the computation succeeds;
    // nullptr otherwise. Duplicates are the caller's test (EsisteMedia).
    MediaMobile *Add(int16_t Giorni, const DayDates &Dati, int32_t Tipo, int32_t colore = 255,
                     int16_t StileLinea = 0, const QString &sKey = QString());
    bool EsisteMedia(int16_t G, int32_t T) const;
};
