#include "chart/DisegnoTitolo.h"
#include "chart/CoordinateGrafico.h"
#include "chart/TrendGrafico.h"
#include "core/Formato.h"
#include "core/Impostazioni.h"
#include "core/Internationalization.h"
#include "core/Titolo.h"
#include "indicators/IndicatoriTitolo.h"
#include "indicators/ScalaIndicatori.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double Larghezza = CoordinateGrafico::LarghezzaPannello;
constexpr double TaccaValore = 113.4;  // 567 / 10 * 2
constexpr double TestoValore = 170.1;  // 56.7 after the tick
constexpr double TaccaMese = 283.5;
constexpr double TaccaGiorno = 113.4;
constexpr double TaccaMeseCorta = 170.1; // above the month names
constexpr double YNomeMese = 226.8;
constexpr double XNomeMese = 60;  // after the month's tick
constexpr double XNumeroGiorno = 25; // after the day's slot start
constexpr int IndiceMoltiplicatore = 23; // from the step of 500,000 on, labels count thousands of the base

// The visible days the series has, s..e; false when there are none (days
// beyond the series are skipped).
bool giorniVisibili(const Titolo &t, int32_t &s, int32_t &e)
{
    s = t.StartDay();
    e = std::min<int32_t>(s + t.DayVisible() - 1, t.DayDates().Count());
    return s >= 1 && s <= e;
}

// Walks the slots of the date strip from the left edge: every visible day
// (giorno set), then the free slots, which continue the calendar with the next
// business days (giorno null).
template <class F>
void perOgniSlot(Titolo &t, int32_t s, int32_t e, float w, F &&f)
{
    DayDate *g = t.DayDates().data();
    float x = 0;
    for (int32_t i = s; i <= e; ++i, x += w)
        f(x, g[i - 1].Data, &g[i - 1]);
    QDate d = DisegnoTitolo::GiornoLavorativoSuccessivo(g[e - 1].Data);
    for (int k = 1; k <= t.OffsetVisibileADestra(); ++k, x += w, d = DisegnoTitolo::GiornoLavorativoSuccessivo(d))
        f(x, d, nullptr);
}

// Instead of an empty pane: what is wrong and what to do.
void nonDisegnabile(Superficie &area, Superficie &valori)
{
    ScalaIndicatori::AvvisoNelPannello(area, valori, Internationalization::TraduciMessaggio(QStringLiteral(
        "Il grafico non si può disegnare: un prezzo del titolo è fuori dai valori che il grafico tiene. "
        "Correggerlo con l'editor dei valori giornalieri.")));
}

// Remembers a surface's font and gives it back with the size as a whole number.
class FontSalvato {
public:
    explicit FontSalvato(Superficie &s) : s_(s), nome_(s.FontName()), dimensione_(s.FontSize()) {}
    ~FontSalvato() {
        s_.setFontName(nome_);
        s_.setFontSize(std::nearbyint(dimensione_));
    }
private:
    Superficie &s_;
    QString nome_;
    double dimensione_;
};
} // namespace

QDate DisegnoTitolo::GiornoLavorativoSuccessivo(const QDate &d)
{
    QDate r = d.addDays(1);
    while (r.dayOfWeek() >= 6)
        r = r.addDays(1);
    return r;
}

void DisegnoTitolo::DisegnaLineaVerticale(Superficie &area, float x)
{
    // across the pane's own limits: prices on the price pane, volumes on the volume pane
    const int16_t stile = area.DrawStyle();
    area.setDrawStyle(Superficie::Punteggiata);
    area.Line(x, area.ScaleTop() + area.ScaleHeight(), x, area.ScaleTop(), Grigio);
    area.setDrawStyle(stile);
}

void DisegnoTitolo::DisegnaScalaValori(Superficie &valori, Superficie &area, float &bottom, float &top, bool decimali,
                                       int32_t base)
{
    valori.Cls();
    if (!ScalaIndicatori::Disegnabile(bottom, top))
        return;
    if (bottom == 0 && top == 0)
        top = 1000;
    valori.Scale(0, top, valori.LarghezzaTwips(), bottom);

    const double riga = std::fabs(1.4 * valori.TextHeight(QStringLiteral("333")));
    int righe = riga > 0 ? static_cast<int>(std::floor(std::fabs(valori.ScaleHeight()) / riga)) : 1;
    if (righe == 0)
        righe = 1;

    int indice = 0;
    for (int i = 1; i <= Titolo::NumeroPassiScala - 1; ++i) {
        if (static_cast<float>((top - bottom) / Titolo::PassiScala(i)) <= righe) {
            indice = i;
            break;
        }
    }
    if (indice == 0)
        return;
    const float passo = Titolo::PassiScala(indice);
    const int32_t m = indice >= IndiceMoltiplicatore ? base * 1000 : base;

    // the legend stands only over labels that are divided by it
    // it rests on the value 0, the bottom edge of the volume strip
    if (m > 1 && !decimali)
        ScalaIndicatori::StampaLegenda(
            valori, (QStringLiteral("x ") + Formato::Format(m, QStringLiteral("#,###,###"))).trimmed());

    FontSalvato salvato(valori);
    valori.setFontName(QStringLiteral("Arial"));
    valori.setFontSize(7.5);
    const double divisore = static_cast<double>(m) / base;
    // A label is printed whole or not at all: a step below the bottom edge
    // would be cut by it, and one that an edge pushed into its neighbour
    // gives way. The line height holds some leading the glyphs never reach.
    const double margine = 0.15 * std::fabs(valori.TextHeight(QStringLiteral("333")));
    double sopraPrecedente = -std::numeric_limits<double>::infinity();
    for (float v = ScalaIndicatori::ArrotondaAlPasso(bottom, passo); v < top; v += passo) {
        if (v >= bottom) {
            valori.Line(0, v, TaccaValore, v, ColoreLinea);
            const QString etichetta = decimali ? Formato::Format(v, QStringLiteral("###,###,##0.00"))
                                               : Formato::Format(v / divisore, QStringLiteral("###,###,##0"));
            const double y = ScalaIndicatori::YEtichetta(valori, v, etichetta);
            if (y - std::fabs(valori.TextHeight(etichetta)) + margine >= sopraPrecedente) {
                valori.Stampa(TestoValore, y, etichetta.trimmed());
                sopraPrecedente = y;
            }
            ScalaIndicatori::DisegnaLineaGriglia(area, v);
        }
        if (v + passo == v) // the step is lost in the magnitude of the values
            break;
    }
}

void DisegnoTitolo::DisegnaScalaDate(Titolo &t, Superficie &periodo, Superficie &area)
{
    const double larghezzaArea = area.LarghezzaTwips();
    periodo.Scale(0, 0, larghezzaArea > 0 ? periodo.LarghezzaTwips() / larghezzaArea * Larghezza : Larghezza,
                  periodo.AltezzaTwips());
    periodo.Cls();

    int32_t s, e;
    if (!giorniVisibili(t, s, e))
        return;
    const float w = CoordinateGrafico(t).LarghezzaSlot();
    const float h = w / 2;

    const double larghezzaMese = periodo.TextWidth(QStringLiteral("XXX'XX"));
    // A digit's width between two day numbers keeps them apart to the eye.
    const bool numeriGiorno = periodo.TextWidth(QStringLiteral("000")) + 2 * XNumeroGiorno < w;
    const bool nomiMese = 22.0 * w > larghezzaMese;
    const bool taccheGiorno = nomiMese && 10.0 * w > larghezzaMese;

    const QDate primo = t.DayDates().data()[s - 1].Data;
    int mese = primo.month();
    int anno = primo.year();
    const auto duecifre = [](int a) { return QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0')); };
    const auto tacca = [&](double x, double altezza) { periodo.Line(x, 0, x, altezza, ColoreLinea); };
    // the texts and the month ticks are drawn once all are known, so that a
    // month label never covers the next nor is crossed by a tick
    std::vector<TestoStriscia> testi;
    std::vector<double> taccheMese;
    const auto inizioMese = [&](float x, const QString &etichetta) {
        taccheMese.push_back(x);
        DisegnaLineaVerticale(area, x);
        if (!etichetta.isEmpty())
            testi.push_back({x + XNomeMese, YNomeMese, etichetta, true});
    };

    const float xm = -static_cast<float>(primo.day() - 1) * w;
    inizioMese(xm, mese == 1 ? QString::number(anno)
                   : nomiMese ? t.NomiMesi(mese) + QStringLiteral(" '") + duecifre(anno) : QString());

    perOgniSlot(t, s, e, w, [&](float x, const QDate &d, DayDate *giorno) {
        if (d.month() != mese) {
            mese = d.month();
            // a free slot's label is shorter: the year with no blank, the month with no year
            QString etichetta;
            if (mese == 1) {
                anno = d.year();
                etichetta = giorno ? QStringLiteral(" ") + QString::number(anno) : QString::number(anno);
            } else if (nomiMese) {
                etichetta = giorno ? t.NomiMesi(mese) + QStringLiteral(" '") + duecifre(anno) : t.NomiMesi(mese);
            }
            inizioMese(x, etichetta);
        } else if (taccheGiorno) {
            tacca(x, TaccaGiorno);
        }
        if (numeriGiorno)
            testi.push_back({x + XNumeroGiorno, 0, QString::number(d.day()), false});
        if (giorno)
            giorno->XData = x + h;
    });
    StampaTestiStriscia(periodo, testi, taccheMese);
}

void DisegnoTitolo::StampaTestiStriscia(Superficie &periodo, std::vector<TestoStriscia> &testi,
                                        const std::vector<double> &taccheMese)
{
    // A month label ends a space before the next month's tick. Of two that
    // would touch, the one cut by the left edge gives way, otherwise the later
    // one (a month of the free slots after the last day); one cut by the left
    // edge starts at it, one cut by the right edge is left out.
    const double spazio = periodo.TextWidth(QStringLiteral(" "));
    const double destra = periodo.ScaleLeft() + periodo.ScaleWidth();
    TestoStriscia *prima = nullptr;
    bool primaTagliata = false;
    for (TestoStriscia &t : testi) {
        if (!t.mese)
            continue;
        t.larghezza = periodo.TextWidth(t.testo);
        if (t.x + t.larghezza > destra) {
            t.testo.clear();
            continue;
        }
        if (prima && prima->x + prima->larghezza + spazio > t.x - XNomeMese) {
            if (!primaTagliata) {
                t.testo.clear();
                continue;
            }
            prima->testo.clear();
        }
        primaTagliata = t.x < 0;
        t.x = std::max(t.x, 0.0);
        prima = &t;
    }
    // The tick of a month whose label gave way stops above the label row
    // when it would cross the label before it.
    for (const double x : taccheMese) {
        const bool attraversa = std::any_of(testi.begin(), testi.end(), [&](const TestoStriscia &t) {
            return t.mese && !t.testo.isEmpty() && t.x < x && x < t.x + t.larghezza;
        });
        periodo.Line(x, 0, x, attraversa ? TaccaMeseCorta : TaccaMese, ColoreLinea);
    }
    for (const TestoStriscia &t : testi)
        if (!t.testo.isEmpty())
            periodo.Stampa(t.x, t.y, t.testo);
}

void DisegnoTitolo::DisegnaLineeMese(Titolo &t, Superficie &area)
{
    int32_t s, e;
    if (!giorniVisibili(t, s, e))
        return;
    const float w = CoordinateGrafico(t).LarghezzaSlot();
    const QDate primo = t.DayDates().data()[s - 1].Data;
    int mese = primo.month();
    DisegnaLineaVerticale(area, -static_cast<float>(primo.day() - 1) * w);
    perOgniSlot(t, s, e, w, [&](float x, const QDate &d, DayDate *) {
        if (d.month() != mese) {
            mese = d.month();
            DisegnaLineaVerticale(area, x);
        }
    });
}

void DisegnoTitolo::Disegna(Titolo &t, Superficie &area, Superficie &valori, Superficie &periodo, uint32_t sfondo)
{
    if (t.DayVisible() == 0)
        return;
    area.setBackColor(sfondo);
    if (!ScalaIndicatori::Disegnabile(t.MinimoRel(), t.MassimoRel())) {
        nonDisegnabile(area, valori);
        DisegnaScalaDate(t, periodo, area);
        return;
    }
    area.Scale(0, t.MassimoRel(), Larghezza, t.MinimoRel());
    area.Cls();
    float minimo = t.MinimoRel();
    float massimo = t.MassimoRel();
    DisegnaScalaValori(valori, area, minimo, massimo, true, 1);
    DisegnaScalaDate(t, periodo, area);

    int32_t s, e;
    if (!giorniVisibili(t, s, e))
        return;
    const DayDate *g = t.DayDates().data();
    const float w = CoordinateGrafico(t).LarghezzaSlot();
    float x = w / 2;

    switch (t.GraphStyle()) {
    case Chiusura: {
        float p = g[s - 1].Chiusura;
        for (int32_t i = s; i < e; ++i) {
            const float c = g[i].Chiusura;
            area.Line(x, p, x + w, c, ColoreLinea);
            x += w;
            p = c;
        }
        break;
    }
    case Candele:
        for (int32_t i = s; i <= e; ++i, x += w) {
            const DayDate &d = g[i - 1];
            area.Line(x, d.Massimo, x, d.Minimo, ColoreLinea);
            area.Box(x - w * 0.7f / 2, d.Apertura, x + w * 0.7f / 2, d.Chiusura,
                     d.Apertura < d.Chiusura ? Grigio : Nero, true);
        }
        break;
    case Colonne:
        for (int32_t i = s; i <= e; ++i, x += w)
            area.Box(x - w * 0.5f / 2, t.Minimo(), x + w * 0.5f / 2, g[i - 1].Chiusura, Nero, true);
        break;
    case Barre:
        for (int32_t i = s; i <= e; ++i, x += w) {
            const DayDate &d = g[i - 1];
            area.Line(x, d.Massimo, x, d.Minimo, ColoreLinea);
            area.Line(x - w * 0.9f / 2, d.Apertura, x, d.Apertura, ColoreLinea);
            area.Line(x, d.Chiusura, x + w * 0.9f / 2, d.Chiusura, ColoreLinea);
        }
        break;
    default:
        break;
    }
    TrendGrafico::DisegnaTrends(t.Trends(), area, t);
}

void DisegnoTitolo::DisegnaVolume(Titolo &t, Superficie &area, Superficie &valori, uint32_t sfondo)
{
    if (t.DayVisible() == 0)
        return;
    area.setBackColor(sfondo);
    // without volume in the range the pane keeps the scale it has
    if (t.VolumeMassimoRel() > 0)
        area.Scale(0, t.VolumeMassimoRel(), Larghezza, 0);
    area.Cls();
    float minimo = 0;
    float massimo = static_cast<float>(t.VolumeMassimoRel());
    DisegnaScalaValori(valori, area, minimo, massimo, false, 1000);
    DisegnaLineeMese(t, area);

    int32_t s, e;
    if (!giorniVisibili(t, s, e))
        return;
    const DayDate *g = t.DayDates().data();
    const float w = CoordinateGrafico(t).LarghezzaSlot();
    float x = w / 2;

    switch (t.VolumeGraphStyle()) {
    case VolumeLinea:
        for (int32_t i = s; i < e; ++i, x += w)
            area.Line(x, static_cast<float>(g[i - 1].Volume), x + w, static_cast<float>(g[i].Volume), ColoreLinea);
        break;
    case VolumeColonne:
        for (int32_t i = s; i <= e; ++i, x += w)
            area.Box(x - w * 0.5f / 2, 0, x + w * 0.5f / 2, static_cast<float>(g[i - 1].Volume), Nero, true);
        break;
    default:
        break;
    }
}

void DisegnoTitolo::DisegnaIndicatore(Titolo &t, IndicatoriTitolo &indicatori, int16_t tipo, Superficie &area,
                                      Superficie &valori, const ScaleRelative &relative)
{
    const int16_t v = t.DayVisible(), s = t.StartDay(), o = t.OffsetVisibileADestra();
    switch (tipo) {
    case 0:
        DisegnaVolume(t, area, valori, static_cast<uint32_t>(Globale::ColoriSfondo[0]));
        break;
    case 1: {
        RSIs &rsis = indicatori.rsis();
        if (rsis.Count() == 0)
            break;
        rsis.Item(1).ImpostaScala(area, valori);
        const double h = std::fabs(area.TextHeight(QStringLiteral("A")));
        for (int k = 1; k <= rsis.Count(); ++k) {
            rsis.Item(k).Disegna(area, valori, v, s, o);
            rsis.Item(k).DisegnaSpiegazione(area, 100, static_cast<float>(100 - k * h));
        }
        break;
    }
    case 2:
        indicatori.obv().Disegna(area, valori, v, s, o, relative.OBV);
        break;
    case 4:
        indicatori.macd().Disegna(area, valori, v, s, o, relative.MACD);
        break;
    case 5:
        indicatori.pistaCiclica().Disegna(area, valori, v, s, o, relative.PistaCiclica);
        break;
    case 6:
    case 7: {
        // 3 marks a fast stochastic, 1 a slow one; each legend takes two rows
        const int32_t genere = tipo == 6 ? 3 : 1;
        double h = 0;
        int riga = 1;
        bool primo = true;
        for (const Stochastic &st : indicatori.stochastics()) {
            if (st.PercKSlowingPeriod() != genere)
                continue;
            if (primo) {
                st.ImpostaScala(area, valori);
                h = std::fabs(area.TextHeight(QStringLiteral("A")));
                primo = false;
            }
            st.Disegna(area, valori, v, s, o);
            st.DisegnaSpiegazione(area, 100, static_cast<float>(100 - riga * h));
            riga += 2;
        }
        break;
    }
    default:
        break;
    }
}

void DisegnoTitolo::DisegnaSovrapposti(const Titolo &t, IndicatoriTitolo &indicatori, Superficie &area)
{
    if (!ScalaIndicatori::Disegnabile(t.MinimoRel(), t.MassimoRel()))
        return; // the pane says why it is empty
    const int16_t v = t.DayVisible(), s = t.StartDay(), o = t.OffsetVisibileADestra();
    // legend rows: one text line of the pane, and how many lines the pane holds
    const double h = std::fabs(area.TextHeight(QStringLiteral("A")));
    const int16_t righe = h > 0 ? static_cast<int16_t>(std::nearbyint(std::fabs(area.ScaleHeight()) / h)) : 0;
    int riga = 1;
    for (const MediaMobile &m : indicatori.medieMobili()) {
        m.Disegna(area, v, s, o);
        if (riga < righe) {
            m.DisegnaSpiegazione(area, 200, static_cast<float>(t.MassimoRel() - riga * h));
            ++riga;
        }
    }
    // the bands' entry follows the last one, even below the pane
    if (const BollingerBands *b = indicatori.bollingerBands()) {
        b->Disegna(area, v, s, o);
        b->DisegnaSpiegazione(area, 200, static_cast<float>(t.MassimoRel() - riga * h));
    }
}
