/*
 * Builds small day series for the indicator tests. There are closes only (with optional volumes),
 * closes with separate highs and lows, and a seeded wandering series. Each series starts on a
 * fixed day and steps one calendar day at a time. It also provides a helper that pulls the plain
 * numbers out of a computed indicator series.
 */
#pragma once
// Small day series for the indicator tests.
#include "core/DayDates.h"
#include "core/Valori.h"
#include <vector>

// Open, close, high and low are all set to the close, so an indicator reading any of them sees the
// same number. Days past the end of the volumes get volume 0.
inline DayDates giorniConChiusure(const std::vector<float> &chiusure, const std::vector<int32_t> &volumi = {})
{
    DayDates g;
    QDate d(2021, 1, 4);
    for (size_t i = 0; i < chiusure.size(); ++i) {
        const float c = chiusure[i];
        g.Add(d, c, c, c, c, i < volumi.size() ? volumi[i] : 0);
        d = d.addDays(1);
    }
    return g;
}

// Closes 9, 11, 9, 11...: every window of an even number of days has the
// average 10 and the population deviation 1.
inline std::vector<float> chiusureAlterne(int n)
{
    std::vector<float> c;
    for (int i = 0; i < n; ++i)
        c.push_back(i % 2 ? 11.0f : 9.0f);
    return c;
}

struct GiornoHLC { float massimo, minimo, chiusura; };

// Open and close both take the given close, so only high and low differ from it.
inline DayDates giorniHLC(const std::vector<GiornoHLC> &giorni)
{
    DayDates g;
    QDate d(2021, 1, 4);
    for (const auto &x : giorni) {
        g.Add(d, x.chiusura, x.chiusura, x.massimo, x.minimo, 0);
        d = d.addDays(1);
    }
    return g;
}

// A repeatable wandering price series (no two runs differ).
inline DayDates giorniCasuali(int n, unsigned seme = 12345)
{
    DayDates g;
    QDate d(2000, 1, 3);
    float c = 50.0f;
    unsigned x = seme;
    auto prossimo = [&x] { x = x * 1103515245u + 12345u; return static_cast<float>((x >> 8) & 0xFFFF) / 65535.0f; };
    for (int i = 0; i < n; ++i) {
        c += (prossimo() - 0.5f) * 2.0f;
        if (c < 1.0f)
            c = 1.0f;
        const float h = c + prossimo(), l = c - prossimo();
        g.Add(d, c, c, h, l, static_cast<int32_t>(prossimo() * 10000));
        d = d.addDays(1);
    }
    return g;
}

// Keeps only the numeric value of each element, in order, so a series can be compared to a plain
// vector.
inline std::vector<float> valoriDi(const Valori &v)
{
    std::vector<float> r;
    for (const Valore &x : v)
        r.push_back(x.Valore);
    return r;
}
