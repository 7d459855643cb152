#include "indicators/ta_bbands.h"
#include "indicators/ta_sma.h"
#include <cmath>
#include <vector>

namespace {
// Sum of the squared deviations of w[0..period) around m, in double. Four
// partial sums keep the adds independent; the order changes the double sum
// by a few of its last bits at most, far below the single-precision result.
#if defined(__GNUC__)
typedef double Quattro __attribute__((vector_size(32)));

inline double scarti(const double *w, int period, double m)
{
    Quattro s = {0, 0, 0, 0};
    const Quattro mm = {m, m, m, m};
    int j = 0;
    for (; j + 4 <= period; j += 4) {
        Quattro x;
        __builtin_memcpy(&x, w + j, sizeof x);
        const Quattro d = x - mm;
        s += d * d;
    }
    for (; j < period; ++j) {
        const double d = w[j] - m;
        s[0] += d * d;
    }
    return (s[0] + s[1]) + (s[2] + s[3]);
}
#else
inline double scarti(const double *w, int period, double m)
{
    double s[4] = {0, 0, 0, 0};
    int j = 0;
    for (; j + 4 <= period; j += 4)
        for (int t = 0; t < 4; ++t) {
            const double d = w[j + t] - m;
            s[t] += d * d;
        }
    for (; j < period; ++j) {
        const double d = w[j] - m;
        s[0] += d * d;
    }
    return (s[0] + s[1]) + (s[2] + s[3]);
}
#endif

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void bande(const double *x, int count, int period, const float *middle, float *upper, float *lower)
{
    for (int k = 0; k < count; ++k) {
        // Deviations around the average itself, not a running variance.
        const double m = middle[k];
        const double larghezza = 2.0 * std::sqrt(scarti(x + k, period, m) / period);
        upper[k] = static_cast<float>(m + larghezza);
        lower[k] = static_cast<float>(m - larghezza);
    }
}
} // namespace

int ta_bbands_lookback(int period) { return period - 1; }

int ta_bbands(const float *in, int n, int period, float *middle, float *upper, float *lower)
{
    const int count = ta_sma(in, n, period, middle);
    if (count == 0)
        return 0;
    std::vector<double> x(in, in + n);
    bande(x.data(), count, period, middle, upper, lower);
    return count;
}
