/*
 * Manages the slot table of a chart window and lays out its controls. Adding or removing an
 * indicator pane sets a slot's Visibile flag and keeps the pane count in step. CalcolaLayout then
 * reads every visible slot, writes back its position and width, and fills a Layout with each
 * control's rectangle. The price pane in slot 1 takes whatever height the indicator panes and
 * splitter bands leave, and mostrata_ records what each pane actually got.
 */
#include "chart/Pannelli.h"
#include <algorithm>

int16_t Pannelli::TrovaPannelloLibero() const
{
    for (int16_t i = PrimoIndicatore; i <= UltimoIndicatore; ++i)
        if (!slot_[static_cast<size_t>(i)].Visibile)
            return i;
    return -1;
}

int16_t Pannelli::TrovaIndicatore(int16_t tipo) const
{
    for (int16_t i = PrimoIndicatore; i <= UltimoIndicatore; ++i) {
        const PannelloGrafico &p = slot_[static_cast<size_t>(i)];
        if (p.Visibile && p.Tipo == tipo)
            return i;
    }
    return -1;
}

int16_t Pannelli::AggiungiPannello()
{
    const int16_t i = TrovaPannelloLibero();
    if (i == -1)
        return -1;
    ++numeroPannelli_;
    PannelloGrafico &p = slot_[static_cast<size_t>(i)];
    // Every new pane starts at the same height; Tipo keeps whatever the slot held before, so the
    // caller must write it.
    p.Altezza = AltezzaIniziale;
    p.Visibile = true;
    return i;
}

void Pannelli::RimuoviPannello(int16_t i)
{
    // Out-of-range or already hidden slots are ignored, so removing a pane twice cannot push
    // numeroPannelli_ below the panes in use.
    if (i < PrimoIndicatore || i > UltimoIndicatore || !slot_[static_cast<size_t>(i)].Visibile)
        return;
    slot_[static_cast<size_t>(i)].Visibile = false;
    --numeroPannelli_;
}

Pannelli::Layout Pannelli::CalcolaLayout(int32_t W, int32_t H, int32_t pixel, bool massimizzata)
{
    // what the window needs beside the indicator panes: the strips, the price
    // pane at its minimum and one splitter band per indicator pane
    constexpr int32_t fisse = AltezzaSlider + 1 + AltezzaPeriodo + AltezzaScroll;
    int64_t richieste = 0;
    int32_t bande = 0;
    for (int i = PrimoIndicatore; i <= UltimoIndicatore; ++i) {
        if (slot_[static_cast<size_t>(i)].Visibile) {
            richieste += slot_[static_cast<size_t>(i)].Altezza;
            bande += AltezzaDimensionatore;
        }
    }
    const int32_t base = fisse + AltezzaMinimaPrezzi + bande;
    const int64_t spazio = std::max<int64_t>(0, int64_t{H} - base); // room for the indicator panes
    const auto altezzaMostrata = [&](const PannelloGrafico &p) {
        // With two panes of 1418 and bands of 45, base is 1011 + 1134 + 90 = 2235. At H 4000
        // spazio is 1765, short of 2836, so each pane shows 1418 * 1765 / 2836 = 882 and the price
        // pane keeps 1135. With no visible pane richieste is 0 and the first branch is always
        // taken, so nothing divides by zero.
        return spazio >= richieste ? p.Altezza : static_cast<int32_t>(int64_t{p.Altezza} * spazio / richieste);
    };

    Layout l;
    // Below base the strips are placed as if the window were base tall, so they run past its
    // bottom edge while the price pane keeps exactly 1134.
    const int32_t H0 = std::max(H, base);
    l.HScroll = QRect(0, H0 - AltezzaScroll, W, AltezzaScroll);
    const int32_t topPeriodo = l.HScroll.top() - AltezzaPeriodo;
    l.LblPeriodo = QRect(0, topPeriodo, W, AltezzaPeriodo);

    int32_t s = 0; // height taken by the indicator panes and their splitter bands
    for (int i = PrimoIndicatore; i <= UltimoIndicatore; ++i) {
        PannelloGrafico &p = slot_[static_cast<size_t>(i)];
        if (!p.Visibile)
            continue;
        const int32_t h = altezzaMostrata(p);
        mostrata_[static_cast<size_t>(i)] = h;
        // Panes stack upward from the date strip in slot order: slot 2 sits lowest, and each later
        // slot sits above the previous one and its splitter band.
        p.Alto = topPeriodo - s - h;
        p.Sinistra = 0;
        p.Larghezza = W;
        s += h + AltezzaDimensionatore;
        l.AreaGrafico[static_cast<size_t>(i)] = QRect(0, p.Alto, W - LarghezzaValori, h);
        l.LblValori[static_cast<size_t>(i)] = QRect(p.Larghezza - LarghezzaValori, p.Alto, LarghezzaValori, h);
        l.Dimensionatore[static_cast<size_t>(i)] =
            QRect(0, p.Alto - AltezzaDimensionatore + pixel, p.Larghezza, AltezzaDimensionatore - pixel);
    }

    l.slgrafico = QRect(0, 0, W - LarghezzaValori, AltezzaSlider);
    PannelloGrafico &prezzi = slot_[1];
    prezzi.Alto = AltezzaSlider + 1;
    prezzi.Sinistra = 0;
    prezzi.Larghezza = W;
    prezzi.Altezza = topPeriodo - s - prezzi.Alto;
    mostrata_[1] = prezzi.Altezza;
    if (!massimizzata && H < base + richieste)
        l.AltezzaFinestra = static_cast<int32_t>(base + richieste);
    l.AreaGrafico[1] = QRect(0, prezzi.Alto, W - LarghezzaValori, prezzi.Altezza);
    l.LblValori[1] = QRect(prezzi.Larghezza - LarghezzaValori, prezzi.Alto, LarghezzaValori, prezzi.Altezza);
    return l;
}
