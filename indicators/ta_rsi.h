#pragma once
// Relative strength index with Wilder's smoothing, values 0 to 100. Output
// item k belongs to input item k + ta_rsi_lookback(period). Returns the
// number of items written (n - period), or 0 when the period is below 1 or
// not below n.
int ta_rsi_lookback(int period);
int ta_rsi(const float *in, int n, int period, float *out);
