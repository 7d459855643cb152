#include "indicators/ta_rsi.h"

namespace {
inline float valore(float u, float d)
{
    // No fall at all counts as full strength, also when nothing moved.
    return d != 0.0f ? 100.0f - 100.0f / (1.0f + u / d) : 100.0f;
}
} // namespace

int ta_rsi_lookback(int period) { return period; }

int ta_rsi(const float *in, int n, int period, float *out)
{
    if (period < 1 || period >= n)
        return 0;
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
    // Multiplying by the reciprocal instead of dividing moves the double
    // result by at most its last bit, which the rounding to single absorbs.
    const double g1 = period - 1, inv = 1.0 / period;
    int k = 1;
    for (int j = period + 1; j < n; ++j, ++k) {
        const float change = in[j] - in[j - 1];
        const float up = change > 0.0f ? change : 0.0f;
        const float down = change > 0.0f ? 0.0f : -change;
        u = static_cast<float>((g1 * u + up) * inv);
        d = static_cast<float>((g1 * d + down) * inv);
        out[k] = valore(u, d);
    }
    return k;
}
