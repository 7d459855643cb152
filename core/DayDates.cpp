/*
 * Builds the day list of one security, then computes each day's percent change from consecutive
 * closes in one pass, which is meant to run after all days are added.
 */
#include "core/DayDates.h"

void DayDates::Add(const QDate &data, float apertura, float chiusura, float massimo, float minimo,
                       int32_t volume, const QString &sKey)
{
    DayDate d;
    d.Data = data;
    d.Apertura = apertura;
    d.Chiusura = chiusura;
    d.Massimo = massimo;
    d.Minimo = minimo;
    d.Volume = volume;
    KeyedCollection<DayDate, true>::Add(d, sKey);
}

void DayDates::CalcolaVariazioni()
{
    const int n = Count();
    if (n == 0)
        return;
    DayDate *g = data();
    float riferimento = g[0].Chiusura;
    for (int i = 1; i < n; ++i) {
        float c = g[i].Chiusura;
        // A missing close (0) counts as unchanged: with a reference of 20 the change is 0% and the
        // reference stays 20.
        if (c == 0.0f)
            c = riferimento;
        // A reference close of 0 (first close 0) has no meaningful change: show 0.
        if (riferimento == 0.0f) {
            g[i].Variazione = 0.0f;
        } else {
            const float quoziente = c / riferimento;
            g[i].Variazione = (quoziente - 1.0f) * 100.0f;
        }
        riferimento = c;
    }
}
