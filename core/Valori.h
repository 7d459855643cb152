#pragma once
#include "core/KeyedCollection.h"

// One value of an indicator series.
struct Valore {
    float Valore = 0;
};

// An indicator's result series; item k belongs to a fixed day offset of its indicator.
class Valori : public KeyedCollection<Valore, true> {
public:
    void Add(float valore, const QString &sKey = QString()) {
        KeyedCollection<Valore, true>::Add(::Valore{valore}, sKey);
    }
};
