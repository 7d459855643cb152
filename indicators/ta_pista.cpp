#include "indicators/ta_pista.h"
#include "indicators/ta_ema.h"
#include <limits>

int ta_pista_lookback(int period) { return period - 1; }

int ta_pista(const float *in, int n, int period, float *out)
{
    const int count = ta_ema(in, n, period, out);
    const float *x = in + (period - 1);
    for (int k = 0; k < count; ++k) {
        const float a = out[k];
        if (a == 0.0f) {
            out[k] = std::numeric_limits<float>::quiet_NaN();
            continue;
        }
        const float diff = x[k] - a; // the difference is rounded to single first
        out[k] = static_cast<float>(static_cast<double>(diff) * 100.0 / a);
    }
    return count;
}
