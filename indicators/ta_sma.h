#pragma once
// Simple moving average of a series. Output item k belongs to input item
// k + ta_sma_lookback(period). Returns the number of items written
// (n - period + 1), or 0 when the period is below 1 or above n.
int ta_sma_lookback(int period);
int ta_sma(const float *in, int n, int period, float *out);
