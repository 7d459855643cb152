#include "chart/ComandiGrafico.h"
#include "chart/FinestraPrincipale.h"
#include "chart/Grafico.h"

// Until the chart's own indicator commands exist, the replay adds the
// indicators and opens their panes here, the way those commands do, without
// any redraw.

bool ComandiGrafico::pannello(int16_t tipo)
{
    if (g_.pannelli().EsisteIndicatore(tipo))
        return true;
    const int16_t slot = g_.AggiungiPannello();
    if (slot == -1)
        return false;
    g_.pannelli()[slot].Tipo = tipo;
    return true;
}

void ComandiGrafico::AggiungiRSI(int16_t G, int32_t Color, int16_t StileLinea)
{
    RSIs &r = g_.indicatori().rsis();
    if (r.Add(G, g_.titolo().DayDates(), Color, StileLinea) && !pannello(1))
        r.Remove(r.Count());
}

void ComandiGrafico::AggiungiMedia(int16_t G, int32_t T, int32_t Color, int16_t StileLinea)
{
    g_.indicatori().medieMobili().Add(G, g_.titolo().DayDates(), T, Color, StileLinea);
}

void ComandiGrafico::AggiungiStochastic(int16_t G, int32_t Tipo, int16_t SlowingPeriod, int16_t GiorniD,
                                        int32_t MetodoMA, int32_t Color, int32_t ColoreD, int16_t StileLinea,
                                        int16_t StilelineaD)
{
    const int16_t pannelloTipo = Tipo == 3 ? 6 : 7;
    Stochastics &s = g_.indicatori().stochastics();
    if (s.Add(G, Tipo, SlowingPeriod, g_.titolo().DayDates(), GiorniD, MetodoMA, Color, ColoreD, StileLinea,
              StilelineaD) &&
        !pannello(pannelloTipo))
        s.Remove(s.Count());
}

void ComandiGrafico::AttivaVolume()
{
    if (g_.titolo().VolumeMassimo() >= 1)
        pannello(0);
}

void ComandiGrafico::AttivaOBV()
{
    if (g_.titolo().VolumeMassimo() < 1)
        return;
    auto o = std::make_unique<OBV>();
    if (o->Calcola(g_.titolo().DayDates()) && pannello(2))
        g_.indicatori().impostaOBV(std::move(o));
}

void ComandiGrafico::AttivaMACD()
{
    auto m = std::make_unique<MACD>();
    if (m->Calcola(g_.titolo().DayDates()) && pannello(4))
        g_.indicatori().impostaMACD(std::move(m));
}

void ComandiGrafico::AttivaPistaCiclica()
{
    auto p = std::make_unique<PistaCiclica>();
    if (p->Calcola(g_.titolo().DayDates()) && pannello(5))
        g_.indicatori().impostaPistaCiclica(std::move(p));
}

void ComandiGrafico::AggiungiBollingerBands()
{
    auto b = std::make_unique<BollingerBands>();
    if (!b->Calcola(g_.titolo().DayDates()))
        return;
    g_.indicatori().impostaBollingerBands(std::move(b));
    if (FinestraPrincipale *p = Principale())
        p->Spunta(FinestraPrincipale::VoceMenu::mnuBollingerBands, true);
}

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
