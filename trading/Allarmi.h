#pragma once
// The alarm scan: every security optimised with a trading system, and the
// signal of its last day with its most profitable stored period.
#include "core/Progresso.h"
#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace Allarmi {

// Text colour of the action cell.
enum class ColoreAzione { Invariato, Rosso, Verde, Blu };

struct RigaAllarme {
    int16_t tipo = 0;  // 1, 2 or 3
    QString etichetta; // "MEDIE MOBILI", "MELTS" or "RSI"
    QString nome;
    QString giorni;    // the best stored period, as stored
    QDate data;        // the last day, when the check gave one
    QString testoData; // that date in the user's short date format
    QString azione;    // "NO ACTION", "BUY", "SELL", "ERROR", "NO DATA"
    ColoreAzione colore = ColoreAzione::Invariato;
};

// One row per security with run parameters, by type 1, 2, 3 and by name
// within a type. When there is none, tells the user that trading systems
// must be computed first.
std::vector<RigaAllarme> CaricaRighe();

// Fills the period, date and action of each row in turn, telling stato
// "Elaborating " and the name. The user may cancel after each row; the rows
// not reached keep what they had. Returns the rows.
std::vector<RigaAllarme> &CalcolaAllarmi(std::vector<RigaAllarme> &righe, Progresso &progresso,
                                         const std::function<void(const QString &)> &stato);

} // namespace Allarmi
