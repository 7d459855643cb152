#pragma once
#include <cstdint>

// One slot of a chart window's pane table; lengths in twips.
struct PannelloGrafico {
    int32_t Larghezza = 0; // width of the pane row: the window's inner width at the last layout
    int32_t Altezza = 0;
    int32_t Sinistra = 0;
    int32_t Alto = 0;
    int16_t Tipo = 0;      // TipoIndicatore of an indicator pane
    bool Visibile = false; // slot in use
};
