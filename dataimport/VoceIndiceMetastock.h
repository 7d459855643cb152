#pragma once
// One security of a Metastock index (master, emaster or xmaster).
#include <QString>
#include <cstdint>

struct VoceIndiceMetastock {
    int16_t numeroFile = 0;     // n of the price file F<n>
    int16_t numeroCampi = 0;    // values per price record (7 in xmaster, where it is not stored)
    QString simbolo;            // the ticker
    QString nome;
    QString periodo;            // "D" for daily data
    QString primaData;          // date digits, see Metastock::ConvertiDataMetastock
    QString ultimaData;
};
