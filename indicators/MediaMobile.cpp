/*
 * Checks a period against the days available, then computes the average of the closes with ta_ma
 * into dati_. Calcola takes the closes from the days, while CalcolaSerie works on any array of
 * closes, as the Bollinger bands use it. Drawing and the legend depend on the period and the kind.
 */
#include "indicators/MediaMobile.h"
#include "indicators/AvvisoIndicatore.h"
#include "core/EtichetteTradotte.h"
#include "core/Internationalization.h"
#include "indicators/DisegnoSerie.h"
#include "indicators/SerieGiorni.h"
#include "indicators/ta_ma.h"

bool MediaMobile::VerificaPeriodo(int giorni, int n)
{
    // A period of 0 or less gets its own message.
    if (giorni < 1) {
        AvvisoIndicatore::mostra(QStringLiteral("Non è stato impostato il numero di giorni della media"));
        return false;
    }
    if (giorni > n) {
        // The message uses the singular or the plural according to the number of days.
        AvvisoIndicatore::mostraTradotto(Internationalization::TraduciConteggio(
            giorni, QStringLiteral("La media a {1} giorno non è possibile. Non ci sono dati sufficienti nel titolo"),
            QStringLiteral("La media a {1} giorni non è possibile. Non ci sono dati sufficienti nel titolo"),
            AvvisoIndicatore::numero(giorni)));
        return false;
    }
    return true;
}

bool MediaMobile::Calcola(const DayDates &DatiTitolo)
{
    const std::vector<float> c = SerieGiorni::chiusure(DatiTitolo);
    return CalcolaSerie(c.data(), static_cast<int>(c.size()));
}

bool MediaMobile::CalcolaSerie(const float *chiusure, int n)
{
    if (!VerificaPeriodo(giorni_, n)) {
        // Emptied so that no values from an earlier computation remain.
        dati_.RemoveAll();
        return false;
    }
    // Room for every full window: 30 closes and a 5-day period give 26 values.
    std::vector<float> out(static_cast<size_t>(n - giorni_ + 1));
    // ta_ma may return fewer values than the room given; only count values are stored.
    const int count = ta_ma(chiusure, n, giorni_, tipo_, out.data());
    SerieGiorni::riempi(dati_, out.data(), count);
    return true;
}

void MediaMobile::Disegna(Superficie &AreaGrafico, int16_t DayVisible, int16_t StartDay, int16_t OffsetVisible) const
{
    DisegnoSerie::Linea(AreaGrafico, dati_, Ritardo(), DayVisible, StartDay, OffsetVisible, colore());
}

void MediaMobile::DisegnaSpiegazione(Superficie &AreaGrafico, float x, float y) const
{
    using namespace Globale;
    const QString testo = EtichettaMM + QStringLiteral(" ") + QString::number(giorni_) + EtichettaGG + QStringLiteral(" ") +
                          (tipo_ != 0 ? EtichettaEsponenziale : EtichettaSemplice);
    DisegnoSerie::Spiegazione(AreaGrafico, x, y, colore(), StileLinea(), testo);
}
