// Imports an exchange file of 1,000,000 rows over 200 securities into an
// empty archive opened as the program opens it, and compares the time with
// the sqlite3 shell's .import of the same file into one flat table of the
// same shape, in turns (each first every other round), with the archive's
// journal mode and synchronous setting on both sides and each side's close
// timed. Target: within 1.2 times the shell. Also timed, as the floor
// of the engine: the same rows put into the flat table through the SQLite C
// API in this process (each line split at the commas, every field bound as
// text, one transaction), which skips the shell's reading of quoted CSV and
// its start-up. Wall clock everywhere (the commits wait on the disk); the
// ratios are between the best runs. The shell's flat table has no triggers
// and no statistics: our side alone also keeps each security's count and
// first and last day.
#include "FileScambioBench.h"
#include "ImportaBench.h"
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
#include <sqlite3.h>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kRighe = 1000000;
constexpr int kTitoli = 200;

Tempi tempiNostri, tempiPiatti, tempiShell;
QString fileDati;
QTemporaryDir *cartella = nullptr;

// The journal mode and synchronous setting of an archive opened as the
// program opens it.
void impostazioniArchivio(QString &journal, QString &sincrono)
{
    const QString dati = cartella->filePath(QStringLiteral("impostazioni"));
    CreaArchivioVuoto(dati);
    DBDati::ApriBancaDati(dati);
    auto j = BancaDati().prepare(QStringLiteral("PRAGMA journal_mode"));
    journal = j.next() ? j.text(0) : QString();
    auto s = BancaDati().prepare(QStringLiteral("PRAGMA synchronous"));
    sincrono = s.next() ? s.text(0) : QString();
    DBDati::ChiudiBancaDati();
    QDir(dati).removeRecursively();
}

// Our import, the archive's close included. Returns whether no row failed.
bool importaNostro(int n)
{
    const QString dati = cartella->filePath(QStringLiteral("dati%1").arg(n));
    const double s = ImportaInArchivioNuovo(fileDati, dati);
    QDir(dati).removeRecursively();
    if (s < 0)
        return false;
    tempiNostri.aggiungi(s);
    return true;
}

// The shell's .import into a flat table of the same shape, with the
// archive's journal mode and synchronous setting; its close (the process's
// end) is timed. False when it failed.
bool importaShell(const QString &shell, int n, const QString &journal, const QString &sincrono)
{
    const QString file = cartella->filePath(QStringLiteral("shell%1.db").arg(n));
    if (QProcess::execute(shell, {file, QStringLiteral("CREATE TABLE Righe (D TEXT, N TEXT, T TEXT, G TEXT, "
                                                       "V INTEGER, C REAL, O REAL, L REAL, H REAL)")}) != 0)
        return false;
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(shell, {file, QStringLiteral("PRAGMA journal_mode = ") + journal,
                    QStringLiteral("PRAGMA synchronous = ") + sincrono, QStringLiteral(".mode csv"),
                    QStringLiteral(".import --skip 1 \"") + fileDati + QStringLiteral("\" Righe")});
    p.waitForFinished(-1);
    tempiShell.aggiungi(t);
    const bool fatto = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
                       p.readAllStandardOutput().trimmed().toLower() == journal.toLower().toUtf8();
    QProcess conta;
    conta.start(shell, {file, QStringLiteral("SELECT count(*) FROM Righe")});
    conta.waitForFinished(-1);
    const bool tutte = conta.readAllStandardOutput().trimmed() == QByteArray::number(kRighe);
    QFile::remove(file);
    QFile::remove(file + QStringLiteral("-wal"));
    QFile::remove(file + QStringLiteral("-shm"));
    return fatto && tutte;
}

// Ours and the shell in turns, each first every other time: both meet the
// same load on a shared machine.
void BM_ImportaInTurni(benchmark::State &state)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        state.SkipWithError("no sqlite3 shell on the path");
        return;
    }
    QString journal, sincrono;
    impostazioniArchivio(journal, sincrono);
    std::printf("both sides: journal_mode %s, synchronous %s\n", qPrintable(journal), qPrintable(sincrono));
    int n = 0;
    bool primaNostra = true;
    for (auto _ : state) {
        ++n;
        bool fatto = true;
        for (int lato = 0; lato < 2; ++lato)
            if ((lato == 0) == primaNostra)
                fatto = importaNostro(n) && fatto;
            else
                fatto = importaShell(shell, n, journal, sincrono) && fatto;
        primaNostra = !primaNostra;
        if (!fatto) {
            state.SkipWithError("an import failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRighe * 2);
}

// The flat import: no parsing beyond the commas, no lookups.
void BM_ImportaTabellaPiatta(benchmark::State &state)
{
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString file = cartella->filePath(QStringLiteral("piatta%1.db").arg(++n));
        sqlite3 *db = nullptr;
        sqlite3_open(file.toUtf8().constData(), &db);
        sqlite3_exec(db, "CREATE TABLE Righe (D TEXT, N TEXT, T TEXT, G TEXT, V INTEGER, C REAL, O REAL, L REAL, H REAL)",
                     nullptr, nullptr, nullptr);
        state.ResumeTiming();

        QElapsedTimer t;
        t.start();
        QFile f(fileDati);
        f.open(QIODevice::ReadOnly);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Righe VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)", -1, &st, nullptr);
        f.readLine();
        int64_t righe = 0;
        char riga[256];
        for (qint64 l; (l = f.readLine(riga, sizeof riga)) > 0;) {
            while (l > 0 && (riga[l - 1] == '\n' || riga[l - 1] == '\r'))
                --l;
            int campo = 1;
            const char *inizio = riga;
            for (const char *p = riga; p <= riga + l; ++p)
                if (p == riga + l || *p == ',') {
                    sqlite3_bind_text(st, campo++, inizio, static_cast<int>(p - inizio), SQLITE_TRANSIENT);
                    inizio = p + 1;
                }
            sqlite3_step(st);
            sqlite3_reset(st);
            ++righe;
        }
        sqlite3_finalize(st);
        const bool fatto = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        tempiPiatti.aggiungi(t);

        state.PauseTiming();
        sqlite3_close(db);
        QFile::remove(file);
        state.ResumeTiming();
        if (!fatto || righe != kRighe) {
            state.SkipWithError("the flat import failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRighe);
}

BENCHMARK(BM_ImportaInTurni)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
BENCHMARK(BM_ImportaTabellaPiatta)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    cartella = &dir;
    fileDati = FileScambioBench(dir, "grande.dat", kRighe, kTitoli, true);
    if (fileDati.isEmpty())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (tempiNostri.volte && tempiPiatti.volte)
        std::printf("ImportaFileDati: %.3f s, flat table through the C API: %.3f s for %d rows (best runs); "
                    "ImportaFileDati / flat = %.2f\n",
                    tempiNostri.migliore, tempiPiatti.migliore, kRighe, tempiNostri.migliore / tempiPiatti.migliore);
    if (tempiNostri.volte && tempiShell.volte)
        std::printf("the sqlite3 shell's .import: %.3f s (best run); ImportaFileDati / shell = %.2f (target at most 1.2)\n",
                    tempiShell.migliore, tempiNostri.migliore / tempiShell.migliore);
    return 0;
}
