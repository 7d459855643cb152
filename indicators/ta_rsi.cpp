#include "indicators/ta_rsi.h"
#include "indicators/ta_singola.h"
#include <algorithm>

namespace {
constexpr int Blocco = 256;

// No fall at all counts as full strength, also when nothing moved.
inline float valore(float u, float d)
{
    return d != 0.0f ? 100.0f - 100.0f / (1.0f + u / d) : 100.0f;
}

#if defined(__GNUC__)
typedef float Otto __attribute__((vector_size(32)));
#endif

// The oscillator of a block of smoothed rises and falls.
inline void valori(const float *u, const float *d, int m, float *out)
{
    int t = 0;
#if defined(__GNUC__)
    // Eight at a time, the division by a zero fall kept out of the lanes.
    for (; t + 8 <= m; t += 8) {
        Otto uu, dd;
        __builtin_memcpy(&uu, u + t, sizeof uu);
        __builtin_memcpy(&dd, d + t, sizeof dd);
        const auto cade = dd != 0.0f;
        const Otto r = 100.0f - 100.0f / (1.0f + uu / (cade ? dd : 1.0f));
        const Otto v = cade ? r : 100.0f;
        __builtin_memcpy(out + t, &v, sizeof v);
    }
#endif
    for (; t < m; ++t)
        out[t] = valore(u[t], d[t]);
}

// The first average rise and fall: plain sums of the first period changes.
void semi(const float *in, int period, float &u, float &d)
{
    float su = 0.0f, sd = 0.0f;
    for (int i = 0; i < period; ++i) {
        if (in[i + 1] > in[i])
            su += in[i + 1] - in[i];
        else
            sd += in[i] - in[i + 1]; // an unchanged close adds 0 here
    }
    const float g = static_cast<float>(period);
    u = su / g;
    d = sd / g;
}

// The rises and falls of a block, each item in place of its change: a
// loop the compiler vectorises, since they come at random.
inline void cambi(const float *in, int m, float *up, float *down)
{
    for (int t = 0; t < m; ++t) {
        const float change = in[t] - in[t - 1];
        up[t] = change > 0.0f ? change : 0.0f;
        down[t] = change > 0.0f ? 0.0f : -change;
    }
}

// Wilder's smoothing: ((period - 1) * x + new) / period, in double, stored
// as single.
int calcola(const float *in, int n, int period, float *out)
{
    float u, d;
    semi(in, period, u, d);
    valori(&u, &d, 1, out);
    const double g1 = period - 1;
    float bu[Blocco], bd[Blocco];
    int k = 1;
    for (int j0 = period + 1; j0 < n; j0 += Blocco) {
        const int m = std::min(Blocco, n - j0);
        cambi(in + j0, m, bu, bd);
        for (int t = 0; t < m; ++t) {
            bu[t] = u = static_cast<float>((g1 * u + bu[t]) / period);
            bd[t] = d = static_cast<float>((g1 * d + bd[t]) / period);
        }
        valori(bu, bd, m, out + k);
        k += m;
    }
    return k;
}

#ifdef TA_SINGOLA_X86
// The same steps with the two averages side by side in one register, rise
// in the low lane and fall in the high one, carried as guesses (see
// ta_singola.h) that multiply by the reciprocal instead of dividing.
// (period - 1) * x is exact in double, so the fused form of the true value
// rounds the very same sum once.
__attribute__((target("avx2,fma"))) int calcolaPortato(const float *in, int n, int period, float *out)
{
    float u0, d0;
    semi(in, period, u0, d0);
    valori(&u0, &d0, 1, out);
    const __m128d g = _mm_set1_pd(period), inv = _mm_set1_pd(1.0 / period);
    const __m128d g1 = _mm_set1_pd(period - 1), quota = _mm_set1_pd((period - 1) * (1.0 / period));
    __m128d ud = _mm_set_pd(d0, u0);
    float coppie[2 * Blocco], bu[Blocco], bd[Blocco];
    int k = 1;
    for (int j0 = period + 1; j0 < n; j0 += Blocco) {
        const int m = std::min(Blocco, n - j0);
        cambi(in + j0, m, bu, bd);
        for (int t = 0; t < m; ++t) {
            const __m128d passo = _mm_cvtps_pd(_mm_set_ps(0.0f, 0.0f, bd[t], bu[t]));
            const __m128 s = _mm_cvtpd_ps(_mm_div_pd(_mm_fmadd_pd(g1, ud, passo), g));
            _mm_storel_pi(reinterpret_cast<__m64 *>(coppie + 2 * t), s);
            ud = ta_verso_singola(_mm_fmadd_pd(ud, quota, _mm_mul_pd(passo, inv)));
            const __m128d vero = _mm_cvtps_pd(s);
            if (__builtin_expect(_mm_movemask_pd(_mm_cmpneq_pd(ud, vero)), 0))
                ud = vero;
        }
        for (int t = 0; t < m; ++t) {
            bu[t] = coppie[2 * t];
            bd[t] = coppie[2 * t + 1];
        }
        valori(bu, bd, m, out + k);
        k += m;
    }
    return k;
}
const bool conFma = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#endif
} // namespace

int ta_rsi_lookback(int period) { return period; }

int ta_rsi(const float *in, int n, int period, float *out)
{
    if (period < 1 || period >= n)
        return 0;
#ifdef TA_SINGOLA_X86
    if (conFma)
        return calcolaPortato(in, n, period, out);
#endif
    return calcola(in, n, period, out);
}
