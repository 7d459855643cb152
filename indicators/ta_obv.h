#pragma once
#include <cstdint>
// On-balance volume in thousands of the given volumes: day 1 is 0; a close
// above the previous one adds the day's volume / 1000, any other close
// (an unchanged one too) subtracts it. Look-back 0; returns n.
int ta_obv_lookback();
int ta_obv(const float *close, const int32_t *volume, int n, float *out);
