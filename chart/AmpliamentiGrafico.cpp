/*
 * Gives the chart's price scale the value ranges of the Bollinger bands over the visible window
 * and of the text notes, each read when asked.
 */
#include "chart/AmpliamentiGrafico.h"
#include "chart/TestoCollection.h"
#include "core/Titolo.h"
#include "indicators/IndicatoriTitolo.h"

bool AmpliamentiGrafico::BollingerPresenti() const { return indicatori_.bollingerBands() != nullptr; }

LimitiValori AmpliamentiGrafico::LimitiBollinger(int16_t DayVisible, int16_t StartDay)
{
    BollingerBands *bande = indicatori_.bollingerBands();
    // Minimum above maximum makes an inverted range that holds no value.
    if (!bande)
        return {100000000.0f, -100000000.0f};
    // The bands' extremes are recomputed for this window before they are read.
    bande->CalcolaMaxMinRelative(DayVisible, StartDay, true);
    return {bande->Minimo(), bande->Massimo()};
}

LimitiValori AmpliamentiGrafico::LimitiNote() const
{
    LimitiValori l{100000000.0f, -100000000.0f};
    // Without a security the notes are not read and the empty range stays.
    if (titolo_)
        testi_.MinAndMax(l.Minimo, l.Massimo, *titolo_);
    return l;
}
