#pragma once
// Moving average of a kind: 0 simple, 1 exponential. Any other kind yields
// only the first item (the simple average of the first `period` items).
// Look-back period - 1; returns the number of items written, 0 when the
// period is below 1 or above n.
int ta_ma_lookback(int period);
int ta_ma(const float *in, int n, int period, int tipo, float *out);
