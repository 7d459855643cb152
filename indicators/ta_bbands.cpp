#include "indicators/ta_bbands.h"
#include "indicators/ta_sma.h"
#include "indicators/ta_vettori.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// One item: the squared deviations around m summed in double in the plain
// order, and the bands two population deviations away, stored as single.
inline void banda(const double *w, int period, double m, float &upper, float &lower)
{
    double s = 0.0;
    for (int j = 0; j < period; ++j) {
        const double d = w[j] - m;
        s += d * d;
    }
    const double larghezza = 2.0 * std::sqrt(s / period);
    upper = static_cast<float>(m + larghezza);
    lower = static_cast<float>(m - larghezza);
}

using Bande = void (*)(const double *, const float *, int, int, float *, float *);

void bandeSemplici(const double *x, const float *middle, int count, int period, float *upper, float *lower)
{
    for (int k = 0; k < count; ++k)
        banda(x + k, period, middle[k], upper[k], lower[k]);
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same sums for L items side by side, one item a lane: each lane adds
// in the plain order, so the results are those of banda to the last bit.
// Four groups of lanes in flight cover the latency of the carried adds.
template <int L>
__attribute__((always_inline)) inline void bandeAffiancate(const double *x, const float *middle, int count,
                                                           int period, float *upper, float *lower)
{
    using D = typename Vettori<L>::Doppi;
    using F = typename Vettori<L>::Singoli;
    constexpr int Gruppi = 4;
    const D g = D{} + static_cast<double>(period);
    int k = 0;
    for (; k + Gruppi * L <= count; k += Gruppi * L) {
        D m[Gruppi], s[Gruppi];
        for (int t = 0; t < Gruppi; ++t) {
            F f;
            __builtin_memcpy(&f, middle + k + t * L, sizeof f);
            m[t] = __builtin_convertvector(f, D);
            s[t] = D{};
        }
        for (int j = 0; j < period; ++j)
            for (int t = 0; t < Gruppi; ++t) {
                D w;
                __builtin_memcpy(&w, x + k + t * L + j, sizeof w);
                const D d = w - m[t];
                s[t] += d * d;
            }
        for (int t = 0; t < Gruppi; ++t) {
            D r = s[t] / g;
            for (int l = 0; l < L; ++l)
                r[l] = __builtin_sqrt(r[l]);
            const D larghezza = 2.0 * r;
            const F su = __builtin_convertvector(m[t] + larghezza, F);
            const F giu = __builtin_convertvector(m[t] - larghezza, F);
            __builtin_memcpy(upper + k + t * L, &su, sizeof su);
            __builtin_memcpy(lower + k + t * L, &giu, sizeof giu);
        }
    }
    bandeSemplici(x + k, middle + k, count - k, period, upper + k, lower + k);
}

__attribute__((target("avx2"))) void bandeAvx2(const double *x, const float *middle, int count, int period,
                                               float *upper, float *lower)
{
    bandeAffiancate<4>(x, middle, count, period, upper, lower);
}
__attribute__((target("avx512f"))) void bandeAvx512(const double *x, const float *middle, int count, int period,
                                                    float *upper, float *lower)
{
    bandeAffiancate<8>(x, middle, count, period, upper, lower);
}
#endif

Bande scegli()
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("avx512f"))
        return bandeAvx512;
    if (__builtin_cpu_supports("avx2"))
        return bandeAvx2;
#endif
    return bandeSemplici;
}
const Bande calcolaBande = scegli();
} // namespace

int ta_bbands_lookback(int period) { return period - 1; }

int ta_bbands(const float *in, int n, int period, float *middle, float *upper, float *lower)
{
    const int count = ta_sma(in, n, period, middle);
    if (count == 0)
        return 0;
    // The inputs go to double once, a block at a time, so that the window
    // sums read them without converting and the buffer stays in cache.
    constexpr int Blocco = 4096;
    std::vector<double> x(static_cast<size_t>(std::min(Blocco, count) + period - 1));
    for (int k0 = 0; k0 < count; k0 += Blocco) {
        const int nk = std::min(Blocco, count - k0);
        std::copy(in + k0, in + k0 + nk + period - 1, x.begin());
        calcolaBande(x.data(), middle + k0, nk, period, upper + k0, lower + k0);
    }
    return count;
}
