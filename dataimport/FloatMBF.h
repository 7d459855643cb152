#pragma once
// Microsoft Binary Format single precision, as Metastock price files store
// their values: byte 3 the exponent (bias 129 against IEEE's 127 with the
// hidden bit counted), bit 7 of byte 2 the sign, the rest the mantissa.
#include <cstdint>

class FloatMBF {
public:
    // The IEEE 754 single of four MBF bytes in file order. A zero exponent is
    // 0; values below the smallest normal IEEE single give 0.
    static float InIEEE(const uint8_t byte[4]);
    // The inverse, for writing test folders; 0 and values too small or too
    // large for MBF give the nearest representable (0 or the largest).
    static void DaIEEE(float valore, uint8_t byte[4]);
};
