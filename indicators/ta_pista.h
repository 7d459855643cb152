#pragma once
// Cycle track: by how many percent each item lies above or below its
// exponential moving average, 100 * (x - avg) / avg. Output item k belongs to
// input item k + ta_pista_lookback(period). An average of 0 gives no value
// (NaN). Returns the number of items written (n - period + 1), or 0 when the
// period is below 1 or above n.
int ta_pista_lookback(int period);
int ta_pista(const float *in, int n, int period, float *out);
