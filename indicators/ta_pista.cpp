#include "indicators/ta_pista.h"
#include "indicators/ta_corsie.h"
#include "indicators/ta_ema.h"
#include <limits>

namespace {
// The close's distance from its average in percent of the average, NaN
// where the average is 0.
inline float distanza(float x, float a)
{
    if (a == 0.0f)
        return std::numeric_limits<float>::quiet_NaN();
    const float diff = x - a; // the difference is rounded to single first
    return static_cast<float>(static_cast<double>(diff) * 100.0 / a);
}

using Distanze = void (*)(const float *, int, float *);
void distanzeSemplici(const float *x, int count, float *out)
{
    for (int k = 0; k < count; ++k)
        out[k] = distanza(x[k], out[k]);
}

#ifdef TA_CORSIE_X86
// Eight at a time with the same steps; the division by 0 of a lane whose
// average is 0 is thrown away for its NaN.
TA_AVX512_LARGO("") void
distanzeAvx512(const float *x, int count, float *out)
{
    const TaSingoli8 nan = TaSingoli8{} + std::numeric_limits<float>::quiet_NaN();
    int k = 0;
    for (; k + 8 <= count; k += 8) {
        TaSingoli8 a, c;
        __builtin_memcpy(&a, out + k, sizeof a);
        __builtin_memcpy(&c, x + k, sizeof c);
        const TaDoppi8 diff = __builtin_convertvector(c - a, TaDoppi8);
        const TaSingoli8 r = __builtin_convertvector(diff * 100.0 / __builtin_convertvector(a, TaDoppi8), TaSingoli8);
        const TaSingoli8 d = a == 0.0f ? nan : r;
        __builtin_memcpy(out + k, &d, sizeof d);
    }
    distanzeSemplici(x + k, count - k, out + k);
}
#endif

Distanze scegli()
{
#ifdef TA_CORSIE_X86
    if (ta_avx512_completo())
        return distanzeAvx512;
#endif
    return distanzeSemplici;
}
const Distanze calcolaDistanze = scegli();
} // namespace

int ta_pista_lookback(int period) { return period - 1; }

int ta_pista(const float *in, int n, int period, float *out)
{
    const int count = ta_ema(in, n, period, out);
    calcolaDistanze(in + (period - 1), count, out);
    return count;
}
