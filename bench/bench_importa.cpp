// Imports an exchange file of 1,000,000 rows over 200 securities into an
// empty archive and compares the time with the sqlite3 shell's .import of
// the same rows into one table of the same shape. Targets: at least 300,000
// rows/s, and within 3 times the shell.
#include "Tempi.h"
#include "core/ArchivioVuoto.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include "core/Progresso.h"
#include "dataimport/ImportaDati.h"
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kRighe = 1000000;
constexpr int kTitoli = 200;

Tempi tempiNostri, tempiShell;
QString fileDati;
QTemporaryDir *cartella = nullptr;

QString scriviFile(const QString &dir)
{
    const QString percorso = QDir(dir).filePath(QStringLiteral("grande.dat"));
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("DNTGVCOLH\r\n");
    QDate data(1990, 1, 1);
    QByteArray testoData = data.toString(Qt::ISODate).toLatin1();
    QByteArray riga;
    for (int i = 0; i < kRighe; ++i) {
        const int t = i % kTitoli;
        if (t == 0 && i > 0) {
            data = data.addDays(1);
            testoData = data.toString(Qt::ISODate).toLatin1();
        }
        const double base = 10.0 + (i % 997) / 100.0;
        riga = testoData + ",Titolo " + QByteArray::number(t) + ",T" + QByteArray::number(t) + ",Borsa*@*N/A," +
               QByteArray::number(1000 + i) + "," + QByteArray::number(base, 'f', 4) + "," +
               QByteArray::number(base - 0.25, 'f', 4) + "," + QByteArray::number(base - 0.5, 'f', 4) + "," +
               QByteArray::number(base + 0.5, 'f', 4) + "\r\n";
        f.write(riga);
    }
    return percorso;
}

void BM_ImportaFileDati(benchmark::State &state)
{
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString dati = cartella->filePath(QStringLiteral("dati%1").arg(++n));
        CreaArchivioVuoto(dati);
        DBDati::ApriBancaDati(dati);
        state.ResumeTiming();

        QElapsedTimer t;
        t.start();
        ProgressoMuto progresso;
        int fallite = 0;
        {
            Importa scrittori(BancaDati());
            ImportaDati importa(scrittori);
            fallite = importa.ImportaFileDati(fileDati, 0, progresso).righeFallite;
        }
        tempiNostri.aggiungi(t);

        state.PauseTiming();
        DBDati::ChiudiBancaDati();
        QDir(dati).removeRecursively();
        state.ResumeTiming();
        if (fallite != 0) {
            state.SkipWithError("rows failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRighe);
}

void BM_Sqlite3ShellImport(benchmark::State &state)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        state.SkipWithError("sqlite3 is not on PATH");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString db = cartella->filePath(QStringLiteral("shell%1.db").arg(++n));
        QProcess crea;
        crea.start(shell, {db, QStringLiteral("CREATE TABLE Righe (D TEXT, N TEXT, T TEXT, G TEXT, V INTEGER,"
                                              " C REAL, O REAL, L REAL, H REAL)")});
        crea.waitForFinished(-1);
        state.ResumeTiming();

        QElapsedTimer t;
        t.start();
        QProcess p;
        p.start(shell, {db, QStringLiteral(".import --csv --skip 1 %1 Righe").arg(fileDati)});
        p.waitForFinished(-1);
        tempiShell.aggiungi(t);
        if (p.exitCode() != 0) {
            state.SkipWithError("the sqlite3 shell failed");
            return;
        }
        state.PauseTiming();
        QFile::remove(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRighe);
}

BENCHMARK(BM_ImportaFileDati)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Sqlite3ShellImport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    cartella = &dir;
    fileDati = scriviFile(dir.path());
    if (fileDati.isEmpty()) {
        std::fprintf(stderr, "cannot write the exchange file in %s\n", qPrintable(dir.path()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (tempiNostri.volte)
        std::printf("ImportaFileDati: %.0f rows/s (%.3f s for %d rows; target at least 300000 rows/s)\n",
                    kRighe / tempiNostri.media(), tempiNostri.media(), kRighe);
    if (tempiNostri.volte && tempiShell.volte)
        std::printf("sqlite3 shell .import: %.3f s; ImportaFileDati / shell = %.2f (target at most 3)\n",
                    tempiShell.media(), tempiNostri.media() / tempiShell.media());
    return 0;
}
