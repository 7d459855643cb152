/*
 * Drawing and hit tests for trend lines on the price pane. Disegna recomputes X1..Y3 from the two
 * points: X1 and X2 are the positions of their days, and X3/Y3 is the end actually drawn. For an
 * infinite line that end is the pane's right edge, with the value extended along the line.
 * DistanzaPuntoTrend and the grab tests read those stored values, so they reflect the last
 * drawing. TrovaTrendSelezionato picks the nearest line in reach and then tries the end grab
 * before the middle grab.
 */
#include "chart/TrendGrafico.h"
#include "chart/CoordinateGrafico.h"
#include "core/Superficie.h"
#include "core/Titolo.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr uint32_t Rosso = Superficie::RGB(255, 0, 0);
constexpr uint32_t Nero = Superficie::RGB(0, 0, 0);
constexpr float Larghezza = static_cast<float>(CoordinateGrafico::LarghezzaPannello);

// The inequalities are strict, so the grab is an open square of half side Presa around the centre.
bool dentro(float p, float centro) { return centro - TrendGrafico::Presa < p && p < centro + TrendGrafico::Presa; }
} // namespace

void TrendGrafico::Disegna(Trend &t, Superficie &area, const Titolo &tit)
{
    const CoordinateGrafico c(tit);
    t.X2 = c.Idx2X(t.PuntoFinale.idx);
    t.Y2 = t.PuntoFinale.ValorePunto.Valore;
    if (t.Infinito) {
        t.X3 = Larghezza;
        // ValoreTitolo extends the line from its end point to the right edge.
        t.Y3 = ValoreTitolo(t, Larghezza, tit);
    } else {
        t.X3 = t.X2;
        t.Y3 = t.Y2;
    }
    t.X1 = c.Idx2X(t.PuntoIniziale.idx);
    t.Y1 = t.PuntoIniziale.ValorePunto.Valore;
    if (t.Selected) {
        area.Line(t.X1, t.Y1, t.X3, t.Y3, Rosso);
        // A selected line is drawn red, with black-filled circles on its middle and end, the two
        // spots the grab tests check.
        area.Cerchio((t.X1 + t.X2) / 2, (t.Y1 + t.Y2) / 2, Presa, Rosso, Nero);
        area.Cerchio(t.X2, t.Y2, Presa, Rosso, Nero);
    } else {
        area.Line(t.X1, t.Y1, t.X3, t.Y3, static_cast<uint32_t>(t.colore));
    }
}

float TrendGrafico::DistanzaPuntoTrend(Trend &t, float Px, float Py, const Titolo &tit)
{
    t.TipoDraw = Trend::Misurato;
    // A vertical or horizontal segment uses the squared distance along one axis only, with no
    // reach or range test.
    if (t.X1 == t.X3)
        return (Px - t.X1) * (Px - t.X1);
    if (t.Y1 == t.Y3)
        return (Py - t.Y1) * (Py - t.Y1);
    // Beyond X1..X3 the segment has no foot of a perpendicular, so the line is out of reach.
    if (Px < t.X1 || Px > t.X3)
        return Lontano;
    // foot of the perpendicular, in the pane's mixed units
    const float m = (t.Y3 - t.Y1) / (t.X3 - t.X1);
    const float p = -1 / m;
    // This solves m(x - X1) + Y1 = p(x - Px) + Py for x. With the line through (0,0) at slope 1
    // and P = (2,0): p = -1, xf = 1, yf = 1, giving a distance of 2.
    const float xf = (m * t.X1 - t.Y1 + Py - p * Px) / (m - p);
    const float yf = (xf - t.X1) * m + t.Y1;
    const float dx = std::fabs(xf - Px);
    const float dy = std::fabs(yf - Py);
    // The reach is 1/30 of the pane width (about 667 units) across and 1/30 of the price range up.
    if (dx > Larghezza / 30 || dy > (tit.Massimo() - tit.Minimo()) / 30)
        return Lontano;
    return dx * dx + dy * dy;
}

bool TrendGrafico::CheckSpostaPuntoFinale(Trend &t, float Px, float Py)
{
    if (!dentro(Px, t.X2) || !dentro(Py, t.Y2))
        return false;
    t.TipoDraw = Trend::TrascinaFine;
    return true;
}

bool TrendGrafico::CheckSpostaTrend(Trend &t, float Px, float Py)
{
    if (!dentro(Px, (t.X1 + t.X2) / 2) || !dentro(Py, (t.Y1 + t.Y2) / 2))
        return false;
    t.TipoDraw = Trend::TrascinaTutto;
    return true;
}

void TrendGrafico::CentraTrend(Trend &t, float Px, float Py, const Titolo &tit)
{
    const CoordinateGrafico c(tit);
    const int16_t i1 = t.PuntoIniziale.idx;
    const int16_t i2 = t.PuntoFinale.idx;
    // Both ends shift by the day under Px minus the middle day, so the line keeps its length in
    // days. With i1=10, i2=20 and Px on day 18, the ends become 13 and 23.
    const int16_t im = c.X2Idx((c.Idx2X(i1) + c.Idx2X(i2)) / 2);
    const float ym = (t.PuntoIniziale.ValorePunto.Valore + t.PuntoFinale.ValorePunto.Valore) / 2;
    const int16_t it = c.X2Idx(Px);
    t.PuntoIniziale.idx = static_cast<int16_t>(i1 + (it - im));
    t.PuntoFinale.idx = static_cast<int16_t>(i2 + (it - im));
    t.PuntoIniziale.ValorePunto.Valore += Py - ym;
    t.PuntoFinale.ValorePunto.Valore += Py - ym;
}

float TrendGrafico::ValoreTitolo(const Trend &t, float XGiorno, const Titolo &tit)
{
    const CoordinateGrafico c(tit);
    const float x1 = c.Idx2X(t.PuntoIniziale.idx);
    const float x2 = c.Idx2X(t.PuntoFinale.idx);
    const float y1 = t.PuntoIniziale.ValorePunto.Valore;
    const float y2 = t.PuntoFinale.ValorePunto.Valore;
    // Two ends on the same position give a flat line at y2.
    const float pendenza = x1 == x2 ? 0.0f : (y2 - y1) / (x2 - x1);
    return y2 + pendenza * (XGiorno - x2);
}

void TrendGrafico::Clip(Trend &t, const Titolo &tit)
{
    const int16_t n = static_cast<int16_t>(tit.DayDates().Count());
    // With no days there is nothing to clamp onto.
    if (n < 1)
        return;
    const CoordinateGrafico c(tit);
    // both new ends from the line as it was drawn
    float valori[2];
    int16_t giorni[2];
    Punto *punti[2] = {&t.PuntoIniziale, &t.PuntoFinale};
    for (int k = 0; k < 2; ++k) {
        // With 100 days, an end on day 120 moves to day 100 with the line's value there; an end
        // already within 1..100 keeps its exact value.
        giorni[k] = std::clamp<int16_t>(punti[k]->idx, 1, n);
        valori[k] = giorni[k] == punti[k]->idx ? punti[k]->ValorePunto.Valore : ValoreTitolo(t, c.Idx2X(giorni[k]), tit);
    }
    for (int k = 0; k < 2; ++k) {
        punti[k]->idx = giorni[k];
        punti[k]->ValorePunto.Valore = valori[k];
    }
}

void TrendGrafico::DisegnaTrends(Trends &trends, Superficie &area, const Titolo &tit)
{
    for (Trend &t : trends)
        Disegna(t, area, tit);
}

void TrendGrafico::TrovaTrendSelezionato(Trends &trends, float Px, float Py, const Titolo &tit)
{
    // Starting at Lontano with a strict less-than means a line at Lontano is never chosen, and on
    // a tie the first line wins.
    float migliore = Lontano;
    Trend *scelto = nullptr;
    for (Trend &t : trends) {
        const float d = DistanzaPuntoTrend(t, Px, Py, tit);
        if (d < migliore) {
            migliore = d;
            scelto = &t;
        }
    }
    if (!scelto)
        return;
    scelto->Selected = true;
    // The end grab is tried first; only when it misses is the middle tried.
    if (!CheckSpostaPuntoFinale(*scelto, Px, Py))
        CheckSpostaTrend(*scelto, Px, Py);
}
