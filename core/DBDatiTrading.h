#pragma once
// Writes of the trading systems: the simulated trades of a security and type,
// and the run parameters the dialogs store before each run.
#include "core/Sqlite.h"
#include <QDate>
#include <QString>
#include <cstdint>
#include <deque>
#include <vector>

namespace DBDati {

// One simulated trade. An empty commento is stored as NULL. Prices are
// single precision and are stored as their shortest decimal form (10.02, not
// 10.0200005).
struct RigaTrade {
    QString giorni;
    QDate dataAcq;
    float valoreAcq = 0;
    QDate dataVen;
    float valoreVen = 0;
    QString commento;
};

// One run-parameter row: its name and value as shown.
struct ParametroTS {
    QString nome;
    QString valore;
};

// The new trades of one security and type while a run goes on. A run lets
// window events run between its steps, and other commands may write the
// archive meanwhile, so no transaction stays open across them: the rows wait
// in memory and, past a bound, in a table private to the connection.
// Sostituisci then replaces the old trades, and the run-parameter rows when
// the run gave new ones, with them in one short transaction; until it commits
// the archive holds the old trades beside the old parameters, whatever
// becomes of the program. Failures reach the caller.
class TradeNuovi {
public:
    // Rows kept in memory before they move to the connection's table: the
    // default grid of a long security stays in memory.
    static constexpr size_t MassimoInMemoria = 1 << 18;

    TradeNuovi(int16_t cod, int16_t tipo, size_t massimoInMemoria = MassimoInMemoria);
    ~TradeNuovi(); // drops what was not stored
    TradeNuovi(const TradeNuovi &) = delete;
    TradeNuovi &operator=(const TradeNuovi &) = delete;

    void Scrivi(const RigaTrade &riga);
    // The run-parameter rows that Sostituisci writes with the trades.
    void Parametri(std::vector<ParametroTS> righe);
    // Drops the rows written so far: Sostituisci then only deletes.
    void Scarta() noexcept;
    void Sostituisci();
    // Stores the rows beside the old trades, in one transaction.
    void Aggiungi();

private:
    void versaInAttesa();
    void svuotaAttesa() noexcept;
    void salva(bool sostituisci);

    // Consecutive rows of one period: each becomes one block of the archive.
    struct Periodo {
        QString giorni;
        int64_t righe;
    };
    // A row as the archive stores it: days as Julian day numbers (0 for no
    // date) and the comment as its place in commenti_ (0 for none). Small
    // rows in blocks that never move: a long run touches little new memory.
    struct Riga {
        int32_t dataAcq;
        int32_t dataVen;
        float valoreAcq;
        float valoreVen;
        uint32_t commento;
    };
    class Inseritore;

    int16_t cod_;
    int16_t tipo_;
    size_t massimo_;
    std::deque<Riga> righe_;
    std::vector<QString> commenti_{QString()};
    std::vector<Periodo> periodi_;
    std::vector<ParametroTS> parametri_;
    bool conParametri_ = false;
    bool inAttesa_ = false;
    int64_t inAttesaRighe_ = 0;
};

// Stores one trade at once, outside a run, in its own transaction.
void ScriviTrade(int16_t cod, int16_t tipo, const RigaTrade &riga);

// Deletes the trades of a security and type, in one transaction; failures
// reach the caller.
void EliminaTrade(int16_t cod, int16_t tipo);
// The same within the caller's transaction; -1 as cod or tipo matches every
// security or type.
void EliminaTradeNellaTransazione(int16_t cod, int16_t tipo);

// A date of the trade tables (a Julian day number) read from column c.
QDate GiornoTrade(const SqlStatement &st, int c);

// Replaces the run-parameter rows of a security and type with these, ordine
// 0 upwards, in one transaction: a failure changes nothing and reaches the
// caller.
void SostituisciParametriTS(int16_t cod, int16_t tipo, const std::vector<ParametroTS> &righe);
// The same within the caller's transaction.
void SostituisciParametriTSNellaTransazione(int16_t cod, int16_t tipo, const std::vector<ParametroTS> &righe);

// The shortest decimal that reads back as the same single-precision value.
double ValoreSingolo(float v);

} // namespace DBDati
