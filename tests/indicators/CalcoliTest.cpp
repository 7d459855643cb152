// The array computations against worked numbers and against naive forms.
#include "indicators/ta_bbands.h"
#include "indicators/ta_ema.h"
#include "indicators/ta_ma.h"
#include "indicators/ta_macd.h"
#include "indicators/ta_obv.h"
#include "indicators/ta_pista.h"
#include "indicators/ta_rsi.h"
#include "indicators/ta_sma.h"
#include "indicators/ta_stoch.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {
using V = std::vector<float>;

void atteso(const V &ottenuto, int count, const V &attesi, float tolleranza = 1e-4f)
{
    ASSERT_EQ(count, static_cast<int>(attesi.size()));
    for (size_t i = 0; i < attesi.size(); ++i)
        EXPECT_NEAR(ottenuto[i], attesi[i], tolleranza) << "item " << i + 1;
}
} // namespace

TEST(Calcoli, MovingAveragesOfTheWorkedCloses)
{
    struct Caso { int tipo; V in; int periodo; V attesi; };
    const Caso casi[] = {
        {0, {1, 2, 3, 4, 8}, 3, {2, 3, 5}},
        {1, {1, 2, 3, 4, 8}, 3, {2, 3, 5.5f}},
        {0, {1, 2, 3, 4, 8}, 5, {3.6f}},
        {1, {1, 2, 3, 4, 8}, 5, {3.6f}},
        {2, {1, 2, 3, 4, 8}, 3, {2}}, // an unknown kind keeps the first value only
        {0, {0.001f, 1000, 0.001f, 3e7f, 1}, 2, {500.0005f, 500.0005f, 1.5e7f, 1.5e7f}}, // jumps beyond single steps
        {0, {1, 2, 3}, 4, {}},
        {1, {1, 2, 3}, 0, {}},
    };
    for (const auto &c : casi) {
        V out(c.in.size());
        const int n = ta_ma(c.in.data(), static_cast<int>(c.in.size()), c.periodo, c.tipo, out.data());
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo << " period " << c.periodo);
        atteso(out, n, c.attesi);
    }
}

TEST(Calcoli, RsiWithWilderSmoothing)
{
    struct Caso { V in; int periodo; V attesi; };
    const Caso casi[] = {
        {{10, 11, 10, 12}, 2, {50, 83.3333f}},
        {{1, 2, 2, 3, 4}, 2, {100, 100, 100}},   // never falls
        {{5, 5, 5}, 1, {100, 100}},              // flat counts as no fall
        {{9, 8, 7, 6}, 2, {0, 0}},               // only falls
        {{10, 11, 10, 12}, 3, {75}},             // period n - 1: one value
        {{10, 11, 10, 12}, 4, {}},
    };
    for (const auto &c : casi) {
        V out(c.in.size());
        atteso(out, ta_rsi(c.in.data(), static_cast<int>(c.in.size()), c.periodo, out.data()), c.attesi);
    }
}

TEST(Calcoli, BollingerOnAlternatingCloses)
{
    V in;
    for (int i = 0; i < 20; ++i)
        in.push_back(i % 2 ? 11.0f : 9.0f);
    V m(1), su(1), giu(1);
    ASSERT_EQ(ta_bbands(in.data(), 20, 20, m.data(), su.data(), giu.data()), 1);
    EXPECT_FLOAT_EQ(m[0], 10);
    EXPECT_FLOAT_EQ(su[0], 12);
    EXPECT_FLOAT_EQ(giu[0], 8);
}

TEST(Calcoli, ObvSubtractsOnAnUnchangedClose)
{
    const V c{10, 11, 11, 10.5f};
    const std::vector<int32_t> v{5000, 2000, 3000, 4000};
    V out(4);
    atteso(out, ta_obv(c.data(), v.data(), 4, out.data()), {0, 2, -1, -5});
}

TEST(Calcoli, MacdMatchesItsAveragesComputedApart)
{
    V in;
    for (int i = 0; i < 200; ++i)
        in.push_back(20.0f + 5.0f * std::sin(i * 0.1f) + i * 0.01f);
    V e12(200), e26(200), m(200), s(200), diff, segnale(200);
    ta_ema(in.data(), 200, 12, e12.data());
    ta_ema(in.data(), 200, 26, e26.data());
    for (int i = 25; i < 200; ++i)
        diff.push_back(e12[static_cast<size_t>(i - 11)] - e26[static_cast<size_t>(i - 25)]);
    const int ns = ta_ema(diff.data(), static_cast<int>(diff.size()), 9, segnale.data());
    ASSERT_EQ(ta_macd(in.data(), 200, m.data(), s.data()), 175);
    for (size_t k = 0; k < diff.size(); ++k)
        ASSERT_EQ(m[k], diff[k]) << k;
    for (int k = 0; k < ns; ++k)
        ASSERT_EQ(s[static_cast<size_t>(k)], segnale[static_cast<size_t>(k)]) << k;
    EXPECT_EQ(ta_macd(in.data(), 25, m.data(), s.data()), 0);
}

TEST(Calcoli, CycleTrack)
{
    struct Caso { V in; V attesi; };
    const Caso casi[] = {
        {{10, 10, 10, 10, 10, 10, 10, 10, 10, 11, 11}, {8.9109f, 7.1745f}},
        {{3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, {0}},
    };
    for (const auto &c : casi) {
        V out(c.in.size());
        atteso(out, ta_pista(c.in.data(), static_cast<int>(c.in.size()), 10, out.data()), c.attesi);
    }
    // An average of 0 has no value instead of a division error.
    V zeri(10, 0.0f), out(1);
    ASSERT_EQ(ta_pista(zeri.data(), 10, 10, out.data()), 1);
    EXPECT_TRUE(std::isnan(out[0]));
}

TEST(Calcoli, StochasticFastWorkedDays)
{
    struct Caso { V h, l, c; float atteso; };
    const Caso casi[] = {
        {{10, 12, 11}, {8, 9, 7}, {9, 11, 10}, 60},
        {{10, 10, 10}, {10, 10, 10}, {10, 10, 10}, 0}, // no range
    };
    for (const auto &x : casi) {
        V out(3);
        ASSERT_EQ(ta_stoch(x.h.data(), x.l.data(), x.c.data(), 3, 3, 1, out.data()), 1);
        EXPECT_FLOAT_EQ(out[0], x.atteso);
    }
}

// The sliding extremes against the plain scan over every window.
TEST(Calcoli, StochasticMatchesTheNaiveScan)
{
    const int n = 400;
    V h(n), l(n), c(n);
    unsigned x = 7;
    for (int i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        c[static_cast<size_t>(i)] = 50.0f + static_cast<float>((x >> 16) % 1000) / 50.0f;
        h[static_cast<size_t>(i)] = c[static_cast<size_t>(i)] + static_cast<float>((x >> 4) % 7);
        l[static_cast<size_t>(i)] = c[static_cast<size_t>(i)] - static_cast<float>((x >> 9) % 5);
    }
    for (int kp : {1, 3, 14, 50}) {
        for (int s : {1, 2, 3, 7}) {
            V out(n);
            const int cnt = ta_stoch(h.data(), l.data(), c.data(), n, kp, s, out.data());
            ASSERT_EQ(cnt, n - ta_stoch_lookback(kp, s));
            std::vector<float> a(static_cast<size_t>(n)), b(static_cast<size_t>(n));
            for (int i = kp - 1; i < n; ++i) {
                float hh = 0, ll = 1e9f;
                for (int j = i - kp + 1; j <= i; ++j) {
                    if (h[static_cast<size_t>(j)] > hh) hh = h[static_cast<size_t>(j)];
                    if (l[static_cast<size_t>(j)] < ll) ll = l[static_cast<size_t>(j)];
                }
                a[static_cast<size_t>(i)] = c[static_cast<size_t>(i)] - ll;
                b[static_cast<size_t>(i)] = hh - ll;
            }
            for (int k = 0; k < cnt; ++k) {
                const int i = k + ta_stoch_lookback(kp, s);
                float sa = 0, sb = 0;
                if (s == 1) {
                    sa = a[static_cast<size_t>(i)];
                    sb = b[static_cast<size_t>(i)];
                } else {
                    // slot order of the ring: day d sits in slot (d - (kp - 1)) % s
                    for (int slot = 0; slot < s; ++slot)
                        for (int d = i - s + 1; d <= i; ++d)
                            if ((d - (kp - 1)) % s == slot) {
                                sa += a[static_cast<size_t>(d)];
                                sb += b[static_cast<size_t>(d)];
                            }
                }
                const float atteso = sb != 0 ? sa / sb * 100.0f : 0.0f;
                ASSERT_EQ(out[static_cast<size_t>(k)], atteso) << "K " << kp << " S " << s << " item " << k;
            }
        }
    }
}

TEST(Calcoli, LookBacksOfEverySeries)
{
    EXPECT_EQ(ta_sma_lookback(20), 19);
    EXPECT_EQ(ta_ema_lookback(20), 19);
    EXPECT_EQ(ta_ma_lookback(5), 4);
    EXPECT_EQ(ta_rsi_lookback(14), 14);
    EXPECT_EQ(ta_bbands_lookback(20), 19);
    EXPECT_EQ(ta_obv_lookback(), 0);
    EXPECT_EQ(ta_macd_lookback(), 25);
    EXPECT_EQ(ta_macd_signal_lookback(), 33);
    EXPECT_EQ(ta_pista_lookback(10), 9);
    EXPECT_EQ(ta_stoch_lookback(14, 1), 13);
    EXPECT_EQ(ta_stoch_lookback(3, 2), 4);
}

// The fast paths against the plain statement of each recurrence.
TEST(Calcoli, RecurrencesMatchTheirPlainForm)
{
    const int n = 3000;
    V in(n);
    unsigned x = 99;
    float c = 40.0f;
    for (auto &v : in) {
        x = x * 1103515245u + 12345u;
        c += static_cast<float>((x >> 16) % 200) / 100.0f - 1.0f;
        if (c < 1)
            c = 1;
        v = c;
    }
    for (int g : {1, 2, 9, 14, 20, 26}) {
        V out(n), atteso;
        // exponential: in * a + prev * b, formed in double, stored as single
        float s = 0;
        for (int i = 0; i < g; ++i)
            s += in[static_cast<size_t>(i)];
        float e = s / static_cast<float>(g);
        atteso.push_back(e);
        const float a = 2.0f / static_cast<float>(g + 1), b = 1.0f - a;
        for (int i = g; i < n; ++i) {
            e = static_cast<float>(static_cast<double>(in[static_cast<size_t>(i)]) * a + static_cast<double>(e) * b);
            atteso.push_back(e);
        }
        ASSERT_EQ(ta_ema(in.data(), n, g, out.data()), static_cast<int>(atteso.size()));
        for (size_t k = 0; k < atteso.size(); ++k)
            ASSERT_EQ(out[k], atteso[k]) << "EMA " << g << " item " << k;

        // RSI: Wilder's smoothing divided in double
        atteso.clear();
        float su = 0, sd = 0;
        for (int i = 0; i < g; ++i) {
            const float d0 = in[static_cast<size_t>(i + 1)] - in[static_cast<size_t>(i)];
            if (d0 > 0) su += d0; else sd += -d0;
        }
        float u = su / static_cast<float>(g), d = sd / static_cast<float>(g);
        auto rsi = [](float uu, float dd) { return dd != 0 ? 100.0f - 100.0f / (1.0f + uu / dd) : 100.0f; };
        atteso.push_back(rsi(u, d));
        for (int j = g + 1; j < n; ++j) {
            const float ch = in[static_cast<size_t>(j)] - in[static_cast<size_t>(j - 1)];
            u = static_cast<float>(((g - 1.0) * u + (ch > 0 ? ch : 0.0f)) / g);
            d = static_cast<float>(((g - 1.0) * d + (ch > 0 ? 0.0f : -ch)) / g);
            atteso.push_back(rsi(u, d));
        }
        ASSERT_EQ(ta_rsi(in.data(), n, g, out.data()), static_cast<int>(atteso.size()));
        for (size_t k = 0; k < atteso.size(); ++k)
            ASSERT_EQ(out[k], atteso[k]) << "RSI " << g << " item " << k;

        // simple: the running single sum less the oldest, plus the newest
        atteso.clear();
        s = 0;
        for (int i = 0; i < g; ++i)
            s += in[static_cast<size_t>(i)];
        atteso.push_back(s / static_cast<float>(g));
        for (int i = g; i < n; ++i) {
            s = static_cast<float>(static_cast<double>(s) - in[static_cast<size_t>(i - g)] + in[static_cast<size_t>(i)]);
            atteso.push_back(s / static_cast<float>(g));
        }
        ASSERT_EQ(ta_sma(in.data(), n, g, out.data()), static_cast<int>(atteso.size()));
        for (size_t k = 0; k < atteso.size(); ++k)
            ASSERT_EQ(out[k], atteso[k]) << "SMA " << g << " item " << k;
        // The bands carry the same average, computed alongside them.
        V m(n), alto(n), basso(n);
        ASSERT_EQ(ta_bbands(in.data(), n, g, m.data(), alto.data(), basso.data()), static_cast<int>(atteso.size()));
        for (size_t k = 0; k < atteso.size(); ++k) {
            ASSERT_EQ(m[k], atteso[k]) << "bands " << g << " item " << k;
            ASSERT_GE(alto[k], m[k]);
            ASSERT_LE(basso[k], m[k]);
        }
    }
}
