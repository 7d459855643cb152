#pragma once
#include "core/Punto.h"
#include <cstdint>

// One trend line of a security: two ends, colour and flags. The chart draws
// it and hit-tests it; the last drawn segment (X1..Y3) is kept here because
// the hit tests read the positions of the last drawing.
struct Trend {
    enum : uint8_t { TrascinaTutto = 1, TrascinaFine = 2, Misurato = 3, InDisegno = 4 };

    Punto PuntoIniziale;
    Punto PuntoFinale;
    int32_t colore = 0;       // RGB, red in the low byte
    bool Infinito = false;    // extends to the right edge of the chart
    bool Selected = false;
    uint8_t TipoDraw = 0;     // mouse mode, one of the codes above
    float X1 = 0, Y1 = 0;     // start as last drawn
    float X2 = 0, Y2 = 0;     // end as last drawn
    float X3 = 0, Y3 = 0;     // end of the drawn segment (right edge when Infinito)
};
