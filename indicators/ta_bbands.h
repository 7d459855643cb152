#pragma once
// Bands two population standard deviations above and below the simple
// moving average of the last `period` items. Output item k belongs to input
// item k + ta_bbands_lookback(period). Returns the number of items written
// (n - period + 1), or 0 when the period is below 1 or above n.
int ta_bbands_lookback(int period);
int ta_bbands(const float *in, int n, int period, float *middle, float *upper, float *lower);
