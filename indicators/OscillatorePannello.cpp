/*
 * Shared drawing for indicators shown in their own pane. Subclasses compute dati_ and its overall
 * range with includi and allarga. Disegna then picks the range, sets the scale and background, and
 * draws the series as a line or as columns. It then lets DisegnaSeguito add more and places the
 * legend one text line below the top.
 */
#include "indicators/OscillatorePannello.h"
#include "core/Impostazioni.h"
#include "indicators/DisegnoSerie.h"
#include "indicators/ScalaIndicatori.h"
#include "indicators/SerieGiorni.h"

void OscillatorePannello::allarga(float &massimo, float &minimo)
{
    // A range narrower than 0.005 grows by 0.005 each way: 0.100 to 0.102 becomes 0.095 to 0.107.
    if (massimo - minimo < 0.005) {
        massimo = static_cast<float>(massimo + 0.005);
        minimo = static_cast<float>(minimo - 0.005);
    }
}

void OscillatorePannello::includi(const std::vector<float> &valori, int da, int a)
{
    // The range is half-open: da is included, a is not.
    for (int i = da; i < a; ++i) {
        const float x = valori[static_cast<size_t>(i)];
        if (x > massimo_)
            massimo_ = x;
        if (x < minimo_)
            minimo_ = x;
    }
}

void OscillatorePannello::svuota()
{
    dati_.RemoveAll();
    // Both ends of the range go back to 0 along with the series.
    massimo_ = minimo_ = 0;
}

void OscillatorePannello::CalcolaMaxMinVisibili(int DayVisible, int StartDay, bool Relativi)
{
    if (!Relativi) {
        massimoRel_ = massimo_;
        minimoRel_ = minimo_;
        return;
    }
    // Start inverted so that any visible value replaces both ends.
    massimoRel_ = minimo_;
    // If no visible day has a value, the range stays inverted.
    minimoRel_ = massimo_;
    const int ritardo = Ritardo();
    for (int i = StartDay; i <= StartDay + DayVisible - 1; ++i) {
        float v;
        if (!SerieGiorni::valoreDelGiorno(dati_, ritardo, i, v))
            continue;
        if (v > massimoRel_)
            massimoRel_ = v;
        if (v < minimoRel_)
            minimoRel_ = v;
    }
    // Widening happens only when the subclass asked for it in the constructor.
    if (allarga_)
        allarga(massimoRel_, minimoRel_);
}

void OscillatorePannello::ImpostaScala(Superficie &AreaGrafico, Superficie &LblValori) const
{
    float alto = massimoRel_, basso = minimoRel_;
    // All values equal (a security without volumes): a flat line in the middle.
    if (alto == basso) {
        alto += 1;
        basso -= 1;
    }
    // The top is alto, so larger values are drawn higher.
    AreaGrafico.Scale(0, alto, 20000, basso);
    // The background colour is chosen by the indicator's kind.
    AreaGrafico.setBackColor(static_cast<uint32_t>(Globale::ColoriSfondo[static_cast<size_t>(TipoIndicatore())]));
    AreaGrafico.Cls();
    ScalaIndicatori::DisegnaScalaValori(LblValori, AreaGrafico, basso, alto, Decimali());
}

void OscillatorePannello::Disegna(Superficie &AreaGrafico, Superficie &LblValori, int16_t DayVisible, int16_t StartDay,
                                  int16_t OffsetVisible, bool Relativi)
{
    if (DayVisible == 0 || dati_.Count() == 0)
        return;
    CalcolaMaxMinVisibili(DayVisible, StartDay, Relativi);
    // When the range cannot be drawn, the background is set and NonDisegnabile takes over the pane
    // and the labels in place of the series.
    if (!ScalaIndicatori::Disegnabile(minimoRel_, massimoRel_)) {
        AreaGrafico.setBackColor(static_cast<uint32_t>(Globale::ColoriSfondo[static_cast<size_t>(TipoIndicatore())]));
        ScalaIndicatori::NonDisegnabile(AreaGrafico, LblValori);
        return;
    }
    ImpostaScala(AreaGrafico, LblValori);
    // A nonzero graph style draws columns; 0 draws a line.
    if (graphStyle_ != 0)
        DisegnoSerie::Colonne(AreaGrafico, dati_, Ritardo(), DayVisible, StartDay, OffsetVisible, colore());
    else
        DisegnoSerie::Linea(AreaGrafico, dati_, Ritardo(), DayVisible, StartDay, OffsetVisible, colore());
    DisegnaSeguito(AreaGrafico, DayVisible, StartDay, OffsetVisible);
    // The legend goes one text line below the top of the scale, at x 100.
    const double y = AreaGrafico.ScaleTop() - DisegnoSerie::AltezzaRiga(AreaGrafico, TestoRiga());
    DisegnaSpiegazione(AreaGrafico, 100, static_cast<float>(y));
}
