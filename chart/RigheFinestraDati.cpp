/*
 * Builds the data window's rows for the day under a chart X coordinate. Calcola maps X to a
 * 1-based day index and fills the header from that day's prices. It then appends one row per
 * moving average, three rows for the Bollinger bands when present, and the rows of each visible
 * indicator pane in slot order. Each row carries a label, the formatted value and the color of the
 * line it describes. The value comes from valore, which shifts the day by the series' delay.
 */
#include "chart/RigheFinestraDati.h"
#include "chart/CoordinateGrafico.h"
#include "chart/Pannelli.h"
#include "core/EtichetteTradotte.h"
#include "core/Formato.h"
#include "core/Titolo.h"
#include "indicators/IndicatoriTitolo.h"

namespace {
using Riga = RigheFinestraDati::Riga;

const QString Prezzo = QStringLiteral("##0.00");
const QString Mancante = QStringLiteral("----");

// Item d - ritardo of the series, formatted; "----" when the series has none for day d.
QString valore(const Valori &serie, int d, int ritardo, const QString &modello, const QString &dopo = QString())
{
    // Series begin ritardo days after the first date: with d 30 and ritardo 19 the value is item
    // 11, while with d 10 k is -9 and the row shows the placeholder.
    const int k = d - ritardo;
    if (k < 1 || k > serie.Count())
        return Mancante;
    return Formato::Format(serie.Item(k).Valore, modello) + dopo;
}

QString n(int v) { return QString::number(v); }
// Reinterprets the stored color as unsigned, keeping its bits, so a negative value becomes a large
// unsigned one.
uint32_t c(int32_t colore) { return static_cast<uint32_t>(colore); }
} // namespace

std::optional<RigheFinestraDati> RigheFinestraDati::Calcola(const Titolo &t, IndicatoriTitolo &ind,
                                                            const Pannelli &pannelli, float X)
{
    const int d = CoordinateGrafico(t).X2Idx(X);
    // A cursor left of the first day or right of the last returns no rows at all, rather than a
    // window full of placeholders.
    if (d > t.DayDates().Count() || d < 1)
        return std::nullopt;
    const DayDate &g = t.DayDates().Item(d);
    using namespace Globale;
    RigheFinestraDati r;
    r.intestazione = {{EtichettaData, Formato::DataBreve(g.Data)},
                      {EtichettaApertura, Formato::Format(g.Apertura, Prezzo)},
                      {EtichettaChiusura, Formato::Format(g.Chiusura, Prezzo)},
                      {EtichettaMassimo, Formato::Format(g.Massimo, Prezzo)},
                      {EtichettaMinimo, Formato::Format(g.Minimo, Prezzo)}};

    auto &righe = r.indicatori;
    // Each moving average gets one row, and its label ends in S when its Tipo is 0 and E
    // otherwise.
    for (const MediaMobile &m : ind.medieMobili())
        righe.push_back({EtichettaMedia + QLatin1Char(' ') + n(m.Giorni()) + EtichettaGG + QLatin1Char(' ') +
                             (m.Tipo() == 0 ? QStringLiteral("S") : QStringLiteral("E")),
                         valore(m.mDati(), d, m.Ritardo(), Prezzo), c(m.colore())});
    if (const BollingerBands *b = ind.bollingerBands()) {
        // All three band rows share the one delay; the middle row reads the series of the bands'
        // own moving average and takes its separate color.
        const int ritardo = b->Ritardo();
        righe.push_back({QStringLiteral("B.Bands Upper"), valore(b->mDatiUpperBand(), d, ritardo, Prezzo),
                         c(b->colore())});
        righe.push_back({QStringLiteral("B.Bands MA(") + n(BollingerBands::GiorniBollingerBands) +
                             EtichettaGG + QLatin1Char(')'),
                         valore(b->mDatiMA().mDati(), d, ritardo, Prezzo), c(b->coloreMA())});
        righe.push_back({QStringLiteral("B.Bands Lower"), valore(b->mDatiLowerBand(), d, ritardo, Prezzo),
                         c(b->colore())});
    }
    for (int16_t i = Pannelli::PrimoIndicatore; i <= Pannelli::UltimoIndicatore; ++i) {
        if (!pannelli[i].Visibile)
            continue;
        switch (pannelli[i].Tipo) {
        case 0:
            // Volume is read straight from the day's record, so it never shows the placeholder,
            // and the row carries color 0.
            righe.push_back({QStringLiteral("Volume "), Formato::Format(g.Volume, QStringLiteral("###,###,####")), 0});
            break;
        case 1:
            // Every RSI is listed under this one pane.
            for (const RSI &rsi : ind.rsis())
                righe.push_back({QStringLiteral("RSI ") + n(rsi.Giorni()) + EtichettaGG + QLatin1Char(' '),
                                 valore(rsi.mDati(), d, rsi.Ritardo(), Prezzo), c(rsi.colore())});
            break;
        case 2: {
            const OBV &o = ind.obv();
            righe.push_back({QStringLiteral("OBV x1000 "), valore(o.mDati(), d, o.Ritardo(), QStringLiteral("###,###,###")),
                             c(o.colore())});
            break;
        }
        case 4: {
            const MACD &m = ind.macd();
            righe.push_back({QStringLiteral("MACD "), valore(m.mDati(), d, m.Ritardo(), QStringLiteral("###,###0.00")),
                             c(m.colore())});
            // the signal line drawn in the pane, named as its legend names it
            righe.push_back({EtichettaMM + QStringLiteral(" %1 ").arg(MACD::GiorniSegnale) + EtichettaEsponenziale,
                             valore(m.Segnale(), d, m.RitardoSegnale(), QStringLiteral("###,###0.00")),
                             c(m.coloreMA())});
            break;
        }
        case 5: {
            const PistaCiclica &p = ind.pistaCiclica();
            righe.push_back({QStringLiteral("Pista "),
                             valore(p.mDati(), d, p.Ritardo(), QStringLiteral("###0.00"), QStringLiteral("%")),
                             c(p.colore())});
            break;
        }
        case 6:
        case 7: {
            // Kinds 6 and 7 share the stochastic list: a fast pane lists only those with the Fast
            // slowing period, a slow pane only those with Slow, two rows each.
            const bool veloce = pannelli[i].Tipo == 6;
            for (const Stochastic &s : ind.stochastics()) {
                if (s.PercKSlowingPeriod() != (veloce ? Stochastic::Fast : Stochastic::Slow))
                    continue;
                const QString k = n(s.GiorniPercK()), dd = n(s.GiorniPercD());
                const QString etichettaK = veloce ? QStringLiteral("Stoch Fast %K (") + k + QLatin1Char(')')
                                                  : QStringLiteral("Stoch Slow(") + n(s.GiorniSlowingPeriod()) +
                                                        QStringLiteral(") %K(") + k + QStringLiteral(") ");
                const QString etichettaD =
                    (veloce ? QStringLiteral("Stoch Fast %D (") : QStringLiteral("Stoch Slow %D (")) + dd +
                    QLatin1Char(')');
                righe.push_back({etichettaK, valore(s.mDati(), d, s.RitardoK(), Prezzo), c(s.colorePercKLine())});
                righe.push_back({etichettaD, valore(s.mDatiD(), d, s.RitardoD(), Prezzo), c(s.colorePercDLine())});
            }
            break;
        }
        // Any other kind, 3 included, adds no row.
        default:
            break;
        }
    }
    return r;
}
