/*
 * Keeps at most one RSI per period and adds a new one only after it has computed.
 */
#include "indicators/RSIs.h"
#include "indicators/AvvisoIndicatore.h"

RSI *RSIs::Add(int16_t Giorni, const DayDates &mDati, int32_t colore, int16_t StileLinea, const QString &sKey)
{
    if (EsisteRSI(Giorni)) {
        AvvisoIndicatore::duplicato(QStringLiteral("L'RSI che vuoi inserire è già presente nel grafico"));
        return nullptr;
    }
    auto r = std::make_unique<RSI>();
    r->setColore(colore);
    r->setGiorni(Giorni);
    r->setStileLinea(StileLinea);
    // On failure Calcola has already warned, and the unique_ptr frees the RSI without adding it.
    if (!r->Calcola(mDati))
        return nullptr;
    return aggiungi(std::move(r), sKey);
}

bool RSIs::EsisteRSI(int16_t G) const
{
    for (const RSI &r : *this)
        if (r.Giorni() == G)
            return true;
    return false;
}
