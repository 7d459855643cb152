#include "indicators/ta_rsi.h"

namespace {
inline float valore(float u, float d)
{
    // No fall at all counts as full strength, also when nothing moved.
    return d != 0.0f ? 100.0f - 100.0f / (1.0f + u / d) : 100.0f;
}

// Wilder's smoothing in double, stored as single. (period - 1) * u is exact
// in double, so the fused form gives the very same sum. Multiplying by the
// reciprocal instead of dividing can move the double result by its last bit
// only, which the rounding to single absorbs but for vanishingly rare ties.
template <bool Fused>
inline float liscia(float x, double g1, double nuovo, double inv)
{
    if constexpr (Fused)
        return static_cast<float>(__builtin_fma(g1, static_cast<double>(x), nuovo) * inv);
    else
        return static_cast<float>((g1 * x + nuovo) * inv);
}

template <bool Fused>
int calcola(const float *in, int n, int period, float *out)
{
    float su = 0.0f, sd = 0.0f;
    for (int i = 0; i < period; ++i) {
        if (in[i + 1] > in[i])
            su += in[i + 1] - in[i];
        else
            sd += in[i] - in[i + 1]; // an unchanged close adds 0 here
    }
    const float g = static_cast<float>(period);
    float u = su / g, d = sd / g;
    out[0] = valore(u, d);
    const double g1 = period - 1, inv = 1.0 / period;
    int k = 1;
    for (int j = period + 1; j < n; ++j, ++k) {
        const float change = in[j] - in[j - 1];
        const float up = change > 0.0f ? change : 0.0f;
        const float down = change > 0.0f ? 0.0f : -change;
        u = liscia<Fused>(u, g1, up, inv);
        d = liscia<Fused>(d, g1, down, inv);
        out[k] = valore(u, d);
    }
    return k;
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("fma"))) int calcolaFused(const float *in, int n, int period, float *out)
{
    return calcola<true>(in, n, period, out);
}
const bool conFma = __builtin_cpu_supports("fma");
#endif
} // namespace

int ta_rsi_lookback(int period) { return period; }

int ta_rsi(const float *in, int n, int period, float *out)
{
    if (period < 1 || period >= n)
        return 0;
#if defined(__x86_64__) && defined(__GNUC__)
    if (conFma)
        return calcolaFused(in, n, period, out);
#endif
    return calcola<false>(in, n, period, out);
}
