#pragma once
// A chart's settings as the ordered key and value rows the archive keeps:
// indicator blocks, the Bollinger block, the price style and one block per
// note. Scrivi() writes them from a chart's state; Riproduci() replays them
// through the chart's commands.
#include "core/DBDatiGrafico.h"
#include <vector>

class ComandiImpostazione;
class IndicatoriTitolo;
class Pannelli;
class TestoCollection;

namespace ImpostazioneGrafico {

using Righe = std::vector<DBDati::RigaImpostazione>;

// Rows of a chart; deleted notes are left out.
Righe Scrivi(const Pannelli &pannelli, IndicatoriTitolo &indicatori, bool bollinger, int16_t graphStyle,
             const TestoCollection &testi);

enum class Esito { NessunaRiga, Completato, Interrotto };

// Replays the rows in order; the first error stops it, keeping what was
// replayed so far.
Esito Riproduci(const Righe &righe, ComandiImpostazione &comandi);

// The leading decimal number of a text, blanks ignored, point as the
// separator; 0 when the text does not start with a number.
double Val(const QString &testo);

} // namespace ImpostazioneGrafico
