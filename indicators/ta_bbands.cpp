#include "indicators/ta_bbands.h"
#include "indicators/ta_sma.h"
#include "indicators/ta_vettori.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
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
// The division and the square root wait on one slow unit. The width is
// first estimated with multiplies, from a single-precision guess of the
// reciprocal root, and checked: when it is within far less than a single's
// step of the exact double and each band's estimate, give or take that
// bound, rounds to one single, that single is the band's value. Otherwise
// (a value near a rounding boundary, a zero, a sum out of the single range,
// a non-finite one) the caller takes the exact path. Returns whether the
// bands were written.
__attribute__((always_inline)) inline bool bandeStimate(const Vettori<8>::Doppi &s, const Vettori<8>::Doppi &m, double inverso,
                                                        float *upper, float *lower)
{
    using D = Vettori<8>::Doppi;
    using F = Vettori<8>::Singoli;
    typedef float F4 __attribute__((vector_size(16)));
    const D x = s * inverso;
    const F xf = __builtin_convertvector(x, F);
    const F4 y0 = __builtin_ia32_rsqrtps(__builtin_shufflevector(xf, xf, 0, 1, 2, 3));
    const F4 y1 = __builtin_ia32_rsqrtps(__builtin_shufflevector(xf, xf, 4, 5, 6, 7));
    D y = __builtin_convertvector(__builtin_shufflevector(y0, y1, 0, 1, 2, 3, 4, 5, 6, 7), D);
    // From a guess within 1.5 * 2^-12 (of a normal single), each step
    // squares the error (times 1.5): within 2^-43.8 after two.
    for (int i = 0; i < 2; ++i)
        y = y * (1.5 - 0.5 * x * y * y);
    const D larghezza = 2.0 * (x * y);
    const D su = m + larghezza, giu = m - larghezza;
    // The estimate within 2^-43 of the width, x within 2^-52 of the exact
    // quotient, the sums a double's step each.
    const D margine = (larghezza + (m < 0 ? -m : m)) * 0x1p-42;
    const F su0 = __builtin_convertvector(su - margine, F), su1 = __builtin_convertvector(su + margine, F);
    const F giu0 = __builtin_convertvector(giu - margine, F), giu1 = __builtin_convertvector(giu + margine, F);
    const auto buone = (su0 == su1) & (giu0 == giu1) & (xf > 0x1p-120f) & (xf < 0x1p120f);
    uint64_t tutte[4];
    __builtin_memcpy(tutte, &buone, sizeof tutte);
    if ((tutte[0] & tutte[1] & tutte[2] & tutte[3]) != ~uint64_t{0})
        return false;
    __builtin_memcpy(upper, &su0, sizeof su0);
    __builtin_memcpy(lower, &giu0, sizeof giu0);
    return true;
}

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
    const double inverso = 1.0 / period;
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
            if constexpr (L == 8)
                if (bandeStimate(s[t], m[t], inverso, upper + k + t * L, lower + k + t * L))
                    continue;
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
