#pragma once
// What the results window shows of the last run of a trading system for one
// security: its run parameters, one summary row per period with the most
// profitable first, and the trades of a period.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace RisultatiTS {

// One grid row: its cells as text, and whether it is coloured red.
struct RigaGriglia {
    QStringList celle;
    bool rossa = false;
};

struct Risultati {
    bool IsToUnload = true;
    std::vector<RigaGriglia> parametri; // Nome Parametro, Valore Parametro
    std::vector<RigaGriglia> sommario;  // Giorni .. Media Perdita; red when the total is below 0
};

// The stored results of the security and type. Without trades, tells the
// user to run the system first and sets IsToUnload.
Risultati Carica(int16_t cod, const QString &nome, int16_t tipo);

// The trades of one period (the summary's Giorni text) by purchase date:
// Data Acquisto .. Note; red when the result is below 0.
std::vector<RigaGriglia> CaricaOperazioni(const QString &nome, int16_t tipo, const QString &giorni);

// A sum, an average or a price as a person writes it, in the user's format
// with at most four decimals; empty for no value.
QString TestoNumero(std::optional<double> v);

// A number of a parameter row as it is stored: its shortest digits with a
// point, whatever the locale ("0.002", "2.5").
QString NumeroMemorizzato(float v);

// A parameter row's stored value as the results window shows it: an ISO date
// as the user's short date, a stored number ("0.002", "SI (2.5%)") in the
// user's format. Rows of older builds, written in their writer's format, are
// shown as they were written.
QString TestoParametro(const QString &valore);

} // namespace RisultatiTS
