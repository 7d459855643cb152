#include "indicators/ta_obv.h"

int ta_obv_lookback() { return 0; }

int ta_obv(const float *close, const int32_t *volume, int n, float *out)
{
    if (n < 1)
        return 0;
    float totale = 0.0f;
    out[0] = totale;
    for (int i = 1; i < n; ++i) {
        const double v = volume[i] / 1000.0;
        // Summed in double, carried on as the stored single.
        totale = static_cast<float>(close[i] > close[i - 1] ? totale + v : totale - v);
        out[i] = totale;
    }
    return n;
}
