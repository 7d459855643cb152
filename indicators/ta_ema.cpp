#include "indicators/ta_ema.h"
#include "indicators/ta_singola.h"

namespace {
float seme(const float *in, int period)
{
    float s = 0.0f;
    for (int i = 0; i < period; ++i)
        s += in[i];
    return s / static_cast<float>(period);
}

// Each step: in * a + e * b formed in double and stored as single, so that a
// flat series stays exactly flat. Both products of singles are exact in
// double, so the fused form rounds the very same sum once.
template <bool Fused>
inline int calcola(const float *in, int n, int period, float *out)
{
    float e = seme(in, period);
    out[0] = e;
    const float a = 2.0f / static_cast<float>(period + 1);
    const double b = 1.0f - a;
    int k = 1;
    for (int i = period; i < n; ++i, ++k) {
        const double ina = static_cast<double>(in[i]) * a;
        if constexpr (Fused)
            e = static_cast<float>(__builtin_fma(static_cast<double>(e), b, ina));
        else
            e = static_cast<float>(ina + static_cast<double>(e) * b);
        out[k] = e;
    }
    return k;
}

#ifdef TA_SINGOLA_X86
__attribute__((target("fma"))) int calcolaFused(const float *in, int n, int period, float *out)
{
    return calcola<true>(in, n, period, out);
}

// The same steps carrying a guess (see ta_singola.h).
__attribute__((target("fma"))) int calcolaPortato(const float *in, int n, int period, float *out)
{
    const float e0 = seme(in, period);
    out[0] = e0;
    const float a = 2.0f / static_cast<float>(period + 1);
    const __m128d b = _mm_set_sd(1.0f - a);
    __m128d e = _mm_set_sd(e0);
    double mezzo = ta_mezzo_passo(e0);
    int k = 1;
    for (int i = period; i < n; ++i, ++k) {
        const double ina = static_cast<double>(in[i]) * a;
        const float s = ta_singola(_mm_fmadd_sd(e, b, _mm_set_sd(ina)));
        out[k] = s;
        ta_porta_singola(ta_tronca_singola(_mm_fmadd_sd(e, b, _mm_set_sd(ina + mezzo))), s, e, mezzo);
    }
    return k;
}
const bool conFma = __builtin_cpu_supports("fma");
#endif
} // namespace

int ta_ema_lookback(int period) { return period - 1; }

int ta_ema(const float *in, int n, int period, float *out)
{
    if (period < 1 || period > n)
        return 0;
#ifdef TA_SINGOLA_X86
    // With a smoothing of a power of two (periods 1, 3, 7, ...) a step lands
    // on an exact tie so often that carrying the guess does not pay.
    const bool spessoInParita = ((period + 1) & period) == 0;
    if (conFma)
        return spessoInParita ? calcolaFused(in, n, period, out) : calcolaPortato(in, n, period, out);
#endif
    return calcola<false>(in, n, period, out);
}
