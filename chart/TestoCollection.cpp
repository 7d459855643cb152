/*
 * Owns the notes in a keyed collection and routes drawing, hiding and selection to them. Deleted
 * notes stay in the loops, and Disegna skips them itself. MinAndMax reads the ConvertedHeight left
 * by the last drawing.
 */
#include "chart/TestoCollection.h"

Testo &TestoCollection::Add(const QString &Text, QLabel *L, int indiceLabel, const QDate &x, float y,
                            int32_t coloretesto, int32_t coloresfondo)
{
    auto t = std::make_unique<Testo>();
    // The text is set first so that setLabel puts it in the label.
    t->setText(Text);
    t->setLabel(L);
    t->PosX = x;
    t->PosY = y;
    if (coloretesto >= 0)
        t->colore = coloretesto;
    if (coloresfondo >= 0)
        t->coloresfondo = coloresfondo;
    return *note_.Add(std::move(t), QString::number(indiceLabel));
}

void TestoCollection::DisegnaTesto(Superficie &AreaGrafico, const Titolo &T)
{
    for (auto &t : note_)
        t->Disegna(AreaGrafico, T);
}

void TestoCollection::SpegniTesto()
{
    for (auto &t : note_)
        t->SpegniLabel();
}

void TestoCollection::setSelezionato(int16_t V)
{
    for (auto &t : note_)
        t->Selected = false;
    selezionato_ = V;
    const QString chiave = QString::number(V);
    // An unknown key leaves no note flagged, but selezionato_ still holds V.
    if (V >= 0 && note_.Exists(chiave))
        note_.Item(chiave)->Selected = true;
}

int16_t TestoCollection::CancellaSelezionato()
{
    const int16_t prima = selezionato_;
    if (prima != -1) {
        const QString chiave = QString::number(prima);
        if (note_.Exists(chiave))
            note_.Item(chiave)->setCancellato(true);
        setSelezionato(-1);
    }
    return prima;
}

void TestoCollection::MinAndMax(float &Min, float &Max, const Titolo &T) const
{
    // Sentinels that any visible note replaces.
    Min = 100000000.0f;
    Max = -100000000.0f;
    for (const auto &t : note_) {
        bool visibile = false;
        const float y = t->PosYIfVisible(T, visibile);
        if (!visibile)
            continue;
        if (y > Max)
            Max = y;
        // ConvertedHeight is negative, so the bottom lies below the top: PosY 50 with height -8
        // gives 42.
        if (y + t->ConvertedHeight() < Min)
            Min = y + t->ConvertedHeight();
    }
}
