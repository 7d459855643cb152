// Imports a Metastock folder of 200 securities of about 5,100 daily bars each
// (the S&P 500 series of tests/data, each security scaled apart) into an
// archive opened as the program opens it, each price file in its own
// transaction as the multiple import does. Target: at least 200,000 bars/s
// (wall clock: commits wait on the disk).
#include "../tests/dataimport/CartellaMetastock.h"
#include "Tempi.h"
#include "core/ArchivioVuoto.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include "core/Progresso.h"
#include "dataimport/Importa.h"
#include "dataimport/ImportaMetastock.h"
#include "dataimport/Metastock.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <array>
#include <cstdio>

namespace {

// Each of the 200 securities gets its own price file, one index entry and one Titolo row; the
// end-of-run check compares the number of index entries with this count.
constexpr int kTitoli = 200;

// Best runs with the archive's own journal and with the write-ahead log; main divides the first by
// the second.
Tempi tempi, tempiRegistro;
QString cartellaMetastock;
QTemporaryDir *radice = nullptr;
// Total bars written over all price files, filled once by scriviCartella and reused by every run
// for the items processed and the bars/s figure.
int64_t barre = 0;

// date (YYYMMDD), open, high, low, close, volume, open interest
std::vector<std::array<float, 7>> serie()
{
    QFile f(QStringLiteral(VELARIX_DATA_DIR "/sp500-2000.csv"));
    std::vector<std::array<float, 7>> r;
    if (!f.open(QIODevice::ReadOnly))
        return r;
    // The first line is a header.
    f.readLine();
    while (!f.atEnd()) {
        const QList<QByteArray> c = f.readLine().trimmed().split(',');
        // Rows with fewer than 7 fields are dropped; field 5 is never read.
        if (c.size() < 7)
            continue;
        const QDate d = QDate::fromString(QString::fromLatin1(c[0]), Qt::ISODate);
        // For example 2000-01-03 gives 100 * 10000 + 1 * 100 + 3 = 1000103, well under 2^24, so a
        // float holds it exactly.
        const float data = static_cast<float>((d.year() - 1900) * 10000 + d.month() * 100 + d.day());
        // The volume in hundreds: the series' volumes pass 32 bits.
        r.push_back({data, c[1].toFloat(), c[2].toFloat(), c[3].toFloat(), c[4].toFloat(), c[6].toFloat() / 100, 0});
    }
    return r;
}

bool scriviCartella(const QString &cartella)
{
    const auto base = serie();
    if (base.empty())
        return false;
    QDir().mkpath(cartella);
    std::vector<VoceDiProva> voci;
    for (int k = 1; k <= kTitoli; ++k) {
        voci.push_back({k, "S" + QByteArray::number(k), "Titolo " + QByteArray::number(k), 'D', 7, base.front()[0],
                        base.back()[0]});
        auto record = base;
        // Security 1 is scaled by 1.001 and security 200 by 1.2; only fields 1 to 4 change, so the
        // dates and volumes stay the same in every file.
        const float scala = 1.0f + static_cast<float>(k) / 1000.0f;
        for (auto &x : record)
            for (int c = 1; c <= 4; ++c)
                x[static_cast<size_t>(c)] *= scala;
        QFile f(QDir(cartella).filePath(QStringLiteral("F%1.DAT").arg(k)));
        if (!f.open(QIODevice::WriteOnly) || f.write(CartellaMetastock::Prezzi(record)) < 0)
            return false;
        barre += static_cast<int64_t>(record.size());
    }
    QFile m(QDir(cartella).filePath(QStringLiteral("MASTER")));
    // The index is written after all price files and counts as failed when nothing was written.
    return m.open(QIODevice::WriteOnly) && m.write(CartellaMetastock::Master(voci)) > 0;
}

// "registro": the write-ahead log of earlier builds, set on the same open
// archive, as the baseline of the journal's cost.
void importaCartella(benchmark::State &state, bool registro, Tempi &tempi)
{
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Run 2 with the log becomes "datir2" and without it "dati2", so each run gets a fresh
        // folder.
        const QString dati = radice->filePath(QStringLiteral("dati%1%2").arg(registro ? "r" : "").arg(++n));
        CreaArchivioVuoto(dati);
        DBDati::ApriBancaDati(dati);
        // The journal mode is switched before any row is written, so the setup rows and the import
        // both use it.
        if (registro)
            BancaDati().exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        {
            // The securities are inserted with the timer paused, in one transaction, with codes 1
            // to 200; the timed part sees them already there.
            SqlTransaction t(BancaDati());
            auto tit = BancaDati().prepare(
                QStringLiteral("INSERT INTO Titolo (cod_titolo, cod_yahoo, desc_titolo) VALUES (?1, ?2, ?2)"));
            for (int k = 1; k <= kTitoli; ++k)
                tit.bind(1, k).bind(2, QStringLiteral("S%1").arg(k)).run();
            t.commit();
        }
        state.ResumeTiming();

        QElapsedTimer t;
        t.start();
        // Reading the index is part of the timed work.
        const IndiceMetastock indice = Metastock::LeggiCartella(cartellaMetastock);
        // Each entry gets the next code in index order, so the codes given match the Titolo rows
        // only when the index lists exactly kTitoli entries, which the check after the run tests.
        int16_t codice = 0;
        {
            // Its statements end before the close: a closed archive is one file.
            Importa scrittori(BancaDati());
            ProgressoMuto progresso;
            for (const VoceIndiceMetastock &v : indice.voci)
                ImportaMetastock::ImportaVoce(scrittori, cartellaMetastock, v, ++codice, QDate(1900, 1, 1),
                                              QDate(2100, 1, 1), progresso);
        }
        tempi.aggiungi(t);

        state.PauseTiming();
        const bool tutti = BancaDati().prepare(QStringLiteral("SELECT count(*) FROM Chiusura")).next();
        DBDati::ChiudiBancaDati();
        QDir(dati).removeRecursively();
        state.ResumeTiming();
        if (!tutti || codice != kTitoli) {
            state.SkipWithError("not every security was imported");
            return;
        }
    }
    // Items are bars, so the reported rate is bars per second of wall time.
    state.SetItemsProcessed(state.iterations() * barre);
}

void BM_ImportaCartellaMetastock(benchmark::State &state) { importaCartella(state, false, tempi); }
void BM_ImportaCartellaMetastockRegistro(benchmark::State &state) { importaCartella(state, true, tempiRegistro); }

BENCHMARK(BM_ImportaCartellaMetastock)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ImportaCartellaMetastockRegistro)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    radice = &dir;
    // The folder lives inside the temporary directory and goes away with it when main returns.
    cartellaMetastock = dir.filePath(QStringLiteral("metastock"));
    if (!scriviCartella(cartellaMetastock)) {
        std::fprintf(stderr, "cannot write the Metastock folder in %s\n", qPrintable(dir.path()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (tempi.volte)
        std::printf("Metastock folder of %d securities, %lld bars: %.0f bars/s (best run %.3f s; target at least "
                    "200000 bars/s)\n",
                    kTitoli, static_cast<long long>(barre), static_cast<double>(barre) / tempi.migliore,
                    tempi.migliore);
    if (tempi.volte && tempiRegistro.volte)
        std::printf("with the journal / with the write-ahead log = %.2f\n", tempi.migliore / tempiRegistro.migliore);
    return 0;
}
