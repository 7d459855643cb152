#pragma once
// Exponential moving average seeded with the simple average of the first
// `period` items, smoothing 2 / (period + 1). Output item k belongs to input
// item k + ta_ema_lookback(period). Returns the number of items written
// (n - period + 1), or 0 when the period is below 1 or above n.
int ta_ema_lookback(int period);
int ta_ema(const float *in, int n, int period, float *out);
