#include "indicators/ta_stoch.h"
#include <cstddef>
#include <limits>
#include <vector>

namespace {
// Highest high and lowest low of the sliding window of `periodo` items, by
// blocks of `periodo`: the window ending at offset j of a block is the
// running extreme of that block up to j and the suffix extreme of the
// previous block from j + 1. Exact, branch-free, a constant cost per item.
class Estremi {
public:
    Estremi(const float *high, const float *low, int n, int periodo)
        : high_(high), low_(low), n_(n), periodo_(periodo),
          sufH_(static_cast<std::size_t>(periodo) + 1, -Inf), sufL_(static_cast<std::size_t>(periodo) + 1, Inf),
          nuovoH_(sufH_), nuovoL_(sufL_) {}

    // Calls f(i, hh, ll) for every item i from periodo - 1 on; the range
    // starts from 0 and 1e9, so a window of negative highs still reads 0 as
    // its top, as the chart always did.
    template <typename F>
    void perOgni(F f) {
        for (int inizio = 0; inizio < n_; inizio += periodo_) {
            const int fine = inizio + periodo_ < n_ ? inizio + periodo_ : n_;
            for (int j = fine - inizio - 1; j >= 0; --j) {
                const std::size_t u = static_cast<std::size_t>(j);
                const float h = high_[inizio + j], l = low_[inizio + j];
                nuovoH_[u] = h > nuovoH_[u + 1] ? h : nuovoH_[u + 1];
                nuovoL_[u] = l < nuovoL_[u + 1] ? l : nuovoL_[u + 1];
            }
            float ph = -Inf, pl = Inf;
            for (int i = inizio; i < fine; ++i) {
                const std::size_t u = static_cast<std::size_t>(i - inizio) + 1;
                ph = high_[i] > ph ? high_[i] : ph;
                pl = low_[i] < pl ? low_[i] : pl;
                if (i < periodo_ - 1)
                    continue;
                float hh = sufH_[u] > ph ? sufH_[u] : ph;
                float ll = sufL_[u] < pl ? sufL_[u] : pl;
                hh = hh > 0.0f ? hh : 0.0f;
                ll = ll < 1e9f ? ll : 1e9f;
                f(i, hh, ll);
            }
            sufH_.swap(nuovoH_);
            sufL_.swap(nuovoL_);
        }
    }

private:
    static constexpr float Inf = std::numeric_limits<float>::infinity();
    const float *high_, *low_;
    int n_, periodo_;
    std::vector<float> sufH_, sufL_, nuovoH_, nuovoL_;
};
} // namespace

int ta_stoch_lookback(int kperiod, int slowing)
{
    return slowing == 1 ? kperiod - 1 : kperiod + slowing - 1;
}

int ta_stoch(const float *high, const float *low, const float *close, int n, int kperiod, int slowing,
             float *out)
{
    if (kperiod < 1 || slowing < 1 || n <= ta_stoch_lookback(kperiod, slowing))
        return 0;
    Estremi e(high, low, n, kperiod);
    int k = 0;
    if (slowing == 1) {
        e.perOgni([&](int i, float hh, float ll) {
            const float range = hh - ll;
            out[k++] = range != 0.0f ? (close[i] - ll) / range * 100.0f : 0.0f;
        });
        return k;
    }
    // Ring of the last `slowing` (close - low, high - low) pairs; summed in
    // slot order, as the buffer always was.
    std::vector<float> a(static_cast<std::size_t>(slowing)), b(static_cast<std::size_t>(slowing));
    int p = 0;
    const int primo = kperiod - 1 + slowing;
    e.perOgni([&](int i, float hh, float ll) {
        a[static_cast<std::size_t>(p)] = close[i] - ll;
        b[static_cast<std::size_t>(p)] = hh - ll;
        p = p + 1 == slowing ? 0 : p + 1;
        if (i < primo)
            return;
        float sa = 0.0f, sb = 0.0f;
        for (int j = 0; j < slowing; ++j) {
            sa += a[static_cast<std::size_t>(j)];
            sb += b[static_cast<std::size_t>(j)];
        }
        out[k++] = sb != 0.0f ? sa / sb * 100.0f : 0.0f;
    });
    return k;
}
