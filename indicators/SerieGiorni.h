#pragma once
// Contiguous columns of a security's days and of a result series, for the
// array computations.
#include "core/DayDates.h"
#include "core/Valori.h"
#include <vector>

namespace SerieGiorni {
std::vector<float> chiusure(const DayDates &giorni);
std::vector<float> massimi(const DayDates &giorni);
std::vector<float> minimi(const DayDates &giorni);
std::vector<int32_t> volumi(const DayDates &giorni);
// Replaces the items of a series with the first n values.
void riempi(Valori &serie, const float *valori, int n);
// The value of day `giorno` (1-based) of a series whose item k belongs to
// day k + ritardo; false when the day has no item.
bool valoreDelGiorno(const Valori &serie, int ritardo, int giorno, float &valore);
} // namespace SerieGiorni
