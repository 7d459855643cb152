#include "chart/Pannelli.h"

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
    p.Altezza = AltezzaIniziale;
    p.Visibile = true;
    return i;
}

void Pannelli::RimuoviPannello(int16_t i)
{
    if (i < PrimoIndicatore || i > UltimoIndicatore || !slot_[static_cast<size_t>(i)].Visibile)
        return;
    slot_[static_cast<size_t>(i)].Visibile = false;
    --numeroPannelli_;
}

Pannelli::Layout Pannelli::CalcolaLayout(int32_t W, int32_t H, int32_t pixel, bool massimizzata)
{
    Layout l;
    l.HScroll = QRect(0, H - AltezzaScroll, W, AltezzaScroll);
    const int32_t topPeriodo = l.HScroll.top() - AltezzaPeriodo;
    l.LblPeriodo = QRect(0, topPeriodo, W, AltezzaPeriodo);

    int32_t s = 0; // height taken by the indicator panes and their splitter bands
    for (int i = PrimoIndicatore; i <= UltimoIndicatore; ++i) {
        PannelloGrafico &p = slot_[static_cast<size_t>(i)];
        if (!p.Visibile)
            continue;
        p.Alto = topPeriodo - s - p.Altezza;
        p.Sinistra = 0;
        p.Larghezza = W;
        s += p.Altezza + AltezzaDimensionatore;
        l.AreaGrafico[static_cast<size_t>(i)] = QRect(0, p.Alto, W - LarghezzaValori, p.Altezza);
        l.LblValori[static_cast<size_t>(i)] = QRect(p.Larghezza - LarghezzaValori, p.Alto, LarghezzaValori, p.Altezza);
        l.Dimensionatore[static_cast<size_t>(i)] =
            QRect(0, p.Alto - AltezzaDimensionatore + pixel, p.Larghezza, AltezzaDimensionatore - pixel);
    }

    l.slgrafico = QRect(0, 0, W - LarghezzaValori, AltezzaSlider);
    PannelloGrafico &prezzi = slot_[1];
    prezzi.Alto = AltezzaSlider + 1;
    prezzi.Sinistra = 0;
    prezzi.Larghezza = W;
    prezzi.Altezza = topPeriodo - s - prezzi.Alto;
    if (prezzi.Altezza < AltezzaMinimaPrezzi) {
        prezzi.Altezza = AltezzaMinimaPrezzi;
        if (!massimizzata)
            l.AltezzaFinestra = AltezzaPeriodo + prezzi.Altezza + s + 500;
    }
    l.AreaGrafico[1] = QRect(0, prezzi.Alto, W - LarghezzaValori, prezzi.Altezza);
    l.LblValori[1] = QRect(prezzi.Larghezza - LarghezzaValori, prezzi.Alto, LarghezzaValori, prezzi.Altezza);
    return l;
}
