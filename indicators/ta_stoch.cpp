#include "indicators/ta_stoch.h"
#include <cstddef>
#include <vector>

namespace {
// Highest high and lowest low of a sliding window, by monotonic queues of
// indices. The range starts from 0 and 1e9 as the chart always did, so a
// window of negative highs still reads 0 as its top.
class Estremi {
public:
    Estremi(const float *high, const float *low, int periodo)
        : high_(high), low_(low), periodo_(periodo)
    {
        int cap = 1;
        while (cap < periodo + 1)
            cap <<= 1;
        mask_ = cap - 1;
        qmax_.resize(static_cast<std::size_t>(cap));
        qmin_.resize(static_cast<std::size_t>(cap));
    }
    // Moves the window to end at item i (called with i = 0, 1, 2, ...).
    void avanza(int i) {
        while (tmax_ > hmax_ && high_[at(qmax_, tmax_ - 1)] <= high_[i])
            --tmax_;
        qmax_[static_cast<std::size_t>(tmax_++ & mask_)] = i;
        while (tmin_ > hmin_ && low_[at(qmin_, tmin_ - 1)] >= low_[i])
            --tmin_;
        qmin_[static_cast<std::size_t>(tmin_++ & mask_)] = i;
        const int primo = i - periodo_ + 1;
        if (at(qmax_, hmax_) < primo)
            ++hmax_;
        if (at(qmin_, hmin_) < primo)
            ++hmin_;
    }
    float hh() const { const float h = high_[at(qmax_, hmax_)]; return h > 0.0f ? h : 0.0f; }
    float ll() const { const float l = low_[at(qmin_, hmin_)]; return l < 1e9f ? l : 1e9f; }

private:
    int at(const std::vector<int> &q, int pos) const { return q[static_cast<std::size_t>(pos & mask_)]; }
    const float *high_, *low_;
    int periodo_, mask_ = 0;
    std::vector<int> qmax_, qmin_;
    int hmax_ = 0, tmax_ = 0, hmin_ = 0, tmin_ = 0;
};
} // namespace

int ta_stoch_lookback(int kperiod, int slowing)
{
    return slowing == 1 ? kperiod - 1 : kperiod + slowing - 1;
}

int ta_stoch(const float *high, const float *low, const float *close, int n, int kperiod, int slowing,
             float *out)
{
    if (kperiod < 1 || slowing < 1 || n <= ta_stoch_lookback(kperiod, slowing))
        return 0;
    Estremi e(high, low, kperiod);
    for (int i = 0; i < kperiod - 1; ++i)
        e.avanza(i);
    int k = 0;
    if (slowing == 1) {
        for (int i = kperiod - 1; i < n; ++i) {
            e.avanza(i);
            const float hh = e.hh(), ll = e.ll();
            const float range = hh - ll;
            out[k++] = range != 0.0f ? (close[i] - ll) / range * 100.0f : 0.0f;
        }
        return k;
    }
    // Ring of the last `slowing` (close - low, high - low) pairs; summed in
    // slot order, as the buffer always was.
    std::vector<float> a(static_cast<std::size_t>(slowing)), b(static_cast<std::size_t>(slowing));
    int p = 0;
    for (int i = kperiod - 1; i < n; ++i) {
        e.avanza(i);
        const float hh = e.hh(), ll = e.ll();
        a[static_cast<std::size_t>(p)] = close[i] - ll;
        b[static_cast<std::size_t>(p)] = hh - ll;
        p = p + 1 == slowing ? 0 : p + 1;
        if (i < kperiod - 1 + slowing)
            continue;
        float sa = 0.0f, sb = 0.0f;
        for (int j = 0; j < slowing; ++j) {
            sa += a[static_cast<std::size_t>(j)];
            sb += b[static_cast<std::size_t>(j)];
        }
        out[k++] = sb != 0.0f ? sa / sb * 100.0f : 0.0f;
    }
    return k;
}
