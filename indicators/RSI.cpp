#include "indicators/RSI.h"
#include "indicators/AvvisoIndicatore.h"
#include "indicators/SerieGiorni.h"
#include "indicators/ta_rsi.h"

bool RSI::Calcola(const DayDates &DatiTitolo)
{
    const int n = DatiTitolo.Count();
    if (giorni_ <= 0) {
        dati_.RemoveAll();
        AvvisoIndicatore::mostra(QStringLiteral("Non è stato impostato il numero di giorni per l'RSI"));
        return false;
    }
    if (giorni_ >= n) {
        dati_.RemoveAll();
        // Three pieces, each translated on its own.
        AvvisoIndicatore::mostraTradotto(AvvisoIndicatore::traduci(QStringLiteral("L'RSI a")) + QStringLiteral(" ") +
                                         AvvisoIndicatore::numero(giorni_) + QStringLiteral(" ") +
                                         AvvisoIndicatore::traduci(QStringLiteral("giorni non è possibile. Mancano dati del titolo")));
        return false;
    }
    const std::vector<float> c = SerieGiorni::chiusure(DatiTitolo);
    std::vector<float> out(static_cast<size_t>(n - giorni_));
    const int count = ta_rsi(c.data(), n, giorni_, out.data());
    SerieGiorni::riempi(dati_, out.data(), count);
    return true;
}
