/*
 * Idx2X needs only the slot width. The conversions from a position either round x through slot,
 * which reads the spacing of the first two visible centres, or scan the centres one by one. Their
 * results are clamped to the visible window or to the series, and NessunaData marks a position
 * with no day.
 */
#include "chart/CoordinateGrafico.h"
#include "core/Titolo.h"
#include <algorithm>
#include <cmath>

CoordinateGrafico::CoordinateGrafico(const Titolo &t)
    : CoordinateGrafico(t.DayDates(), t.StartDay(), t.DayVisible(), t.OffsetVisibileADestra())
{
}

float CoordinateGrafico::LarghezzaSlot() const
{
    const int numeroSlot = v_ + o_;
    // For example, 90 visible days and 10 free slots give 20000 / 100 = 200 units each; no slots
    // give 0 instead of a division by zero.
    return numeroSlot > 0 ? static_cast<float>(LarghezzaPannello / numeroSlot) : 0.0f;
}

float CoordinateGrafico::Idx2X(int16_t idx) const
{
    const float w = LarghezzaSlot();
    const float mezzo = w / 2;
    // Day s_ sits at half a slot, so with w = 200 day s_ + 2 lands at 2 * 200 + 100 = 500.
    const int16_t differenza = static_cast<int16_t>(idx - s_);
    return static_cast<float>(static_cast<double>(differenza) * w + mezzo);
}

bool CoordinateGrafico::slot(float x, int32_t &indice) const
{
    if (s_ < 1 || s_ + 1 > giorni_.Count())
        return false;
    const float h = (giorno(s_ + 1).XData - giorno(s_).XData) / 2;
    if (!(h > 0))
        return false;
    // nearbyint rounds exact halves to the even integer
    const double r = std::nearbyint((static_cast<double>(h) + x) / (2.0 * h));
    if (std::isnan(r)) // a position no slot holds
        return false;
    // This assumes centres at h, 3h, 5h and so on, with r counted from 1 at the left edge. For
    // example, h = 100 and x = 350 give nearbyint(450 / 200) = 2, which is index s_ + 1.
    const double candidato = r - 1 + s_;
    // The clamp keeps a far-off x from overflowing the int conversion.
    indice = static_cast<int32_t>(std::clamp(candidato, -1.0e6, 1.0e6));
    return true;
}

int16_t CoordinateGrafico::X2Idx(float x) const
{
    int32_t c = 0;
    // With one visible day, or no usable centres, the answer is the window's start.
    if (v_ <= 1 || !slot(x, c))
        return s_;
    const int32_t ultimo = s_ + v_ - 1;
    // A position right of the window gives its last day. The lower bound is only 1, so a position
    // left of the window can give a day before StartDay.
    if (c > ultimo)
        c = ultimo;
    if (c < 1)
        c = 1;
    return static_cast<int16_t>(c);
}

QDate CoordinateGrafico::X2Data(float x) const
{
    if (v_ <= 0 || giorni_.Count() == 0)
        return NessunaData();
    if (v_ == 1)
        return giorno(1).Data;
    if (s_ < 1 || s_ + 1 > giorni_.Count())
        return NessunaData();
    const float h = (giorno(s_ + 1).XData - giorno(s_).XData) / 2;
    const int32_t ultimo = std::min<int32_t>(s_ + v_ - 1, giorni_.Count());
    for (int32_t i = s_; i <= ultimo; ++i) {
        const float distanza = std::fabs(x - giorno(i).XData);
        // The first day whose centre lies within half a slot of x wins; a position over the free
        // slots matches none.
        if (distanza <= h)
            return giorno(i).Data;
    }
    return NessunaData();
}

QDate CoordinateGrafico::X2DataPlus(float x) const
{
    if (v_ <= 0 || giorni_.Count() == 0)
        return NessunaData();
    if (v_ == 1)
        return giorno(1).Data;
    int32_t c = s_;
    // Unlike X2Data, a position past the window still gets a day, because the index is clamped to
    // the whole series.
    if (!slot(x, c))
        c = s_;
    if (c > giorni_.Count())
        c = giorni_.Count();
    if (c < 1)
        c = 1;
    return giorno(c).Data;
}
