#pragma once
// How an indicator lays a series over the day slots of a pane (20000 units
// wide, day i in the middle of its slot) and draws its legend entry.
#include "core/Superficie.h"
#include "core/Valori.h"
#include <QString>
#include <cstdint>

namespace DisegnoSerie {

// Segments from each visible day with a value to the next one, in the pane's
// current line style. Item k of the series belongs to day k + ritardo; a
// missing value (NaN) breaks the line.
void Linea(Superficie &area, const Valori &serie, int ritardo, int DayVisible, int StartDay, int OffsetVisible,
           int32_t colore);
// Filled columns half a slot wide from each visible value to the zero line.
void Colonne(Superficie &area, const Valori &serie, int ritardo, int DayVisible, int StartDay, int OffsetVisible,
             int32_t colore);
// A sample line in the colour and style with the text on its right, in
// Arial 8; the surface's font and line style are kept.
void Spiegazione(Superficie &area, float x, float y, int32_t colore, int16_t stile, const QString &testo);
// The height of one text line in the pane's units (positive).
double AltezzaRiga(const Superficie &area, const QString &testo);
// The height of one legend line ("MM" in the legend's font).
double AltezzaRigaSpiegazione(Superficie &area);

} // namespace DisegnoSerie
