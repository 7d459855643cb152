// Loads a security of 10,000 days into a Titolo (code, daily rows, days,
// extremes, daily changes, trend lines) and compares the time with the bare
// read of the same rows through DatiTitolo in the same run. Target: the load
// within 2 times the bare read.
#include "ArchivioBench.h"
#include "Tempi.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include "core/DBDatiQuery.h"
#include "core/Titolo.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kGiorni = 10000;
const QString kNome = QStringLiteral("Titolo di prova");

Tempi tempiTitolo, tempiLettura;

void preparaArchivio(const QTemporaryDir &dir)
{
    CreaArchivioBench(dir.path(), kNome, kGiorni, QDate(1990, 1, 1), [](int i) {
        const double base = 10.0 + (i % 500) / 100.0;
        return RigaBench{base, base + 0.25, base - 0.5, base + 0.75, 1000 * static_cast<int64_t>(i) + 500};
    });
}

void BM_LetturaDatiTitolo(benchmark::State &state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        double somma = 0;
        int righe = 0;
        auto st = DBDati::ApriDatiTitolo(kNome);
        while (st.next()) {
            benchmark::DoNotOptimize(st.date(DBDati::DT_Data));
            somma += st.real(DBDati::DT_Apertura) + st.real(DBDati::DT_Chiusura) + st.real(DBDati::DT_Massimo) +
                     st.real(DBDati::DT_Minimo) + st.real(DBDati::DT_Volume);
            ++righe;
        }
        benchmark::DoNotOptimize(somma);
        tempiLettura.aggiungi(t);
        if (righe != kGiorni)
            state.SkipWithError("wrong number of rows");
    }
    state.SetItemsProcessed(state.iterations() * kGiorni);
}

void BM_CaricaTitolo(benchmark::State &state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        Titolo titolo;
        titolo.setNome(kNome);
        benchmark::DoNotOptimize(titolo.DayDates().data());
        tempiTitolo.aggiungi(t);
        if (titolo.DayDates().Count() != kGiorni)
            state.SkipWithError("wrong number of days");
    }
    state.SetItemsProcessed(state.iterations() * kGiorni);
}

BENCHMARK(BM_LetturaDatiTitolo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CaricaTitolo)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    preparaArchivio(dir);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DBDati::ChiudiBancaDati();

    if (tempiLettura.volte && tempiTitolo.volte)
        std::printf("bare DatiTitolo read: %.3f ms; Titolo load: %.3f ms for %d days; load / read = %.2f "
                    "(target at most 2)\n",
                    tempiLettura.media() * 1e3, tempiTitolo.media() * 1e3, kGiorni,
                    tempiTitolo.media() / tempiLettura.media());
    return 0;
}
