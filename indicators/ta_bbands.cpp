#include "indicators/ta_bbands.h"
#include "indicators/ta_sma.h"
#include <cmath>

int ta_bbands_lookback(int period) { return period - 1; }

int ta_bbands(const float *in, int n, int period, float *middle, float *upper, float *lower)
{
    const int count = ta_sma(in, n, period, middle);
    for (int k = 0; k < count; ++k) {
        const double m = middle[k];
        const float *w = in + k;
        // Deviations around the average itself (not a running variance), in
        // double; four partial sums keep the adds independent.
        double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        int j = 0;
        for (; j + 4 <= period; j += 4) {
            const double d0 = w[j] - m, d1 = w[j + 1] - m, d2 = w[j + 2] - m, d3 = w[j + 3] - m;
            s0 += d0 * d0;
            s1 += d1 * d1;
            s2 += d2 * d2;
            s3 += d3 * d3;
        }
        for (; j < period; ++j) {
            const double d = w[j] - m;
            s0 += d * d;
        }
        const double larghezza = 2.0 * std::sqrt(((s0 + s1) + (s2 + s3)) / period);
        upper[k] = static_cast<float>(m + larghezza);
        lower[k] = static_cast<float>(m - larghezza);
    }
    return count;
}
