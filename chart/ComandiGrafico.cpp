#include "chart/ComandiGrafico.h"
#include "chart/FinestraPrincipale.h"
#include "chart/Grafico.h"

// The replay goes through the chart's own indicator commands, without a
// drawing pass each. Saved volume-based panes come back also for a security
// without volumes (its menu keeps those commands off), so that the next save
// keeps them.

void ComandiGrafico::AggiungiRSI(int16_t G, int32_t Color, int16_t StileLinea)
{
    g_.AggiungiRSI(G, Color, StileLinea, false);
}

void ComandiGrafico::AggiungiMedia(int16_t G, int32_t T, int32_t Color, int16_t StileLinea)
{
    g_.AggiungiMedia(G, T, Color, StileLinea, false);
}

void ComandiGrafico::AggiungiStochastic(int16_t G, int32_t Tipo, int16_t SlowingPeriod, int16_t GiorniD,
                                        int32_t MetodoMA, int32_t Color, int32_t ColoreD, int16_t StileLinea,
                                        int16_t StilelineaD)
{
    g_.AggiungiStochastic(G, Tipo, SlowingPeriod, GiorniD, MetodoMA, Color, ColoreD, StileLinea, StilelineaD, false);
}

void ComandiGrafico::AttivaVolume() { g_.AttivaVolume(false); }

void ComandiGrafico::AttivaOBV() { g_.AttivaOBV(false); }

void ComandiGrafico::AttivaMACD() { g_.AttivaMACD(false); }

void ComandiGrafico::AttivaPistaCiclica() { g_.AttivaPistaCiclica(false); }

void ComandiGrafico::AggiungiBollingerBands() { g_.AggiungiBollingerBands(false); }

Testo &ComandiGrafico::AggiungiTesto(const QString &Text, const QDate &x, float y, int32_t coloretesto,
                                     int32_t coloresfondo)
{
    return g_.AggiungiTesto(Text, x, y, coloretesto, coloresfondo);
}

void ComandiGrafico::ImpostaGraphStyle(int16_t stile) { g_.titolo().setGraphStyle(stile); }

void ComandiGrafico::Stato(const QString &chiave, const QString &testo)
{
    if (FinestraPrincipale *p = Principale())
        p->SBGraficoTesto(chiave, testo);
}
