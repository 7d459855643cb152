#pragma once
// The number of the import error a call throws; 0 when it throws none.
#include "dataimport/ErroreImportazione.h"
#include <functional>

inline int numeroErrore(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ErroreImportazione &e) {
        return e.numero();
    }
    return 0;
}
