#pragma once
#include "core/DayDate.h"
#include "core/KeyedCollection.h"

// The days of one security in archive (ascending date) order. A day index is
// a 16-bit signed integer, so a security holds at most 32,767 days.
class DayDates : public KeyedCollection<DayDate, true> {
public:
    static constexpr int MaxGiorni = 32767;

    void Add(const QDate &data, float apertura, float chiusura, float massimo, float minimo,
                 int32_t volume, const QString &sKey = QString());
    void CalcolaVariazioni();
};
