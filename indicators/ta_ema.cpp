#include "indicators/ta_ema.h"

namespace {
// One step: in * a + e * b formed in double and stored as single, so that a
// flat series stays exactly flat. Both products of floats are exact in
// double, so the fused form gives the very same value with a shorter chain.
template <bool Fused>
inline float passo(float e, double ina, double b)
{
    if constexpr (Fused)
        return static_cast<float>(__builtin_fma(static_cast<double>(e), b, ina));
    else
        return static_cast<float>(ina + static_cast<double>(e) * b);
}

template <bool Fused>
int calcola(const float *in, int n, int period, float *out)
{
    float s = 0.0f;
    for (int i = 0; i < period; ++i)
        s += in[i];
    float e = s / static_cast<float>(period);
    out[0] = e;
    const float a = 2.0f / static_cast<float>(period + 1);
    const double b = 1.0f - a;
    int k = 1;
    for (int i = period; i < n; ++i, ++k) {
        e = passo<Fused>(e, static_cast<double>(in[i]) * a, b);
        out[k] = e;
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

int ta_ema_lookback(int period) { return period - 1; }

int ta_ema(const float *in, int n, int period, float *out)
{
    if (period < 1 || period > n)
        return 0;
#if defined(__x86_64__) && defined(__GNUC__)
    if (conFma)
        return calcolaFused(in, n, period, out);
#endif
    return calcola<false>(in, n, period, out);
}
