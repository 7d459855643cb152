#include "indicators/ta_ema.h"
#include "indicators/ta_corsie.h"
#include "indicators/ta_singola.h"
#include <algorithm>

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

#ifdef TA_CORSIE_X86
// Long inputs in eight stretches side by side, as ta_macd runs them: a lane
// starts Rodaggio steps ahead of its stretch from a made-up state, which the
// average forgets (a part in 2^24 within about 8.3 x period steps), and the
// state it reaches is checked against the true one the previous lane ends
// with; a stretch that disagrees is redone with plain steps. Writes from
// out[1] on and returns the input from which the plain steps go on, with
// its state in e.
__attribute__((always_inline)) inline int affiancate(const float *in, int n, int period, float &e, float *out)
{
    const float a = 2.0f / static_cast<float>(period + 1), b = 1.0f - a;
    const int rodaggio = (std::max(512, 16 * period) + 7) / 8 * 8;
    const int tratto = (n - period - rodaggio) / 8 / 8 * 8;
    if (tratto < rodaggio)
        return period;
    int inizio[8];
    TaSingoli8 stato;
    for (int q = 0; q < 8; ++q) {
        inizio[q] = period + q * tratto;
        stato[q] = q == 0 ? e : in[inizio[q]];
    }
    // Output k belongs to input k + period - 1.
    auto blocco = [&](int t0, int scritte) __attribute__((always_inline)) {
        TaSingoli8 x[8], o[8];
        for (int q = 0; q < 8; ++q)
            __builtin_memcpy(&x[q], in + inizio[q] + t0, sizeof x[q]);
        ta_trasponi8(x);
        for (int t = 0; t < 8; ++t) {
            ta_passo8(stato, __builtin_convertvector(x[t], TaDoppi8), a, b);
            o[t] = stato;
        }
        ta_trasponi8(o);
        for (int q = 0; q < scritte; ++q)
            __builtin_memcpy(out + inizio[q] + t0 - period + 1, &o[q], sizeof o[q]);
    };
    for (int t0 = 0; t0 < rodaggio; t0 += 8)
        blocco(t0, 1);
    const TaSingoli8 rodati = stato;
    for (int t0 = rodaggio; t0 < rodaggio + tratto; t0 += 8)
        blocco(t0, 8);
    float fine = stato[0];
    for (int q = 1; q < 8; ++q) {
        // Compared bit for bit, through a copy: a lane of a vector has no address.
        const float rodato = rodati[q];
        if (__builtin_memcmp(&rodato, &fine, sizeof fine) == 0) {
            fine = stato[q];
            continue;
        }
        for (int i = inizio[q] + rodaggio; i < inizio[q] + rodaggio + tratto; ++i)
            out[i - period + 1] = fine = ta_passo(fine, in[i], a, b);
    }
    e = fine;
    return inizio[7] + rodaggio + tratto;
}

using Affiancate = int (*)(const float *, int, int, float &, float *);

TA_AVX512_LARGO("") int
affiancateAvx512(const float *in, int n, int period, float &e, float *out)
{
    return affiancate(in, n, period, e, out);
}

// With 256-bit vectors the lanes measured no faster than the carried guess.
Affiancate scegliAffiancate()
{
    if (ta_avx512_completo())
        return affiancateAvx512;
    return nullptr;
}
const Affiancate calcolaAffiancate = scegliAffiancate();
#endif
} // namespace

int ta_ema_lookback(int period) { return period - 1; }

int ta_ema(const float *in, int n, int period, float *out)
{
    if (period < 1 || period > n)
        return 0;
#ifdef TA_CORSIE_X86
    if (calcolaAffiancate) {
        float e = seme(in, period);
        out[0] = e;
        const int i = calcolaAffiancate(in, n, period, e, out);
        if (i > period) {
            const float a = 2.0f / static_cast<float>(period + 1), b = 1.0f - a;
            for (int j = i; j < n; ++j)
                out[j - period + 1] = e = ta_passo(e, in[j], a, b);
            return n - period + 1;
        }
    }
#endif
#ifdef TA_SINGOLA_X86
    // With a smoothing of a power of two (periods 1, 3, 7, ...) a step lands
    // on an exact tie so often that carrying the guess does not pay.
    const bool spessoInParita = ((period + 1) & period) == 0;
    if (conFma)
        return spessoInParita ? calcolaFused(in, n, period, out) : calcolaPortato(in, n, period, out);
#endif
    return calcola<false>(in, n, period, out);
}
