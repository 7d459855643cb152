// Throughput of the indicator computations over a million days. The figure
// to read is "items_per_second": input points per second (1M = 1,000,000).
// Targets on one thread: SMA, EMA, OBV >= 400M/s; RSI, MACD, Bollinger >=
// 150M/s; stochastics >= 60M/s.
#include "indicators/ta_bbands.h"
#include "indicators/ta_ema.h"
#include "indicators/ta_macd.h"
#include "indicators/ta_obv.h"
#include "indicators/ta_pista.h"
#include "indicators/ta_rsi.h"
#include "indicators/ta_sma.h"
#include "indicators/ta_stoch.h"
#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace {
constexpr int N = 1'000'000;

struct Dati {
    std::vector<float> chiusure, massimi, minimi;
    std::vector<int32_t> volumi;
    Dati() : chiusure(N), massimi(N), minimi(N), volumi(N)
    {
        unsigned x = 2024;
        auto caso = [&x] { x = x * 1103515245u + 12345u; return static_cast<float>((x >> 8) & 0xFFFF) / 65535.0f; };
        float c = 100.0f;
        for (int i = 0; i < N; ++i) {
            c += caso() - 0.5f;
            if (c < 1.0f)
                c = 1.0f;
            chiusure[static_cast<size_t>(i)] = c;
            massimi[static_cast<size_t>(i)] = c + caso();
            minimi[static_cast<size_t>(i)] = c - caso();
            volumi[static_cast<size_t>(i)] = static_cast<int32_t>(caso() * 100000);
        }
    }
};

const Dati &dati()
{
    static const Dati d;
    return d;
}

template <typename F>
void misura(benchmark::State &state, F calcolo)
{
    std::vector<float> a(N), b(N), c(N);
    for (auto _ : state) {
        benchmark::DoNotOptimize(calcolo(a.data(), b.data(), c.data()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * N);
}

void SMA_20(benchmark::State &s)
{
    misura(s, [](float *o, float *, float *) { return ta_sma(dati().chiusure.data(), N, 20, o); });
}
void EMA_20(benchmark::State &s)
{
    misura(s, [](float *o, float *, float *) { return ta_ema(dati().chiusure.data(), N, 20, o); });
}
void OBV(benchmark::State &s)
{
    misura(s, [](float *o, float *, float *) { return ta_obv(dati().chiusure.data(), dati().volumi.data(), N, o); });
}
void RSI_14(benchmark::State &s)
{
    misura(s, [](float *o, float *, float *) { return ta_rsi(dati().chiusure.data(), N, 14, o); });
}
void MACD_12_26_9(benchmark::State &s)
{
    misura(s, [](float *o, float *p, float *) { return ta_macd(dati().chiusure.data(), N, o, p); });
}
void Bollinger_20(benchmark::State &s)
{
    misura(s, [](float *m, float *u, float *l) { return ta_bbands(dati().chiusure.data(), N, 20, m, u, l); });
}
void PistaCiclica_10(benchmark::State &s)
{
    misura(s, [](float *o, float *, float *) { return ta_pista(dati().chiusure.data(), N, 10, o); });
}
void StochasticFast_14_3(benchmark::State &s)
{
    misura(s, [](float *k, float *d, float *) {
        const Dati &x = dati();
        const int nk = ta_stoch(x.massimi.data(), x.minimi.data(), x.chiusure.data(), N, 14, 1, k);
        return ta_ema(k, nk, 3, d);
    });
}
void StochasticSlow_14_3_3(benchmark::State &s)
{
    misura(s, [](float *k, float *d, float *) {
        const Dati &x = dati();
        const int nk = ta_stoch(x.massimi.data(), x.minimi.data(), x.chiusure.data(), N, 14, 3, k);
        return ta_ema(k, nk, 3, d);
    });
}
} // namespace

BENCHMARK(SMA_20)->Unit(benchmark::kMillisecond);
BENCHMARK(EMA_20)->Unit(benchmark::kMillisecond);
BENCHMARK(OBV)->Unit(benchmark::kMillisecond);
BENCHMARK(RSI_14)->Unit(benchmark::kMillisecond);
BENCHMARK(MACD_12_26_9)->Unit(benchmark::kMillisecond);
BENCHMARK(Bollinger_20)->Unit(benchmark::kMillisecond);
BENCHMARK(PistaCiclica_10)->Unit(benchmark::kMillisecond);
BENCHMARK(StochasticFast_14_3)->Unit(benchmark::kMillisecond);
BENCHMARK(StochasticSlow_14_3_3)->Unit(benchmark::kMillisecond);
