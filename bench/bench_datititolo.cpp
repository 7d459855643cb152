// Reads one security of 10,000 days through the DatiTitolo statement of the
// archive layer and compares the time with the same query read through the
// bare SQLite C API in the same process. Target: within 1.5 times the bare
// read (best runs, processor time).
#include "ArchivioBench.h"
#include "LetturaNuda.h"
#include "Tempi.h"
#include "core/DBDati.h"
#include "core/DBDatiQuery.h"
#include "core/DayDate.h"
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Both benchmarks check that one read returns exactly this many rows, one per day written.
constexpr int kGiorni = 10000;
const QString kNome = QStringLiteral("Titolo di prova");

// Filled across all timed runs and read by main once the benchmarks end, for the ratio of the best
// runs.
Tempi tempiNostri, tempiNudi;
std::unique_ptr<LetturaNuda> nuda;

void BM_DatiTitolo(benchmark::State &state)
{
    // Reserved outside the timed loop, so the vector's growth is not part of the time; each run
    // refills it from empty.
    std::vector<DayDate> giorni;
    giorni.reserve(kGiorni);
    for (auto _ : state) {
        CronometroCpu t;
        giorni.clear();
        auto st = DBDati::ApriDatiTitolo(kNome);
        while (st.next()) {
            DayDate d;
            d.Data = st.date(DBDati::DT_Data);
            // Each row is stored as DayDate holds it: prices narrowed to float, the volume to
            // int32.
            d.Apertura = static_cast<float>(st.real(DBDati::DT_Apertura));
            d.Chiusura = static_cast<float>(st.real(DBDati::DT_Chiusura));
            d.Massimo = static_cast<float>(st.real(DBDati::DT_Massimo));
            d.Minimo = static_cast<float>(st.real(DBDati::DT_Minimo));
            d.Volume = static_cast<int32_t>(st.int64(DBDati::DT_Volume));
            giorni.push_back(d);
        }
        benchmark::DoNotOptimize(giorni.data());
        tempiNostri.aggiungi(t);
    }
    // Checked after the loop, on the last run's rows only, so the check is not timed.
    if (giorni.size() != static_cast<size_t>(kGiorni))
        state.SkipWithError("wrong number of rows");
    state.SetItemsProcessed(state.iterations() * kGiorni);
}

void BM_LetturaNuda(benchmark::State &state)
{
    MisuraLetturaNuda(state, *nuda, kNome, kGiorni, tempiNudi);
}

BENCHMARK(BM_DatiTitolo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LetturaNuda)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    // Day i's base cycles through 10.00 to 14.99 every 500 days; e.g. i = 1 gives open 10.01,
    // close 10.26, low 9.51, high 10.76, volume 1001.
    CreaArchivioBench(dir.path(), kNome, kGiorni, QDate(1990, 1, 1), [](int i) {
        const double base = 10.0 + (i % 500) / 100.0;
        return RigaBench{base, base + 0.25, base - 0.5, base + 0.75, 1000 + i};
    });
    // The bare read opens the same archive file read-only, on a connection of its own.
    nuda = std::make_unique<LetturaNuda>(QDir(dir.path()).filePath(QStringLiteral("veldati.mdb")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    nuda.reset();
    DBDati::ChiudiBancaDati();

    // Printed only when both benchmarks ran; otherwise one best time would still be infinity.
    if (tempiNostri.volte && tempiNudi.volte)
        std::printf("DatiTitolo: %.3f ms, bare C API read: %.3f ms for %d rows (best runs, processor time); "
                    "DatiTitolo / bare = %.2f (target at most 1.5)\n",
                    tempiNostri.migliore * 1e3, tempiNudi.migliore * 1e3, kGiorni,
                    tempiNostri.migliore / tempiNudi.migliore);
    return 0;
}
