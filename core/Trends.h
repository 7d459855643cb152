#pragma once
#include "core/KeyedCollection.h"
#include "core/Trend.h"

// The trend lines of one security, in insertion order.
class Trends : public KeyedCollection<Trend> {
public:
    Trend &Add(const Punto &PuntoIniziale, const Punto &PuntoFinale, int32_t colore, bool Infinito,
               const QString &sKey = QString())
    {
        Trend t;
        t.PuntoIniziale = PuntoIniziale;
        t.PuntoFinale = PuntoFinale;
        t.colore = colore;
        t.Infinito = Infinito;
        return KeyedCollection<Trend>::Add(t, sKey);
    }
};
