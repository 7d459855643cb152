/*
 * Creates, sets up and computes an average before adding it, so the collection holds only averages
 * that computed.
 */
#include "indicators/MedieMobili.h"

MediaMobile *MedieMobili::Add(int16_t Giorni, const DayDates &Dati, int32_t Tipo, int32_t colore,
                              int16_t StileLinea, const QString &sKey)
{
    auto m = std::make_unique<MediaMobile>();
    m->setGiorni(Giorni);
    m->setColore(colore);
    m->setTipo(Tipo);
    m->setStileLinea(StileLinea);
    if (!m->Calcola(Dati))
        return nullptr;
    return aggiungi(std::move(m), sKey);
}

bool MedieMobili::EsisteMedia(int16_t G, int32_t T) const
{
    // A linear scan in insertion order.
    for (const MediaMobile &m : *this)
        if (m.Giorni() == G && m.Tipo() == T)
            return true;
    return false;
}
