/*
 * Converts between four MBF bytes and an IEEE single. The sign moves between bit 7 of byte 2 and
 * bit 31, and the exponent shifts by 2. The mantissa bits keep their place.
 */
#include "dataimport/FloatMBF.h"
#include <cstring>

float FloatMBF::InIEEE(const uint8_t b[4])
{
    const uint32_t esponente = b[3];
    if (esponente <= 2) // 0, or below the smallest normal single
        return 0.0f;
    const uint32_t segno = b[2] & 0x80u;
    // Bytes 00 00 00 81 give exponent 127 and bits 0x3F800000, which is 1.0f.
    const uint32_t bits = (segno << 24) | ((esponente - 2) << 23) | (static_cast<uint32_t>(b[2] & 0x7fu) << 16) |
                          (static_cast<uint32_t>(b[1]) << 8) | b[0];
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

void FloatMBF::DaIEEE(float valore, uint8_t b[4])
{
    uint32_t bits;
    std::memcpy(&bits, &valore, 4);
    const uint32_t esponente = (bits >> 23) & 0xffu;
    if (esponente == 0) { // zero and subnormals
        std::memset(b, 0, 4);
        return;
    }
    uint32_t mbfEsponente = esponente + 2;
    uint32_t mantissa = bits & 0x7fffffu;
    // IEEE exponents 254 and 255 (the largest finite values, infinities and NaN) have no MBF
    // exponent. They become the largest MBF magnitude, keeping their sign.
    if (mbfEsponente > 255) {
        mbfEsponente = 255;
        mantissa = 0x7fffffu;
    }
    b[0] = static_cast<uint8_t>(mantissa);
    b[1] = static_cast<uint8_t>(mantissa >> 8);
    b[2] = static_cast<uint8_t>(((mantissa >> 16) & 0x7fu) | ((bits >> 24) & 0x80u));
    b[3] = static_cast<uint8_t>(mbfEsponente);
}
