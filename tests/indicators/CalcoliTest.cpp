// The array computations against worked numbers and against naive forms.
#include "GiorniDiProva.h"
#include "indicators/ta_bbands.h"
#include "indicators/ta_ema.h"
#include "indicators/ta_ma.h"
#include "indicators/ta_macd.h"
#include "indicators/ta_obv.h"
#include "indicators/ta_pista.h"
#include "indicators/ta_rsi.h"
#include "indicators/ta_sma.h"
#include "indicators/ta_stoch.h"
#include <bit>
#include <cmath>
#include <cstdint>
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
    const V in = chiusureAlterne(20);
    V m(1), su(1), giu(1);
    ASSERT_EQ(ta_bbands(in.data(), 20, 20, m.data(), su.data(), giu.data()), 1);
    EXPECT_FLOAT_EQ(m[0], 10);
    EXPECT_FLOAT_EQ(su[0], 12);
    EXPECT_FLOAT_EQ(giu[0], 8);
    // Periods that do not fit give nothing.
    for (int g : {0, -1, 21})
        EXPECT_EQ(ta_bbands(in.data(), 20, g, m.data(), su.data(), giu.data()), 0) << g;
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

// The plain statement of each recurrence, which the fast paths must give to
// the last bit.
namespace piano {
float seme(const V &in, int g)
{
    float s = 0;
    for (int i = 0; i < g; ++i)
        s += in[static_cast<size_t>(i)];
    return s;
}

// in * a + prev * b, formed in double, stored as single
V ema(const V &in, int g)
{
    float e = seme(in, g) / static_cast<float>(g);
    V r{e};
    const float a = 2.0f / static_cast<float>(g + 1), b = 1.0f - a;
    for (size_t i = static_cast<size_t>(g); i < in.size(); ++i) {
        e = static_cast<float>(static_cast<double>(in[i]) * a + static_cast<double>(e) * b);
        r.push_back(e);
    }
    return r;
}

// the 12-day average less the 26-day one, and its 9-day average
void macd(const V &in, V &linea, V &segnale)
{
    const V breve = ema(in, 12), lunga = ema(in, 26);
    linea.clear();
    for (size_t k = 0; k < lunga.size(); ++k)
        linea.push_back(breve[k + 14] - lunga[k]);
    segnale = ema(linea, 9);
}

// Wilder's smoothing divided in double
V rsi(const V &in, int g)
{
    float su = 0, sd = 0;
    for (size_t i = 0; i < static_cast<size_t>(g); ++i) {
        const float d0 = in[i + 1] - in[i];
        if (d0 > 0) su += d0; else sd += -d0;
    }
    float u = su / static_cast<float>(g), d = sd / static_cast<float>(g);
    auto valore = [](float uu, float dd) { return dd != 0 ? 100.0f - 100.0f / (1.0f + uu / dd) : 100.0f; };
    V r{valore(u, d)};
    for (size_t j = static_cast<size_t>(g) + 1; j < in.size(); ++j) {
        const float ch = in[j] - in[j - 1];
        u = static_cast<float>(((g - 1.0) * u + (ch > 0 ? ch : 0.0f)) / g);
        d = static_cast<float>(((g - 1.0) * d + (ch > 0 ? 0.0f : -ch)) / g);
        r.push_back(valore(u, d));
    }
    return r;
}

// the running single sum less the oldest, plus the newest
V sma(const V &in, int g)
{
    float s = seme(in, g);
    V r{s / static_cast<float>(g)};
    for (size_t i = static_cast<size_t>(g); i < in.size(); ++i) {
        s = static_cast<float>(static_cast<double>(s) - in[i - static_cast<size_t>(g)] + in[i]);
        r.push_back(s / static_cast<float>(g));
    }
    return r;
}

// the squared deviations around the average summed in double in day order
void bande(const V &in, int g, V &alto, V &basso)
{
    const V m = sma(in, g);
    alto.clear();
    basso.clear();
    for (size_t k = 0; k < m.size(); ++k) {
        double s = 0;
        for (size_t j = k; j < k + static_cast<size_t>(g); ++j)
            s += (static_cast<double>(in[j]) - m[k]) * (static_cast<double>(in[j]) - m[k]);
        const double w = 2.0 * std::sqrt(s / g);
        alto.push_back(static_cast<float>(m[k] + w));
        basso.push_back(static_cast<float>(m[k] - w));
    }
}

// summed in double, carried on as the stored single
V obv(const V &c, const std::vector<int32_t> &v)
{
    float t = 0;
    V r{t};
    for (size_t i = 1; i < c.size(); ++i) {
        const double x = v[i] / 1000.0;
        t = static_cast<float>(c[i] > c[i - 1] ? t + x : t - x);
        r.push_back(t);
    }
    return r;
}
} // namespace piano

namespace {
// Bit for bit: a zero of the wrong sign is a fault too.
void uguali(const V &ottenuto, int count, const V &atteso, const char *nome, int g)
{
    ASSERT_EQ(count, static_cast<int>(atteso.size())) << nome << " " << g;
    for (size_t k = 0; k < atteso.size(); ++k)
        ASSERT_EQ(std::bit_cast<uint32_t>(ottenuto[k]), std::bit_cast<uint32_t>(atteso[k]))
            << nome << " " << g << " item " << k << ": " << ottenuto[k] << " instead of " << atteso[k];
}

// The bands against their plain form, and the average they carry, computed
// alongside them, against the plain average.
void bandeUguali(const V &in, int g)
{
    V m(in.size()), alto(in.size()), basso(in.size()), attesoAlto, attesoBasso;
    const int k = ta_bbands(in.data(), static_cast<int>(in.size()), g, m.data(), alto.data(), basso.data());
    uguali(m, k, piano::sma(in, g), "bands' average", g);
    piano::bande(in, g, attesoAlto, attesoBasso);
    uguali(alto, k, attesoAlto, "upper band", g);
    uguali(basso, k, attesoBasso, "lower band", g);
}

struct Serie {
    const char *nome;
    V chiusure;
    std::vector<int32_t> volumi;
};

// Series that make the fast paths fall back often: whole numbers (exact
// ties of the halving periods), values crossing zero and changing binade at
// every scale, long flat stretches, big totals of round volumes, steps of a
// few units of the last place between levels far apart, and a level with
// rare values of the other sign.
std::vector<Serie> serieDiProva()
{
    std::vector<Serie> tutte;
    unsigned x = 99;
    auto caso = [&x] { x = x * 1103515245u + 12345u; return x >> 8; };
    Serie passeggiata{"random walk", {}, {}}, interi{"whole numbers", {}, {}}, onde{"waves", {}, {}},
        piatta{"flat stretches", {}, {}}, livelli{"levels far apart", {}, {}},
        segni{"rare values of the other sign", {}, {}};
    float c = 40.0f;
    for (int i = 0; i < 9000; ++i) {
        c += static_cast<float>(caso() % 200) / 100.0f - 1.0f;
        if (c < 1)
            c = 1;
        passeggiata.chiusure.push_back(c);
        passeggiata.volumi.push_back(static_cast<int32_t>(caso() % 100000));
        interi.chiusure.push_back(static_cast<float>(caso() % 7));
        interi.volumi.push_back(static_cast<int32_t>(caso() % 2 ? 2147483000 : 1000 * (caso() % 9)));
        const float scala = std::pow(10.0f, static_cast<float>(i % 900) / 100.0f - 3.0f);
        onde.chiusure.push_back(scala * std::sin(static_cast<float>(i) * 0.37f));
        onde.volumi.push_back(static_cast<int32_t>(caso() % 3000) - 1000);
        piatta.chiusure.push_back(i % 500 < 300 ? 25.0f : 25.0f + static_cast<float>(caso() % 5) * 0.25f);
        piatta.volumi.push_back(0);
        const float livello = i % 240 < 120 ? 1.0f : 30.0f;
        livelli.chiusure.push_back(livello + livello * static_cast<float>(caso() % 9) * 0x1p-23f);
        livelli.volumi.push_back(1);
        segni.chiusure.push_back(i % 300 == 7 ? -4.75f : 5.0f + static_cast<float>(caso() % 9) * 0x1p-21f);
        segni.volumi.push_back(1);
    }
    tutte.push_back(passeggiata);
    tutte.push_back(interi);
    tutte.push_back(onde);
    tutte.push_back(piatta);
    tutte.push_back(livelli);
    tutte.push_back(segni);
    return tutte;
}
} // namespace

// The fast paths against the plain statement of each recurrence; the series
// are long enough to cross the blocks and vector groups of the fast paths.
TEST(Calcoli, RecurrencesMatchTheirPlainForm)
{
    for (const Serie &x : serieDiProva()) {
        SCOPED_TRACE(x.nome);
        const V &in = x.chiusure;
        const int n = static_cast<int>(in.size());
        V out(in.size());
        for (int g : {1, 2, 3, 9, 14, 15, 20, 26}) {
            uguali(out, ta_ema(in.data(), n, g, out.data()), piano::ema(in, g), "EMA", g);
            uguali(out, ta_rsi(in.data(), n, g, out.data()), piano::rsi(in, g), "RSI", g);
            uguali(out, ta_sma(in.data(), n, g, out.data()), piano::sma(in, g), "SMA", g);
            bandeUguali(in, g);
        }
        uguali(out, ta_obv(in.data(), x.volumi.data(), n, out.data()), piano::obv(in, x.volumi), "OBV", 0);
    }
}

// Long periods, up to and past the longest the bands estimate.
TEST(Calcoli, BandsOfLongPeriodsMatchTheirPlainForm)
{
    for (const Serie &x : serieDiProva()) {
        SCOPED_TRACE(x.nome);
        for (int g : {200, 1024, 1025})
            bandeUguali(x.chiusure, g);
    }
}

// Long inputs run in stretches side by side, each started from a made-up
// state: series where that state is still far off when its stretch begins
// (sudden jumps by many binades) must give the plain values all the same.
TEST(Calcoli, AveragesInLanesMatchTheirPlainFormOverLongInputs)
{
    std::vector<Serie> tutte = serieDiProva();
    Serie salti{"jumps", {}, {}};
    for (int i = 0; i < 60000; ++i)
        salti.chiusure.push_back(i % 700 < 40 ? 1e20f : 1.0f + static_cast<float>(i % 13) * 0.125f);
    tutte.push_back(salti);
    for (Serie &x : tutte) {
        SCOPED_TRACE(x.nome);
        for (size_t n : {x.chiusure.size(), size_t{4641}, size_t{4642}, size_t{4700}}) {
            const V in(x.chiusure.begin(), x.chiusure.begin() + static_cast<std::ptrdiff_t>(n));
            V m(n), s(n), linea, segnale;
            piano::macd(in, linea, segnale);
            const int k = ta_macd(in.data(), static_cast<int>(n), m.data(), s.data());
            uguali(m, k, linea, "MACD", static_cast<int>(n));
            uguali(s, k - 8, segnale, "signal", static_cast<int>(n));
            for (int g : {3, 20, 40})
                uguali(m, ta_ema(in.data(), static_cast<int>(n), g, m.data()), piano::ema(in, g), "EMA", g);
        }
    }
}
