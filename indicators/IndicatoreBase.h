#pragma once
// The shape every indicator has: a computation on a security's days that
// says whether it could run, the colour and line style of its main line.
// Item k of a result series belongs to day k + the indicator's lag.
#include "core/DayDates.h"
#include "core/Superficie.h"
#include <cstdint>

class IndicatoreBase {
public:
    // Colours are RGB with red in the low byte.
    static constexpr int32_t RGB(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }

    virtual ~IndicatoreBase() = default;

    // Computes the series; false (after telling the user why) when it cannot,
    // and then the series is empty: values of other days are never kept.
    virtual bool Calcola(const DayDates &DatiTitolo) = 0;
    // The legend entry (or entries) at (x, y) of the surface.
    virtual void DisegnaSpiegazione(Superficie &AreaGrafico, float x, float y) const = 0;

    int32_t colore() const { return colore_; }
    void setColore(int32_t c) { colore_ = c; }
    int16_t StileLinea() const { return stileLinea_; }
    void setStileLinea(int16_t s) { stileLinea_ = s; }

protected:
    IndicatoreBase(int32_t colore, int16_t stileLinea) : colore_(colore), stileLinea_(stileLinea) {}
    IndicatoreBase(const IndicatoreBase &) = default;
    IndicatoreBase &operator=(const IndicatoreBase &) = default;

private:
    int32_t colore_;
    int16_t stileLinea_;
};
