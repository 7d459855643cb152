// Each indicator over a million days against the fastest plain
// double-precision loop of its formula over the same input and windows
// (inputs and outputs in double, as general-purpose libraries take them;
// each loop says what it does). The figure to read is the table printed at
// the end: our best run / the loop's best run per indicator. Targets: at
// most 0.85 for MACD and Bollinger, at most 1 for every other indicator.
#include "Tempi.h"
#include "indicators/ta_bbands.h"
#include "indicators/ta_ema.h"
#include "indicators/ta_macd.h"
#include "indicators/ta_obv.h"
#include "indicators/ta_pista.h"
#include "indicators/ta_rsi.h"
#include "indicators/ta_sma.h"
#include "indicators/ta_stoch.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {
constexpr int N = 1'000'000;

struct Dati {
    std::vector<float> chiusure, massimi, minimi;
    std::vector<int32_t> volumi;
    // The same series in double for the reference loops.
    std::vector<double> c, h, l, v;
    Dati() : chiusure(N), massimi(N), minimi(N), volumi(N)
    {
        unsigned x = 2024;
        auto caso = [&x] { x = x * 1103515245u + 12345u; return static_cast<float>((x >> 8) & 0xFFFF) / 65535.0f; };
        float c0 = 100.0f;
        for (int i = 0; i < N; ++i) {
            c0 += caso() - 0.5f;
            if (c0 < 1.0f)
                c0 = 1.0f;
            chiusure[static_cast<size_t>(i)] = c0;
            massimi[static_cast<size_t>(i)] = c0 + caso();
            minimi[static_cast<size_t>(i)] = c0 - caso();
            volumi[static_cast<size_t>(i)] = static_cast<int32_t>(caso() * 100000);
        }
        c.assign(chiusure.begin(), chiusure.end());
        h.assign(massimi.begin(), massimi.end());
        l.assign(minimi.begin(), minimi.end());
        v.assign(volumi.begin(), volumi.end());
    }
};

const Dati &dati()
{
    static const Dati d;
    return d;
}

// Best run of each side of each indicator, by indicator name.
std::map<std::string, Tempi> nostri, riferimenti;

template <typename F>
void misura(Tempi &tempi, F calcolo)
{
    CronometroCpu t;
    benchmark::DoNotOptimize(calcolo());
    benchmark::ClobberMemory();
    tempi.aggiungi(t);
}

// ---- reference loops ----
// Each is the fastest plain loop of its indicator's formula we could
// write: one pass, double in and out, no vector code of its own, built
// with the benchmark's flags. A carried value takes one multiply and one
// add a step (x * a + e * b, with b = 1 - a worked out beforehand), never
// a division on the chain.

// The running sum, one division an item.
int smaDoppia(const double *in, int n, int p, double *out)
{
    double s = 0;
    for (int i = 0; i < p; ++i)
        s += in[i];
    out[0] = s / p;
    int k = 1;
    for (int i = p; i < n; ++i, ++k) {
        s += in[i] - in[i - p];
        out[k] = s / p;
    }
    return k;
}

// Seeded with the simple average, then e = x * a + e * b.
int emaDoppia(const double *in, int n, int p, double *out)
{
    double e = 0;
    for (int i = 0; i < p; ++i)
        e += in[i];
    e /= p;
    out[0] = e;
    const double a = 2.0 / (p + 1), b = 1 - a;
    int k = 1;
    for (int i = p; i < n; ++i, ++k) {
        e = in[i] * a + e * b;
        out[k] = e;
    }
    return k;
}

// The volume added with the sign of the change as a factor: no branch on
// random changes.
int obvDoppia(const double *c, const double *v, int n, double *out)
{
    double o = 0;
    out[0] = 0;
    for (int i = 1; i < n; ++i) {
        o += v[i] * ((c[i] > c[i - 1]) - (c[i] < c[i - 1]));
        out[i] = o;
    }
    return n;
}

// Wilder's smoothing as u = gain * a + u * b (a = 1 / p), one division an
// item for the index.
int rsiDoppia(const double *in, int n, int p, double *out)
{
    double u = 0, d = 0;
    for (int i = 1; i <= p; ++i) {
        const double x = in[i] - in[i - 1];
        if (x > 0)
            u += x;
        else
            d -= x;
    }
    u /= p;
    d /= p;
    const double a = 1.0 / p, b = 1 - a;
    int k = 0;
    out[k++] = u + d != 0 ? 100 * u / (u + d) : 0;
    for (int i = p + 1; i < n; ++i) {
        const double x = in[i] - in[i - 1];
        u = (x > 0 ? x : 0) * a + u * b;
        d = (x < 0 ? -x : 0) * a + d * b;
        out[k++] = u + d != 0 ? 100 * u / (u + d) : 0;
    }
    return k;
}

// The fast and slow averages, the line and the signal in one pass.
int macdDoppia(const double *in, int n, double *macd, double *signal)
{
    constexpr int B = 12, L = 26, S = 9;
    const double ab = 2.0 / (B + 1), al = 2.0 / (L + 1), as = 2.0 / (S + 1);
    const double bb = 1 - ab, bl = 1 - al, bs = 1 - as;
    double eb = 0, el = 0;
    for (int i = 0; i < L; ++i) {
        if (i < B)
            eb += in[i];
        el += in[i];
    }
    eb /= B;
    for (int i = B; i < L; ++i)
        eb = in[i] * ab + eb * bb;
    el /= L;
    double es = eb - el;
    macd[0] = es;
    for (int i = L; i < L + S - 1; ++i) {
        eb = in[i] * ab + eb * bb;
        el = in[i] * al + el * bl;
        macd[i - L + 1] = eb - el;
        es += eb - el;
    }
    es /= S;
    signal[0] = es;
    for (int i = L + S - 1; i < n; ++i) {
        eb = in[i] * ab + eb * bb;
        el = in[i] * al + el * bl;
        const double m = eb - el;
        es = m * as + es * bs;
        macd[i - L + 1] = m;
        signal[i - L - S + 2] = es;
    }
    return n - L + 1;
}

// Running sums of the items and of their squares; the average by a
// multiply, one division an item for the variance, and its root.
int bandeDoppia(const double *in, int n, int p, double *m, double *u, double *l)
{
    double s = 0, q = 0;
    for (int i = 0; i < p - 1; ++i) {
        s += in[i];
        q += in[i] * in[i];
    }
    const double inverso = 1.0 / p;
    int k = 0;
    for (int i = p - 1; i < n; ++i, ++k) {
        s += in[i];
        q += in[i] * in[i];
        const double media = s * inverso;
        const double var = (q - s * media) / p;
        const double dev = var > 0 ? std::sqrt(var) : 0;
        m[k] = media;
        u[k] = media + 2 * dev;
        l[k] = media - 2 * dev;
        s -= in[i - p + 1];
        q -= in[i - p + 1] * in[i - p + 1];
    }
    return k;
}

// The exponential average and the close's distance from it in one pass,
// one division an item.
int pistaDoppia(const double *in, int n, int p, double *out)
{
    double e = 0;
    for (int i = 0; i < p; ++i)
        e += in[i];
    e /= p;
    const double a = 2.0 / (p + 1), b = 1 - a;
    out[0] = e != 0 ? 100 * (in[p - 1] - e) / e : 0;
    int k = 1;
    for (int i = p; i < n; ++i, ++k) {
        e = in[i] * a + e * b;
        out[k] = e != 0 ? 100 * (in[i] - e) / e : 0;
    }
    return k;
}

// %K of the last p items in one pass, rescanning a window only when its
// extreme leaves it; with slowing s > 1 the numerators and denominators
// are summed over the last s items, kept in a ring. One division an item.
int stochDoppia(const double *h, const double *l, const double *c, int n, int p, int s, double *out)
{
    int ih = -1, il = -1;
    double hh = 0, ll = 0;
    double anelloN[16] = {}, anelloD[16] = {};
    double sn = 0, sd = 0;
    int k = 0, m = 0;
    for (int i = p - 1; i < n; ++i) {
        const int inizio = i - p + 1;
        if (ih < inizio) {
            ih = inizio;
            for (int j = inizio + 1; j <= i; ++j)
                if (h[j] >= h[ih])
                    ih = j;
            hh = h[ih];
        } else if (h[i] >= hh) {
            ih = i;
            hh = h[i];
        }
        if (il < inizio) {
            il = inizio;
            for (int j = inizio + 1; j <= i; ++j)
                if (l[j] <= l[il])
                    il = j;
            ll = l[il];
        } else if (l[i] <= ll) {
            il = i;
            ll = l[i];
        }
        const double num = c[i] - ll, den = hh - ll;
        if (s == 1) {
            out[m++] = den != 0 ? 100 * num / den : 0;
            continue;
        }
        const int r = k % s;
        sn += num - anelloN[r];
        sd += den - anelloD[r];
        anelloN[r] = num;
        anelloD[r] = den;
        if (++k >= s)
            out[m++] = sd != 0 ? 100 * sn / sd : 0;
    }
    return m;
}

// ---- the pairs ----

double obiettivo(const std::string &nome)
{
    return nome.rfind("MACD", 0) == 0 || nome.rfind("Bollinger", 0) == 0 ? 0.85 : 1.0;
}

// Ours and the loop in turns, each first every other time: both meet the
// same load on a shared machine.
void registra(const std::string &nome, std::function<int(float *, float *, float *)> nostro,
              std::function<int(double *, double *, double *)> riferimento)
{
    benchmark::RegisterBenchmark(nome.c_str(), [nome, nostro, riferimento](benchmark::State &s) {
        dati();
        std::vector<float> a(N), b(N), c(N);
        std::vector<double> x(N), y(N), z(N);
        auto nostra = [&] { misura(nostri[nome], [&] { return nostro(a.data(), b.data(), c.data()); }); };
        auto loro = [&] { misura(riferimenti[nome], [&] { return riferimento(x.data(), y.data(), z.data()); }); };
        bool primaNostra = true;
        for (auto _ : s) {
            if (primaNostra) {
                nostra();
                loro();
            } else {
                loro();
                nostra();
            }
            primaNostra = !primaNostra;
        }
        s.SetItemsProcessed(s.iterations() * N * 2);
    })->Unit(benchmark::kMillisecond);
}

void registraTutti()
{
    const Dati &x = dati();
    registra(
        "SMA_20", [&](float *o, float *, float *) { return ta_sma(x.chiusure.data(), N, 20, o); },
        [&](double *o, double *, double *) { return smaDoppia(x.c.data(), N, 20, o); });
    registra(
        "EMA_20", [&](float *o, float *, float *) { return ta_ema(x.chiusure.data(), N, 20, o); },
        [&](double *o, double *, double *) { return emaDoppia(x.c.data(), N, 20, o); });
    registra(
        "OBV", [&](float *o, float *, float *) { return ta_obv(x.chiusure.data(), x.volumi.data(), N, o); },
        [&](double *o, double *, double *) { return obvDoppia(x.c.data(), x.v.data(), N, o); });
    registra(
        "RSI_14", [&](float *o, float *, float *) { return ta_rsi(x.chiusure.data(), N, 14, o); },
        [&](double *o, double *, double *) { return rsiDoppia(x.c.data(), N, 14, o); });
    registra(
        "MACD_12_26_9", [&](float *o, float *p, float *) { return ta_macd(x.chiusure.data(), N, o, p); },
        [&](double *o, double *p, double *) { return macdDoppia(x.c.data(), N, o, p); });
    registra(
        "Bollinger_20", [&](float *m, float *u, float *l) { return ta_bbands(x.chiusure.data(), N, 20, m, u, l); },
        [&](double *m, double *u, double *l) { return bandeDoppia(x.c.data(), N, 20, m, u, l); });
    registra(
        "PistaCiclica_10", [&](float *o, float *, float *) { return ta_pista(x.chiusure.data(), N, 10, o); },
        [&](double *o, double *, double *) { return pistaDoppia(x.c.data(), N, 10, o); });
    registra(
        "StochasticFast_14_3",
        [&](float *k, float *d, float *) {
            const int nk = ta_stoch(x.massimi.data(), x.minimi.data(), x.chiusure.data(), N, 14, 1, k);
            return ta_ema(k, nk, 3, d);
        },
        [&](double *k, double *d, double *) {
            const int nk = stochDoppia(x.h.data(), x.l.data(), x.c.data(), N, 14, 1, k);
            return emaDoppia(k, nk, 3, d);
        });
    registra(
        "StochasticSlow_14_3_3",
        [&](float *k, float *d, float *) {
            const int nk = ta_stoch(x.massimi.data(), x.minimi.data(), x.chiusure.data(), N, 14, 3, k);
            return ta_ema(k, nk, 3, d);
        },
        [&](double *k, double *d, double *) {
            const int nk = stochDoppia(x.h.data(), x.l.data(), x.c.data(), N, 14, 3, k);
            return emaDoppia(k, nk, 3, d);
        });
}
} // namespace

int main(int argc, char **argv)
{
    registraTutti();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%-24s %12s %12s %8s\n", "indicator (1M points)", "ours M/s", "loop M/s", "ratio");
    for (const auto &[nome, t] : nostri) {
        const auto r = riferimenti.find(nome);
        if (r == riferimenti.end() || !t.volte || !r->second.volte)
            continue;
        std::printf("%-24s %12.0f %12.0f %8.2f%s\n", nome.c_str(), N / t.migliore / 1e6, N / r->second.migliore / 1e6,
                    t.migliore / r->second.migliore,
                    t.migliore <= obiettivo(nome) * r->second.migliore ? "" : obiettivo(nome) < 1 ? "  (target at most 0.85)" : "  (target at most 1)");
    }
    return 0;
}
