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

    void AnnullaSelezioneTrend()
    {
        for (Trend &t : *this)
            t.Selected = false;
    }

    // The first selected line in collection order; null when none is.
    Trend *PrimoTrendSelezionato()
    {
        for (Trend &t : *this)
            if (t.Selected)
                return &t;
        return nullptr;
    }

    // Removes every selected line; the others keep their order.
    void CancellaTrendSelezionati()
    {
        for (int i = Count(); i >= 1; --i)
            if (Item(i).Selected)
                Remove(i);
    }
};
