#pragma once
// MACD: the exponential 12-day average less the exponential 26-day one, and
// its signal, the exponential 9-day average of the MACD values. MACD item k
// belongs to input item k + ta_macd_lookback(), signal item k to input item
// k + ta_macd_signal_lookback(). Returns the number of MACD items (n - 25, or
// 0 below 26 inputs); the signal has that number less 8 items when positive.
int ta_macd_lookback();
int ta_macd_signal_lookback();
int ta_macd(const float *in, int n, float *macd, float *signal);
