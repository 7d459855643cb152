/*
 * Copies one field of each day into a contiguous vector for the array routines. It also loads
 * results into a series and reads a day's value back by its delay.
 */
#include "indicators/SerieGiorni.h"

namespace SerieGiorni {
namespace {
template <typename T, typename F>
std::vector<T> colonna(const DayDates &giorni, F campo)
{
    const int n = giorni.Count();
    const DayDate *g = giorni.data();
    // The vector is sized to the day count, so an empty DayDates gives an empty vector.
    std::vector<T> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<size_t>(i)] = campo(g[i]);
    return v;
}
} // namespace

std::vector<float> chiusure(const DayDates &giorni)
{
    return colonna<float>(giorni, [](const DayDate &d) { return d.Chiusura; });
}
std::vector<float> massimi(const DayDates &giorni)
{
    return colonna<float>(giorni, [](const DayDate &d) { return d.Massimo; });
}
std::vector<float> minimi(const DayDates &giorni)
{
    return colonna<float>(giorni, [](const DayDate &d) { return d.Minimo; });
}
std::vector<int32_t> volumi(const DayDates &giorni)
{
    return colonna<int32_t>(giorni, [](const DayDate &d) { return d.Volume; });
}

void riempi(Valori &serie, const float *valori, int n)
{
    serie.RemoveAll();
    serie.reserve(n);
    for (int i = 0; i < n; ++i)
        serie.Add(valori[i]);
}

bool valoreDelGiorno(const Valori &serie, int ritardo, int giorno, float &valore)
{
    // Example: with delay 9, day 10 gives item 0, while day 9 gives k 0 and no value.
    const int k = giorno - ritardo;
    if (k < 1 || k > serie.Count())
        return false;
    valore = serie.data()[k - 1].Valore;
    return true;
}

} // namespace SerieGiorni
