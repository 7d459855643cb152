#pragma once
// Stochastic %K: where the close lies in the range of the highs and lows of
// the last `kperiod` items, in percent. A slowing period of 1 gives the raw
// (fast) value of each item; a longer one sums the last `slowing` numerators
// and denominators (slow). Output item k belongs to input item
// k + ta_stoch_lookback(kperiod, slowing). Returns the number of items
// written, 0 when a period is below 1 or n does not pass the look-back.
int ta_stoch_lookback(int kperiod, int slowing);
int ta_stoch(const float *high, const float *low, const float *close, int n, int kperiod, int slowing,
             float *out);
