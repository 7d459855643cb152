// Imports an exchange file of 200,000 rows over 200 securities into an empty
// archive through the progress window the program shows (offscreen), and
// compares the time with the same import reporting to no window
// (ProgressoMuto) in the same process, the two in turn. The import steps
// once a row: the ratio is what the window costs the task. Wall clock on both
// sides (the commits wait on the disk); the ratio is between the best runs.
#include "FileScambioBench.h"
#include "Tempi.h"
#include "core/ArchivioVuoto.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include "core/Progresso.h"
#include "dataimport/ImportaDati.h"
#include "shell/Progress_TS.h"
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRighe = 200000;
constexpr int kTitoli = 200;

Tempi tempiFinestra, tempiMuto;
QString fileDati;
QTemporaryDir *cartella = nullptr;

// One import into a fresh archive, timed; false when rows failed.
template <class Finestra>
bool importa(benchmark::State &state, Tempi &tempi, int n, Finestra &&apri)
{
    state.PauseTiming();
    const QString dati = cartella->filePath(QStringLiteral("dati%1").arg(n));
    CreaArchivioVuoto(dati);
    DBDati::ApriBancaDati(dati);
    state.ResumeTiming();

    QElapsedTimer t;
    t.start();
    int64_t fallite = 0;
    {
        auto progresso = apri();
        progresso->Intervallo(0, QFileInfo(fileDati).size());
        Importa scrittori(BancaDati());
        ImportaDati importa(scrittori);
        fallite = importa.ImportaFileDati(fileDati, 0, *progresso).conteggio.fallite;
    }
    tempi.aggiungi(t);

    state.PauseTiming();
    DBDati::ChiudiBancaDati();
    QDir(dati).removeRecursively();
    state.ResumeTiming();
    return fallite == 0;
}

// The two imports in turn, the order swapped each time, so that both meet
// the same load of a shared machine.
void BM_ImportaConESenzaFinestra(benchmark::State &state)
{
    int n = 0, giro = 0;
    for (auto _ : state) {
        ++giro;
        for (int lato = 0; lato < 2; ++lato) {
            const bool finestra = (lato + giro) % 2 == 0;
            const bool fatto = finestra ? importa(state, tempiFinestra, ++n,
                                                  [] {
                                                      auto w = std::make_unique<Progress_TS>();
                                                      w->show();
                                                      return w;
                                                  })
                                        : importa(state, tempiMuto, ++n, [] { return std::make_unique<ProgressoMuto>(); });
            if (!fatto) {
                state.SkipWithError("rows failed");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 2 * kRighe);
    state.counters["finestra_s"] = tempiFinestra.migliore;
    state.counters["muto_s"] = tempiMuto.migliore;
}

BENCHMARK(BM_ImportaConESenzaFinestra)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    cartella = &dir;
    fileDati = FileScambioBench(dir, "scambio.dat", kRighe, kTitoli, false);
    if (fileDati.isEmpty())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (tempiFinestra.volte && tempiMuto.volte)
        std::printf("import of %d rows with the progress window shown: %.3f s, without a window: %.3f s (best runs); "
                    "window / none = %.2f\n",
                    kRighe, tempiFinestra.migliore, tempiMuto.migliore, tempiFinestra.migliore / tempiMuto.migliore);
    return 0;
}
