#pragma once
// Wall-clock time of the timed runs of a benchmark, for the comparison each
// benchmark prints when it ends.
#include <QElapsedTimer>
#include <cstdint>

struct Tempi {
    double secondi = 0;
    int64_t volte = 0;

    void aggiungi(const QElapsedTimer &t)
    {
        secondi += static_cast<double>(t.nsecsElapsed()) / 1e9;
        ++volte;
    }
    double media() const { return volte ? secondi / static_cast<double>(volte) : 0; }
};
