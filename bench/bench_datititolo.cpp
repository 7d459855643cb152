// Reads one security of 10,000 days through the DatiTitolo statement and
// compares the time with the sqlite3 shell reading the same rows from the
// same file. Target: within 1.5 times the shell.
#include "ArchivioBench.h"
#include "Tempi.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include "core/DBDatiQuery.h"
#include "core/DayDate.h"
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

constexpr int kGiorni = 10000;
const QString kNome = QStringLiteral("Titolo di prova");

Tempi tempiNostri, tempiShell;

QString preparaArchivio(QTemporaryDir &dir)
{
    CreaArchivioBench(dir.path(), kNome, kGiorni, QDate(1990, 1, 1), [](int i) {
        const double base = 10.0 + (i % 500) / 100.0;
        return RigaBench{base, base + 0.25, base - 0.5, base + 0.75, 1000 + i};
    });
    return QDir(dir.path()).filePath(QStringLiteral("veldati.mdb"));
}

void BM_DatiTitolo(benchmark::State &state)
{
    std::vector<DayDate> giorni;
    giorni.reserve(kGiorni);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        giorni.clear();
        auto st = DBDati::ApriDatiTitolo(kNome);
        while (st.next()) {
            DayDate d;
            d.Data = st.date(DBDati::DT_Data);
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
    if (giorni.size() != static_cast<size_t>(kGiorni))
        state.SkipWithError("wrong number of rows");
    state.SetItemsProcessed(state.iterations() * kGiorni);
}

QString fileArchivio;

void BM_Sqlite3Shell(benchmark::State &state)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        state.SkipWithError("sqlite3 is not on PATH");
        return;
    }
    const QString sql = QStringLiteral(
        "SELECT g.Data, c.Apertura, c.Chiusura, c.Max, c.Min, c.QtaScambiate "
        "FROM Titolo t JOIN Chiusura c ON c.cod_titolo = t.cod_titolo "
        "JOIN Giorno g ON g.cod_giorno = c.cod_giorno WHERE t.desc_titolo = '%1' ORDER BY g.Data").arg(kNome);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(shell, {QStringLiteral("-readonly"), fileArchivio, sql});
        p.waitForFinished(-1);
        tempiShell.aggiungi(t);
        if (p.exitCode() != 0) {
            state.SkipWithError("the sqlite3 shell failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kGiorni);
}

BENCHMARK(BM_DatiTitolo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sqlite3Shell)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    fileArchivio = preparaArchivio(dir);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DBDati::ChiudiBancaDati();

    if (tempiNostri.volte)
        std::printf("DatiTitolo: %.0f rows/s (%.3f ms for %d rows)\n", kGiorni / tempiNostri.media(),
                    tempiNostri.media() * 1e3, kGiorni);
    if (tempiNostri.volte && tempiShell.volte)
        std::printf("sqlite3 shell: %.3f ms; DatiTitolo / shell = %.2f (target at most 1.5)\n",
                    tempiShell.media() * 1e3, tempiNostri.media() / tempiShell.media());
    return 0;
}
