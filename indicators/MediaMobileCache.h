#pragma once
// Averages already computed on one security's days, one slot per period
// 1 to 500, so that a run over many periods computes each average once.
#include "indicators/MediaMobile.h"
#include <array>
#include <memory>

class MediaMobileCache {
public:
    static constexpr int Posti = 500;

    bool MediaMobileExist(int Giorni, int32_t Tipo) const;
    // Stores a copy in the slot of its period, replacing what the slot held;
    // periods outside 1 to 500 are not kept.
    void Add(const MediaMobile &m);
    // The kept average of that period and kind, or nullptr.
    const MediaMobile *GetMediaMobileElement(int G, int32_t Tipo) const;

private:
    std::array<std::unique_ptr<MediaMobile>, Posti> posti_;
};
