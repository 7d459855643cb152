#pragma once
#include "core/Valori.h"
#include <QDate>
#include <cstdint>

// A point of a chart: a day and a price; a trend line has two.
struct Punto {
    int16_t idx = 0;
    QDate Giorno;
    ::Valore ValorePunto;
};
