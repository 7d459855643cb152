/*
 * Maps day numbers onto the 20000-unit width of a pane. Each of the DayVisible + OffsetVisible
 * slots is passo wide, each day is drawn in the middle of its slot, and a series value is found by
 * day through its lag. The legend helpers switch the surface to the legend font, then restore the
 * previous font, size and line style.
 */
#include "indicators/DisegnoSerie.h"
#include "indicators/SerieGiorni.h"
#include <cmath>

namespace DisegnoSerie {
namespace {
constexpr double Larghezza = 20000;

bool valore(const Valori &serie, int ritardo, int giorno, float &v)
{
    // A day before the lag, a day past the series, or a NaN item gives no value.
    return SerieGiorni::valoreDelGiorno(serie, ritardo, giorno, v) && !std::isnan(v);
}
} // namespace

void Linea(Superficie &area, const Valori &serie, int ritardo, int DayVisible, int StartDay, int OffsetVisible,
           int32_t colore)
{
    if (DayVisible <= 0 || DayVisible + OffsetVisible <= 0)
        return;
    // With 10 visible days and an offset of 0, a slot is 2000 wide and StartDay sits at x 1000.
    const double passo = Larghezza / (DayVisible + OffsetVisible);
    // The loop stops one day short because each segment runs to day i + 1; if either end has no
    // value, that segment is skipped.
    for (int i = StartDay; i <= StartDay + DayVisible - 2; ++i) {
        float a, b;
        if (!valore(serie, ritardo, i, a) || !valore(serie, ritardo, i + 1, b))
            continue;
        const double x = (i - StartDay) * passo + passo / 2;
        area.Line(x, a, x + passo, b, static_cast<uint32_t>(colore));
    }
}

void Colonne(Superficie &area, const Valori &serie, int ritardo, int DayVisible, int StartDay, int OffsetVisible,
             int32_t colore)
{
    if (DayVisible <= 0 || DayVisible + OffsetVisible <= 0)
        return;
    const double passo = Larghezza / (DayVisible + OffsetVisible);
    for (int i = StartDay; i <= StartDay + DayVisible - 1; ++i) {
        float v;
        if (!valore(serie, ritardo, i, v))
            continue;
        const double x = (i - StartDay) * passo + passo / 2;
        // A quarter slot on each side makes the column half a slot wide; it runs from v to the 0
        // line.
        area.Box(x - passo / 4, v, x + passo / 4, 0, static_cast<uint32_t>(colore), true);
    }
}

// fabs keeps the height positive whichever way the vertical scale runs.
double AltezzaRiga(const Superficie &area, const QString &testo) { return std::fabs(area.TextHeight(testo)); }

double AltezzaRigaSpiegazione(Superficie &area)
{
    // The caller's font is saved and restored, so its own text keeps its look.
    const QString nome = area.FontName();
    const double dimensione = area.FontSize();
    area.setFontName(QStringLiteral("Arial"));
    area.setFontSize(8);
    const double h = AltezzaRiga(area, QStringLiteral("MM"));
    area.setFontName(nome);
    area.setFontSize(dimensione);
    return h;
}

void Spiegazione(Superficie &area, float x, float y, int32_t colore, int16_t stile, const QString &testo)
{
    const QString nome = area.FontName();
    const double dimensione = area.FontSize();
    const int16_t stilePrima = area.DrawStyle();
    area.setFontName(QStringLiteral("Arial"));
    area.setFontSize(8);
    area.setDrawStyle(stile);
    area.Line(x, y, x + 567.0, y, static_cast<uint32_t>(colore));
    // The text starts beyond the end of the sample line and is shifted by half a line to sit level
    // with it.
    area.Stampa(x + 850.5, y + AltezzaRiga(area, QStringLiteral("MM")) / 2, testo);
    area.setFontName(nome);
    area.setFontSize(dimensione);
    area.setDrawStyle(stilePrima);
}

} // namespace DisegnoSerie
