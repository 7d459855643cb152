#pragma once
// How a security paints its chart: the price pane in one of four styles, the
// volume pane, their value strips and the date strip under the panes. The
// date strip also writes the day centres (XData) that the conversions from a
// position read.
#include "core/Superficie.h"
#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

class IndicatoriTitolo;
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
    // Volume pane with its value strip and the month lines of the date strip,
    // which the price pane draws.
    static void DisegnaVolume(Titolo &t, Superficie &area, Superficie &valori, uint32_t sfondo);

    // The visible-range check marks of the pane oscillators.
    struct ScaleRelative {
        bool OBV = false;
        bool MACD = false;
        bool PistaCiclica = false;
    };
    // One indicator pane of kind tipo (TipoIndicatore): the volume pane itself,
    // every other kind through the indicators of that kind.
    static void DisegnaIndicatore(Titolo &t, IndicatoriTitolo &indicatori, int16_t tipo, Superficie &area,
                                  Superficie &valori, const ScaleRelative &relative);

    // Moving averages and Bollinger bands over the drawn price pane, with
    // their legends in rows under the top edge.
    static void DisegnaSovrapposti(const Titolo &t, IndicatoriTitolo &indicatori, Superficie &area);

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

private:
    static void DisegnaLineaVerticale(Superficie &area, float x);
    struct TestoStriscia {
        double x, y;
        QString testo;
        bool mese; // a month label, not a day number
        double larghezza = 0; // a month label's, measured once per drawing
    };
    static void StampaTestiStriscia(Superficie &periodo, std::vector<TestoStriscia> &testi,
                                    const std::vector<double> &taccheMese);
    // The month lines of the date strip in a pane, without the strip.
    static void DisegnaLineeMese(Titolo &t, Superficie &area);
};
