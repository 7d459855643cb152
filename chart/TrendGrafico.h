#pragma once
// What a trend line does on the price pane: it draws itself, measures how near
// a mouse position lies, tells whether a position grabs its end or its middle,
// moves as a whole, gives its value at a position and comes back onto the
// days. Positions are in the pane's units: chart units (0..20000) across and
// prices up, so the grab size of 100 means both. The hit tests read the
// segment of the last drawing (X1..Y3 of the line).
#include "core/Trends.h"

class Superficie;
class Titolo;

class TrendGrafico {
public:
    // The distance of a position the hit test treats as out of reach.
    static constexpr float Lontano = 4000000.0f;
    // Half the side of the grab squares around the end and the middle.
    static constexpr float Presa = 100.0f;

    static void Disegna(Trend &t, Superficie &area, const Titolo &tit);
    // Squared distance of (Px, Py) from the drawn segment, or Lontano when it
    // is not near; marks the line as measured.
    static float DistanzaPuntoTrend(Trend &t, float Px, float Py, const Titolo &tit);
    // True (and the line drags its end) when (Px, Py) is on the end point.
    static bool CheckSpostaPuntoFinale(Trend &t, float Px, float Py);
    // True (and the line drags as a whole) when (Px, Py) is on its middle.
    static bool CheckSpostaTrend(Trend &t, float Px, float Py);
    // Moves both ends by the same days and price so the middle lies at the
    // day under Px and the price Py. The dates stay; the save refreshes them.
    static void CentraTrend(Trend &t, float Px, float Py, const Titolo &tit);
    static float ValoreTitolo(const Trend &t, float XGiorno, const Titolo &tit);
    // An end after the last day comes back onto the last day, one before the
    // first day onto the first day, both along the line.
    static void Clip(Trend &t, const Titolo &tit);

    // The collection: every line drawn in order; the nearest line in reach of
    // (Px, Py) selected with its drag mode (earlier selections are kept).
    static void DisegnaTrends(Trends &trends, Superficie &area, const Titolo &tit);
    static void TrovaTrendSelezionato(Trends &trends, float Px, float Py, const Titolo &tit);
};
