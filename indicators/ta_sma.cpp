#include "indicators/ta_sma.h"
#include "indicators/ta_passo_somma.h"

int ta_sma_lookback(int period) { return period - 1; }

int ta_sma(const float *in, int n, int period, float *out)
{
    if (period < 1 || period > n)
        return 0;
    // A single-precision running sum, never recomputed from the inputs: the
    // values must stay those the archive's users have always seen.
    float s = 0.0f;
    for (int i = 0; i < period; ++i)
        s += in[i];
    const float g = static_cast<float>(period);
    out[0] = s / g;
    int k = 1;
    for (int i = period; i < n; ++i, ++k) {
        s = ta_passo_somma(s, in[i - period], in[i]);
        out[k] = s / g;
    }
    return k;
}
