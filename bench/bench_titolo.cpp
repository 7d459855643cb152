// Loads a security of 10,000 days into a Titolo (code, daily rows, days,
// extremes, daily changes, trend lines) and compares the time with the bare
// read of the same DatiTitolo query through the SQLite C API in the same
// process. Target: the load within 1.5 times the bare read (best runs, processor time).
#include "ArchivioBench.h"
#include "LetturaNuda.h"
#include "Tempi.h"
#include "core/DBDati.h"
#include "core/Titolo.h"
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kGiorni = 10000;
const QString kNome = QStringLiteral("Titolo di prova");

Tempi tempiTitolo, tempiNudi;
std::unique_ptr<LetturaNuda> nuda;

void BM_LetturaNuda(benchmark::State &state)
{
    MisuraLetturaNuda(state, *nuda, kNome, kGiorni, tempiNudi);
}

void BM_CaricaTitolo(benchmark::State &state)
{
    for (auto _ : state) {
        CronometroCpu t;
        Titolo titolo;
        titolo.setNome(kNome);
        benchmark::DoNotOptimize(titolo.DayDates().data());
        tempiTitolo.aggiungi(t);
        if (titolo.DayDates().Count() != kGiorni)
            state.SkipWithError("wrong number of days");
    }
    state.SetItemsProcessed(state.iterations() * kGiorni);
}

BENCHMARK(BM_LetturaNuda)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaricaTitolo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    CreaArchivioBench(dir.path(), kNome, kGiorni, QDate(1990, 1, 1), [](int i) {
        const double base = 10.0 + (i % 500) / 100.0;
        return RigaBench{base, base + 0.25, base - 0.5, base + 0.75, 1000 * static_cast<int64_t>(i) + 500};
    });
    nuda = std::make_unique<LetturaNuda>(QDir(dir.path()).filePath(QStringLiteral("veldati.mdb")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    nuda.reset();
    DBDati::ChiudiBancaDati();

    if (tempiNudi.volte && tempiTitolo.volte)
        std::printf("bare C API read: %.3f ms; Titolo load: %.3f ms for %d days (best runs, processor time); load / read = %.2f "
                    "(target at most 1.5)\n",
                    tempiNudi.migliore * 1e3, tempiTitolo.migliore * 1e3, kGiorni,
                    tempiTitolo.migliore / tempiNudi.migliore);
    return 0;
}
