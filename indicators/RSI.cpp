/*
 * Computes the RSI from the closes into a series whose first item belongs to day giorni_ + 1, and
 * warns the user when the period is unset or too long for the data. It draws its pane on a fixed 0
 * to 100 scale, with one line per RSI and a legend entry.
 */
#include "indicators/RSI.h"
#include "indicators/AvvisoIndicatore.h"
#include "core/EtichetteTradotte.h"
#include "core/Impostazioni.h"
#include "core/Internationalization.h"
#include "indicators/DisegnoSerie.h"
#include "indicators/ScalaIndicatori.h"
#include "indicators/SerieGiorni.h"
#include "indicators/ta_rsi.h"

bool RSI::Calcola(const DayDates &DatiTitolo)
{
    const std::vector<float> c = SerieGiorni::chiusure(DatiTitolo);
    return CalcolaSerie(c.data(), static_cast<int>(c.size()));
}

bool RSI::CalcolaSerie(const float *chiusure, int n)
{
    // Both refusals clear the old series before warning, so a failed recompute leaves nothing
    // stale to draw.
    if (giorni_ <= 0) {
        dati_.RemoveAll();
        AvvisoIndicatore::mostra(QStringLiteral("Non è stato impostato il numero di giorni per l'RSI"));
        return false;
    }
    if (giorni_ >= n) {
        dati_.RemoveAll();
        // Three pieces, each translated on its own.
        AvvisoIndicatore::mostraTradotto(
            AvvisoIndicatore::traduci(QStringLiteral("L'RSI a")) + QStringLiteral(" ") +
            AvvisoIndicatore::numero(giorni_) + QStringLiteral(" ") +
            Internationalization::TraduciConteggio(giorni_,
                                                   QStringLiteral("giorno non è possibile. Mancano dati del titolo"),
                                                   QStringLiteral("giorni non è possibile. Mancano dati del titolo")));
        return false;
    }
    // One value per day after the first giorni_ closes: 100 closes with 14 days give 86.
    std::vector<float> out(static_cast<size_t>(n - giorni_));
    const int count = ta_rsi(chiusure, n, giorni_, out.data());
    SerieGiorni::riempi(dati_, out.data(), count);
    return true;
}

void RSI::ImpostaScala(Superficie &AreaGrafico, Superficie &LblValori) const
{
    // The scale is fixed at 0 to 100 upward across 20000 units of width, whatever the values are.
    AreaGrafico.Scale(0, 100, 20000, 0);
    // The background is set before Cls, so the cleared pane takes the RSI colour.
    AreaGrafico.setBackColor(static_cast<uint32_t>(Globale::ColoriSfondo[1]));
    AreaGrafico.Cls();
    ScalaIndicatori::DisegnaLivelli(LblValori, AreaGrafico, {30, 70}, QString());
}

void RSI::Disegna(Superficie &AreaGrafico, Superficie &, int16_t DayVisible, int16_t StartDay,
                  int16_t OffsetVisible) const
{
    // LblValori is not used here because ImpostaScala draws the strip.
    DisegnoSerie::Linea(AreaGrafico, dati_, Ritardo(), DayVisible, StartDay, OffsetVisible, colore());
}

void RSI::DisegnaSpiegazione(Superficie &AreaGrafico, float x, float y) const
{
    DisegnoSerie::Spiegazione(AreaGrafico, x, y, colore(), StileLinea(),
                              QStringLiteral("RSI ") + QString::number(giorni_) + Globale::EtichettaGG);
}
