#pragma once
// The zoom choices of the main window's zoom box and of the options dialog:
// caption and the days a chart shows.
#include <cstdint>

struct VoceZoom {
    const char *testo;
    int32_t giorni;
};

inline constexpr VoceZoom vociZoom[] = {
    {"MaxZoom", 700},          {"10 gg (2 settimane)", 10}, {"20 gg (1 mese)", 20},  {"40 gg (2 mesi)", 40},
    {"60 gg (3 mesi)", 60},    {"80 gg (4 mesi)", 80},      {"120 gg (6 mesi)", 120}, {"180 gg (9 mesi)", 180},
    {"240 gg (1 anno)", 240},  {"480 gg (2 anni)", 480},
};
