#pragma once
// Writes of the trading systems: the simulated trades of a security and type,
// and the run parameters the dialogs store before each run.
#include "core/Sqlite.h"
#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

namespace DBDati {

// Inserts trade rows with one prepared statement, for runs that store
// thousands of them. Failures reach the caller.
class ScrittoreTrade {
public:
    ScrittoreTrade();
    // An empty commento is stored as NULL. Prices are single precision and
    // are stored as their shortest decimal form (10.02, not 10.0200005).
    void Scrivi(int16_t cod, int16_t tipo, const QString &giorni, const QDate &dataAcq, float valoreAcq,
                const QDate &dataVen, float valoreVen, const QString &commento);

private:
    SqlStatement st_;
    // Bindings stay on the statement between rows: the security, type and
    // period change once per parameter set.
    int16_t cod_ = 0;
    int16_t tipo_ = 0;
    QString giorni_;
    bool legato_ = false;
};

// The trades of a security and type; failures reach the caller.
void EliminaTrade(int16_t cod, int16_t tipo);

// One run-parameter row: its name and value as shown.
struct ParametroTS {
    QString nome;
    QString valore;
};

// Replaces the run-parameter rows of a security and type with these, ordine
// 0 upwards, in one transaction: a failure changes nothing and reaches the
// caller.
void SostituisciParametriTS(int16_t cod, int16_t tipo, const std::vector<ParametroTS> &righe);

// The shortest decimal that reads back as the same single-precision value.
double ValoreSingolo(float v);

} // namespace DBDati
