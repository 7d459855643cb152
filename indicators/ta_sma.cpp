#include "indicators/ta_sma.h"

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
        // For prices of ordinary size the sum is exact in double either way round;
        // adding the difference keeps the carried chain one add shorter.
        s = static_cast<float>(static_cast<double>(s) + (static_cast<double>(in[i]) - in[i - period]));
        out[k] = s / g;
    }
    return k;
}
