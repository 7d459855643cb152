/*
 * Picks a moving average by kind: 0 goes to the simple average, 1 to the exponential one, and any
 * other kind writes only the first simple average.
 */
#include "indicators/ta_ma.h"
#include "indicators/ta_ema.h"
#include "indicators/ta_sma.h"

int ta_ma_lookback(int period) { return period - 1; }

int ta_ma(const float *in, int n, int period, int tipo, float *out)
{
    if (tipo == 0)
        return ta_sma(in, n, period, out);
    if (tipo == 1)
        return ta_ema(in, n, period, out);
    if (period < 1 || period > n)
        return 0;
    // Passing `period` as n makes ta_sma write one item: with period 5, count = 5 - 5 + 1 = 1.
    return ta_sma(in, period, period, out);
}
