#include "indicators/OscillatorePannello.h"
#include "indicators/SerieGiorni.h"

void OscillatorePannello::allarga(float &massimo, float &minimo)
{
    if (massimo - minimo < 0.005) {
        massimo = static_cast<float>(massimo + 0.005);
        minimo = static_cast<float>(minimo - 0.005);
    }
}

void OscillatorePannello::svuota()
{
    dati_.RemoveAll();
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
    if (allarga_)
        allarga(massimoRel_, minimoRel_);
}
