#include "indicators/ta_ema.h"

int ta_ema_lookback(int period) { return period - 1; }

int ta_ema(const float *in, int n, int period, float *out)
{
    if (period < 1 || period > n)
        return 0;
    float s = 0.0f;
    for (int i = 0; i < period; ++i)
        s += in[i];
    float e = s / static_cast<float>(period);
    out[0] = e;
    const float a = 2.0f / static_cast<float>(period + 1);
    const float b = 1.0f - a;
    int k = 1;
    // Each step is formed at higher precision and stored as single, so that a
    // flat series stays exactly flat.
    for (int i = period; i < n; ++i, ++k) {
        e = static_cast<float>(static_cast<double>(in[i]) * a + static_cast<double>(e) * b);
        out[k] = e;
    }
    return k;
}
