#pragma once
#include "dataimport/VoceIndiceMetastock.h"
#include <QString>
#include <vector>

// The result of reading one index file.
struct IndiceMetastock {
    QString cartella;                          // always ends with "/"
    int16_t secondaWordIntestazione = 0;       // kept, not interpreted
    std::vector<VoceIndiceMetastock> voci;     // in file order

    int Conteggio() const { return static_cast<int>(voci.size()); }
};
