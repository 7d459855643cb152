#pragma once
// The windows an import run opens besides the dialog: progress windows and
// the log window. The dialog binds them to itself as owner; tests record.
#include "core/Progresso.h"
#include <QString>
#include <functional>
#include <memory>

struct FinestreImportazione {
    // A new progress window, already shown; it closes when the object goes.
    std::function<std::unique_ptr<Progresso>()> apriProgresso;
    // Shows the log of a run modally.
    std::function<void(const QString &log)> mostraLog;
};
