#pragma once
// The DatiTitolo query of one security read through the bare SQLite C API,
// on its own connection to the same file in the same process: the baseline
// of the load benchmarks. Each value is read as the load reads it (date
// text, prices as doubles, the volume) and summed so nothing is skipped.
#include "Tempi.h"
#include <QString>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

class LetturaNuda {
public:
    explicit LetturaNuda(const QString &file)
    {
        sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_prepare_v2(db_,
                           "SELECT g.Data, c.Apertura, c.Chiusura, c.Max, c.Min, c.QtaScambiate "
                           "FROM Titolo t JOIN Chiusura c ON c.cod_titolo = t.cod_titolo "
                           "JOIN Giorno g ON g.cod_giorno = c.cod_giorno WHERE t.desc_titolo = ?1 ORDER BY g.Data",
                           -1, &st_, nullptr);
    }
    ~LetturaNuda()
    {
        sqlite3_finalize(st_);
        sqlite3_close(db_);
    }
    LetturaNuda(const LetturaNuda &) = delete;
    LetturaNuda &operator=(const LetturaNuda &) = delete;

    // Rows read; `somma` gathers every value read.
    int leggi(const QString &nome, double &somma)
    {
        const QByteArray n = nome.toUtf8();
        sqlite3_bind_text(st_, 1, n.constData(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
        int righe = 0;
        while (sqlite3_step(st_) == SQLITE_ROW) {
            const unsigned char *data = sqlite3_column_text(st_, 0);
            somma += data ? data[9] : 0;
            for (int c = 1; c <= 5; ++c)
                somma += sqlite3_column_double(st_, c);
            ++righe;
        }
        sqlite3_reset(st_);
        return righe;
    }

private:
    sqlite3 *db_ = nullptr;
    sqlite3_stmt *st_ = nullptr;
};

// Times the bare read of `nome` in processor time, checking it reads `giorni` rows.
inline void MisuraLetturaNuda(benchmark::State &state, LetturaNuda &nuda, const QString &nome, int giorni, Tempi &tempi)
{
    for (auto _ : state) {
        CronometroCpu t;
        double somma = 0;
        const int righe = nuda.leggi(nome, somma);
        benchmark::DoNotOptimize(somma);
        tempi.aggiungi(t);
        if (righe != giorni)
            state.SkipWithError("wrong number of rows");
    }
    state.SetItemsProcessed(state.iterations() * giorni);
}
