#include "indicators/ta_bbands.h"
#include "indicators/ta_passo_somma.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Sum of the squared deviations of w[0..period) around m, in double, in four
// lanes. The order changes the double sum by a few of its last bits at
// most, far below the single-precision result; no fused multiply-add, so
// every processor gives the same values.
#if defined(__GNUC__)
typedef double Quattro __attribute__((vector_size(32)));

template <int Fisso>
__attribute__((always_inline)) inline double scarti(const double *w, int variabile, double m)
{
    const int period = Fisso ? Fisso : variabile;
    Quattro s = {0, 0, 0, 0};
    const Quattro mm = {m, m, m, m};
    int j = 0;
    for (; j + 4 <= period; j += 4) {
        Quattro x;
        __builtin_memcpy(&x, w + j, sizeof x);
        const Quattro d = x - mm;
        s += d * d;
    }
    double resto = 0;
    for (; j < period; ++j) {
        const double d = w[j] - m;
        resto += d * d;
    }
    return ((s[0] + s[1]) + (s[2] + s[3])) + resto;
}
#else
template <int Fisso>
inline double scarti(const double *w, int variabile, double m)
{
    const int period = Fisso ? Fisso : variabile;
    double s[4] = {0, 0, 0, 0};
    int j = 0;
    for (; j + 4 <= period; j += 4)
        for (int t = 0; t < 4; ++t) {
            const double d = w[j + t] - m;
            s[t] += d * d;
        }
    double resto = 0;
    for (; j < period; ++j) {
        const double d = w[j] - m;
        resto += d * d;
    }
    return ((s[0] + s[1]) + (s[2] + s[3])) + resto;
}
#endif

// One block of items: the running sum steps as ta_sma does, fused
// with the bands so that their work overlaps the sum's carried chain.
// Deviations are taken around the average itself, not a running variance.
// x holds the block's inputs in double from the window of item k0 on.
template <int Fisso>
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline void bande(const float *in, const double *x, int k0, int count, int period, float &somma, float *middle,
                  float *upper, float *lower)
{
    const float g = static_cast<float>(period);
    float s = somma; // in a register: the output stores could alias it
    for (int k = 0; k < count; ++k) {
        const int i = k0 + k;
        if (i > 0)
            s = ta_passo_somma(s, in[i - 1], in[i + period - 1]);
        const float media = s / g;
        middle[i] = media;
        const double m = media;
        const double larghezza = 2.0 * std::sqrt(scarti<Fisso>(x + k, period, m) / period);
        upper[i] = static_cast<float>(m + larghezza);
        lower[i] = static_cast<float>(m - larghezza);
    }
    somma = s;
}

using Bande = void (*)(const float *, const double *, int, int, int, float &, float *, float *, float *);

#if defined(__x86_64__) && defined(__GNUC__)
template <int Fisso>
__attribute__((target("avx2"))) void bandeAvx2(const float *in, const double *x, int k0, int count, int period,
                                               float &somma, float *middle, float *upper, float *lower)
{
    bande<Fisso>(in, x, k0, count, period, somma, middle, upper, lower);
}
const bool conAvx2 = __builtin_cpu_supports("avx2");
#endif

Bande scegli(int period)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (conAvx2)
        return period == 20 ? bandeAvx2<20> : bandeAvx2<0>;
#endif
    return period == 20 ? bande<20> : bande<0>;
}
} // namespace

int ta_bbands_lookback(int period) { return period - 1; }

int ta_bbands(const float *in, int n, int period, float *middle, float *upper, float *lower)
{
    if (period < 1 || period > n)
        return 0;
    const int count = n - period + 1;
    float somma = 0.0f;
    for (int i = 0; i < period; ++i)
        somma += in[i];
    // The inputs go to double once, a block at a time, so that the window
    // sums read them without converting and the buffer stays in cache.
    constexpr int Blocco = 4096;
    std::vector<double> x(static_cast<size_t>(Blocco + period));
    const Bande f = scegli(period);
    for (int k0 = 0; k0 < count; k0 += Blocco) {
        const int nk = std::min(Blocco, count - k0);
        std::copy(in + k0, in + k0 + nk + period - 1, x.begin());
        f(in, x.data(), k0, nk, period, somma, middle, upper, lower);
    }
    return count;
}
