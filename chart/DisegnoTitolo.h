#pragma once
// How a security paints its chart: the price pane in one of four styles, the
// volume pane, their value strips and the date strip under the panes. The
// date strip also writes the day centres (XData) that the conversions from a
// position read.
#include "core/Superficie.h"
#include <QDate>
#include <QString>
#include <cstdint>

class Titolo;

class DisegnoTitolo {
public:
    // Price styles (GraphStyle) and volume styles (VolumeGraphStyle).
    enum : int16_t { Chiusura = 0, Candele = 1, Colonne = 2, Barre = 3 };
    enum : int16_t { VolumeLinea = 0, VolumeColonne = 2 };

    static constexpr uint32_t ColoreLinea = 1; // practically black
    static constexpr uint32_t Grigio = Superficie::RGB(150, 150, 150);
    static constexpr uint32_t Nero = Superficie::RGB(0, 0, 0);

    // Price pane with its value strip and the date strip, on background sfondo.
    static void Disegna(Titolo &t, Superficie &area, Superficie &valori, Superficie &periodo, uint32_t sfondo);
    // Volume pane with its value strip and the date strip.
    static void DisegnaVolume(Titolo &t, Superficie &area, Superficie &valori, Superficie &periodo, uint32_t sfondo);

    // Clears and labels a value strip for bottom..top, with grid lines in the
    // pane; base is the unit of the values (1000 for thousands of shares).
    // Both limits 0 label 0 to 1000, and top comes back as 1000.
    static void DisegnaScalaValori(Superficie &valori, Superficie &area, float &bottom, float &top, bool decimali,
                                   int32_t base);
    // Clears and marks the date strip, draws the month lines in the pane and
    // writes XData of the visible days.
    static void DisegnaScalaDate(Titolo &t, Superficie &periodo, Superficie &area);
    // The first date after d that is neither a Saturday nor a Sunday.
    static QDate GiornoLavorativoSuccessivo(const QDate &d);
    // A grey dotted line across the pane at value v.
    static void DisegnaLineaLivello(Superficie &area, float v);

private:
    static void DisegnaLineaVerticale(const Titolo &t, Superficie &area, float x);
};
