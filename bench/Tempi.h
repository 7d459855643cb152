#pragma once
// Time of the timed runs of a benchmark, for the comparison each benchmark
// prints when it ends. Ratios are taken between the best runs: on a shared
// machine the best run is the one least disturbed. Work that waits on
// nothing but the processor and memory is timed in the thread's processor
// time (page faults included), which other programs on a busy machine do
// not stretch; work that waits on the disk is timed on the wall clock.
#include <QElapsedTimer>
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <limits>

class CronometroCpu {
public:
    CronometroCpu() { clock_gettime(CLOCK_THREAD_CPUTIME_ID, &inizio_); }
    double secondi() const
    {
        timespec ora;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ora);
        return static_cast<double>(ora.tv_sec - inizio_.tv_sec) + static_cast<double>(ora.tv_nsec - inizio_.tv_nsec) / 1e9;
    }

private:
    timespec inizio_;
};

struct Tempi {
    double secondi = 0;
    double migliore = std::numeric_limits<double>::infinity();
    int64_t volte = 0;

    void aggiungi(const QElapsedTimer &t) { aggiungi(static_cast<double>(t.nsecsElapsed()) / 1e9); }
    void aggiungi(const CronometroCpu &t) { aggiungi(t.secondi()); }
    void aggiungi(double s)
    {
        secondi += s;
        migliore = std::min(migliore, s);
        ++volte;
    }
    double media() const { return volte ? secondi / static_cast<double>(volte) : 0; }
};
