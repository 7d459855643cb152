#pragma once
// The text notes of one security's chart and which one is selected. A note's
// key is the index of its label as decimal text; labels are numbered 1, 2, 3
// in order of creation, so the key k is also the k-th note. Deleted notes
// stay, hidden, until the next save leaves them out.
#include "chart/Testo.h"
#include "core/KeyedCollection.h"
#include <memory>

class TestoCollection {
public:
    // Colours below 0 keep the defaults of the settings.
    Testo &Add(const QString &Text, QLabel *L, int indiceLabel, const QDate &x, float y, int32_t coloretesto = -1,
               int32_t coloresfondo = -1);
    Testo &Item(int posizione) { return *note_.Item(posizione); }
    Testo &Item(const QString &chiave) { return *note_.Item(chiave); }
    const Testo &Item(int posizione) const { return *note_.Item(posizione); }
    int32_t Count() const { return note_.Count(); }

    void DisegnaTesto(Superficie &AreaGrafico, const Titolo &T);
    void SpegniTesto();

    int16_t Selezionato() const { return selezionato_; }
    // Selects the note with that key (-1 none); every other note is unselected.
    void setSelezionato(int16_t V);
    // Marks the selected note deleted and selects none; returns the key that was selected.
    int16_t CancellaSelezionato();

    // Extent of the visible notes: the highest top and the lowest bottom;
    // 100000000 and -100000000 when none is visible.
    void MinAndMax(float &Min, float &Max, const Titolo &T) const;

private:
    KeyedCollection<std::unique_ptr<Testo>> note_;
    int16_t selezionato_ = -1;
};
