/*
 * Keeps one computed average per period, in a fixed array indexed by period minus 1.
 */
#include "indicators/MediaMobileCache.h"

bool MediaMobileCache::MediaMobileExist(int Giorni, int32_t Tipo) const
{
    if (Giorni < 1 || Giorni > Posti)
        return false;
    const auto &p = posti_[static_cast<size_t>(Giorni - 1)];
    // Each slot holds one kind only: storing a simple 20 after an exponential 20 replaces it, and
    // the exponential then reads as missing.
    return p && p->Tipo() == Tipo;
}

void MediaMobileCache::Add(const MediaMobile &m)
{
    if (m.Giorni() < 1 || m.Giorni() > Posti)
        return;
    posti_[static_cast<size_t>(m.Giorni() - 1)] = std::make_unique<MediaMobile>(m);
}

const MediaMobile *MediaMobileCache::GetMediaMobileElement(int G, int32_t Tipo) const
{
    return MediaMobileExist(G, Tipo) ? posti_[static_cast<size_t>(G - 1)].get() : nullptr;
}
