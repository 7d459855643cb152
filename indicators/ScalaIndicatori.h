#pragma once
// The value scale of an indicator pane: the ladder of steps, the choice of
// step, the ticks and labels of the value strip, grid and level lines.
#include "core/Superficie.h"
#include <QString>
#include <cstdint>
#include <vector>

namespace ScalaIndicatori {

constexpr int NumeroPassi = 46;
// Step k of the ladder, k from 1 to 46 (46 repeats 45 and is never chosen).
float PassiScalaIndicatori(int k);

// The first step k (1..45) for which (max - min) / step is at most n
// labels; 0 when none fits.
int ScegliPasso(float min, float max, int n);
// The largest multiple of passo that is not above valore.
float ArrotondaAlPasso(float valore, float passo);
// The tick values for min..max with that step: from the rounded minimum
// upward when the range does not cross zero, else from 0 up and then from
// -step down; never min or max themselves when they are not reached.
std::vector<float> Tacche(float min, float max, float passo);

// True when min..max can be placed on a pane: both ends and the span between
// them are finite.
bool Disegnabile(float min, float max);
// Clears strip and pane and writes testo centred across the pane.
void AvvisoNelPannello(Superficie &pane, Superficie &strip, const QString &testo);
// Instead of an empty pane: clears strip and pane and says on the pane that
// a value of the indicator cannot be drawn.
void NonDisegnabile(Superficie &pane, Superficie &strip);

// Clears the strip and draws its ticks and labels for min..max (max > min),
// with grid lines across the pane; decimali gives labels of three decimals.
// A range that is not Disegnabile leaves the strip clear.
void DisegnaScalaValori(Superficie &strip, Superficie &pane, float min, float max, bool decimali);
// One tick with its label, centred on the value.
void DisegnaTaccaScala(Superficie &strip, float valore, bool decimali, int16_t divisore);
// A grey dotted line across the pane; the pane's line style is kept.
void DisegnaLineaGriglia(Superficie &pane, float valore);
// Where a label is printed on a strip whose values grow upwards: centred on
// its value, but moved in so that it stays whole inside the strip when the
// value lies inside it.
double YEtichetta(const Superficie &strip, double valore, const QString &etichetta);
// The multiplier legend of a strip ("x 1000"): small, resting on the value 0
// at the right, a space in from the edge so that no glyph meets it; a legend
// wider than the strip gets a smaller font rather than being cut. The font
// comes back with its size as a whole number.
void StampaLegenda(Superficie &strip, const QString &legenda);
// The fixed levels of the RSI and stochastic panes: the strip's ticks,
// labels (with the suffix) and level lines.
void DisegnaLivelli(Superficie &strip, Superficie &pane, const std::vector<float> &livelli, const QString &suffisso);

} // namespace ScalaIndicatori
