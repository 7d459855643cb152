#pragma once
// Wall-clock time of the timed runs of a benchmark, for the comparison each
// benchmark prints when it ends. Ratios are taken between the best runs: on
// a shared machine the best run is the one least disturbed.
#include <QElapsedTimer>
#include <algorithm>
#include <cstdint>
#include <limits>

struct Tempi {
    double secondi = 0;
    double migliore = std::numeric_limits<double>::infinity();
    int64_t volte = 0;

    void aggiungi(const QElapsedTimer &t) { aggiungi(static_cast<double>(t.nsecsElapsed()) / 1e9); }
    void aggiungi(double s)
    {
        secondi += s;
        migliore = std::min(migliore, s);
        ++volte;
    }
    double media() const { return volte ? secondi / static_cast<double>(volte) : 0; }
};
