#pragma once
// Conversions between day index, date and horizontal chart position for one
// visible window of a security's days. A pane is 20000 units wide and is cut
// into DayVisible + OffsetVisibileADestra equal slots; each visible day is
// drawn at the centre of its slot. The conversions from a position read the
// day centres (XData) the date strip wrote at the last drawing.
#include "core/DayDates.h"
#include <QDate>
#include <cstdint>

class Titolo;

class CoordinateGrafico {
public:
    static constexpr double LarghezzaPannello = 20000.0;

    CoordinateGrafico(const DayDates &giorni, int16_t startDay, int16_t dayVisible, int16_t offsetVisibileADestra)
        : giorni_(giorni), s_(startDay), v_(dayVisible), o_(offsetVisibileADestra) {}
    // The days and the visible window of a security.
    explicit CoordinateGrafico(const Titolo &t);

    // The date that stands for "no day" (1 January 1981).
    static QDate NessunaData() { return QDate(1981, 1, 1); }

    // Width of one day slot, in single precision.
    float LarghezzaSlot() const;

    float Idx2X(int16_t idx) const;
    int16_t X2Idx(float x) const;
    QDate X2Data(float x) const;
    QDate X2DataPlus(float x) const;

private:
    const DayDate &giorno(int32_t idx) const { return giorni_.data()[idx - 1]; }
    // Index of the slot under x (may lie outside the series); false when the
    // centres have not been written yet.
    bool slot(float x, int32_t &indice) const;

    const DayDates &giorni_;
    int16_t s_, v_, o_;
};
