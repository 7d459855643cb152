// Optimisation of each trading system over the periods 2 to 200 on one
// security of 5,000 days, trades stored in the archive as in a real run.
// The figure to read is "items_per_second": parameter sets simulated per
// second (periods for the one-average and RSI systems, short/long pairs for
// the two-average system). The "/simulazione" variants count the trades
// instead of storing them: the cost of the day loops alone.
// BM_GrigliaPredefinita is a run of the two-average system with its default
// grid over all 5,000 days as the dialog starts it: run-parameter rows,
// simulation, the new trades replacing those of the run before. The
// "/senza_vecchi" variant deletes the old trades outside the timing, and
// BM_EliminaTrade times that deletion alone; the program prints the three
// side by side when it ends.
#include "ArchivioBench.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include "core/Titolo.h"
#include "Tempi.h"
#include "core/DBDatiTrading.h"
#include "trading/EsecuzioneTS.h"
#include "trading/MelTS.h"
#include "trading/RsiTS.h"
#include "trading/SimpleTS.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kGiorni = 5000;
constexpr int kPrimo = 2;
constexpr int kUltimo = 200;
const QString kNome = QStringLiteral("Titolo di prova");

// A random walk in an open archive, loaded once for every benchmark.
struct Archivio {
    QTemporaryDir dir;
    std::unique_ptr<Titolo> titolo;

    Archivio()
    {
        unsigned x = 2024;
        auto caso = [&x] { x = x * 1103515245u + 12345u; return static_cast<double>((x >> 8) & 0xFFFF) / 65535.0; };
        double chiusura = 100;
        CreaArchivioBench(dir.path(), kNome, kGiorni, QDate(2000, 1, 3), [&](int) {
            const double apertura = chiusura;
            chiusura = std::max(1.0, chiusura + (caso() - 0.5) * 2);
            return RigaBench{apertura, chiusura, std::min(apertura, chiusura), std::max(apertura, chiusura), 1000};
        });
        titolo = std::make_unique<Titolo>();
        titolo->setNome(kNome);
    }
};

Archivio &archivio()
{
    static Archivio a;
    return a;
}

// Counts the trades instead of storing them.
template <typename TS>
class SenzaArchivio : public TS {
public:
    void SalvaTrade(const QDate &, const Valore &, const QDate &, const Valore &, const QString &) override { ++trade; }
    int64_t trade = 0;
};

template <typename TS, typename Imposta>
void ottimizza(benchmark::State &state, int64_t insiemi, Imposta imposta)
{
    Titolo *t = archivio().titolo.get();
    if (t->DayDates().Count() != kGiorni) {
        state.SkipWithError("security not loaded");
        return;
    }
    for (auto _ : state) {
        TS ts;
        ts.setTitolo(t);
        ts.setDataInizio(QDate(1990, 1, 1));
        imposta(ts);
        ts.Ottimizza();
    }
    state.SetItemsProcessed(state.iterations() * insiemi);
}

template <typename TS>
void BM_SimpleTS(benchmark::State &state)
{
    ottimizza<TS>(state, kUltimo - kPrimo + 1, [](SimpleTS &ts) {
        ts.setMinGiorniMM(kPrimo);
        ts.setMaxGiorniMM(kUltimo);
    });
}

template <typename TS>
void BM_MelTS(benchmark::State &state)
{
    // Short periods 2..199, each with the long periods up to 200.
    const int64_t coppie = static_cast<int64_t>(kUltimo - kPrimo) * (kUltimo - kPrimo + 1) / 2;
    ottimizza<TS>(state, coppie, [](MelTS &ts) {
        ts.setMinGiorniMMShort(kPrimo);
        ts.setMaxGiorniMMShort(kUltimo - 1);
        ts.setMaxGiorniMMLong(kUltimo);
    });
}

template <typename TS>
void BM_RsiTS(benchmark::State &state)
{
    ottimizza<TS>(state, kUltimo - kPrimo + 1, [](RsiTS &ts) {
        ts.setMinGiorniMM(kPrimo);
        ts.setMaxGiorniMM(kUltimo);
    });
}

// The default grid as a run from the dialog, over every day of the security.
void corsaDalDialogo(int64_t &trade)
{
    MelTS ts;
    ts.setTitolo(archivio().titolo.get());
    ts.setDataInizio(QDate(2000, 1, 3));
    EsecuzioneTS::EseguiSingolo(ts, {QStringLiteral("ESPONENZIALE"), QStringLiteral("DOMANI")});
    auto st = BancaDati().prepare(QStringLiteral("SELECT COUNT(*) FROM Trading_Operazione"));
    st.next();
    trade = st.int64(0);
}

Tempi tempiCompleti, tempiSenzaVecchi, tempiEliminazione;
int64_t tradeGriglia = 0;

void BM_GrigliaPredefinita(benchmark::State &state)
{
    corsaDalDialogo(tradeGriglia); // the old trades of a run before
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        corsaDalDialogo(tradeGriglia);
        tempiCompleti.aggiungi(t);
    }
    state.counters["trade"] = static_cast<double>(tradeGriglia);
}

void BM_GrigliaPredefinitaSenzaVecchi(benchmark::State &state)
{
    const int16_t cod = archivio().titolo->CodiceTitolo();
    for (auto _ : state) {
        state.PauseTiming();
        DBDati::EliminaTrade(cod, MelTS::Tipo);
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        corsaDalDialogo(tradeGriglia);
        tempiSenzaVecchi.aggiungi(t);
    }
}

void BM_EliminaTrade(benchmark::State &state)
{
    const int16_t cod = archivio().titolo->CodiceTitolo();
    for (auto _ : state) {
        state.PauseTiming();
        int64_t n = 0;
        corsaDalDialogo(n);
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        DBDati::EliminaTrade(cod, MelTS::Tipo);
        tempiEliminazione.aggiungi(t);
    }
}

} // namespace

BENCHMARK_TEMPLATE(BM_SimpleTS, SimpleTS)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_MelTS, MelTS)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RsiTS, RsiTS)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SimpleTS, SenzaArchivio<SimpleTS>)->Name("BM_SimpleTS/simulazione")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_MelTS, SenzaArchivio<MelTS>)->Name("BM_MelTS/simulazione")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RsiTS, SenzaArchivio<RsiTS>)->Name("BM_RsiTS/simulazione")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrigliaPredefinita)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrigliaPredefinitaSenzaVecchi)->Name("BM_GrigliaPredefinita/senza_vecchi")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EliminaTrade)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (tempiCompleti.volte && tempiSenzaVecchi.volte && tempiEliminazione.volte)
        std::printf("default two-average grid, %d days, %lld trades: run with storage %.3f s (target under 1 s); "
                    "without old trades %.3f s; deleting the old trades %.3f s (%.0f%% of the run)\n",
                    kGiorni, static_cast<long long>(tradeGriglia), tempiCompleti.media(), tempiSenzaVecchi.media(),
                    tempiEliminazione.media(), 100 * tempiEliminazione.media() / tempiCompleti.media());
    return 0;
}
