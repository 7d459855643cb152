#pragma once
// The step of an exponential average, and eight lanes of singles and of
// doubles for recurrences that run eight stretches of one input side by
// side; a block of eight steps of the eight lanes is read as eight rows, one
// a lane, and turned into eight columns, one a step (and back for the
// outputs).

// x * a + e * b formed in double, stored as single: both products of singles
// are exact in double, so any order rounds the same sum once.
inline float ta_passo(float e, float x, float a, float b)
{
    return static_cast<float>(static_cast<double>(x) * a + static_cast<double>(e) * b);
}

#if defined(__x86_64__) && defined(__GNUC__)
#include "indicators/ta_vettori.h"
#define TA_CORSIE_X86 1
using TaSingoli8 = Vettori<8>::Singoli;
using TaDoppi8 = Vettori<8>::Doppi;

__attribute__((always_inline)) inline void ta_trasponi8(TaSingoli8 r[8])
{
    TaSingoli8 t[8], u[8];
    for (int i = 0; i < 8; i += 2) {
        t[i] = __builtin_shufflevector(r[i], r[i + 1], 0, 8, 1, 9, 4, 12, 5, 13);
        t[i + 1] = __builtin_shufflevector(r[i], r[i + 1], 2, 10, 3, 11, 6, 14, 7, 15);
    }
    for (int i = 0; i < 8; i += 4)
        for (int j = 0; j < 2; ++j) {
            u[i + 2 * j] = __builtin_shufflevector(t[i + j], t[i + j + 2], 0, 1, 8, 9, 4, 5, 12, 13);
            u[i + 2 * j + 1] = __builtin_shufflevector(t[i + j], t[i + j + 2], 2, 3, 10, 11, 6, 7, 14, 15);
        }
    for (int i = 0; i < 4; ++i) {
        r[i] = __builtin_shufflevector(u[i], u[i + 4], 0, 1, 2, 3, 8, 9, 10, 11);
        r[i + 4] = __builtin_shufflevector(u[i], u[i + 4], 4, 5, 6, 7, 12, 13, 14, 15);
    }
}

// ta_passo for each lane.
__attribute__((always_inline)) inline void ta_passo8(TaSingoli8 &e, const TaDoppi8 &x, float a, float b)
{
    TaDoppi8 d;
    ta_doppi(e, d);
    e = __builtin_convertvector(x * static_cast<double>(a) + d * static_cast<double>(b), TaSingoli8);
}
#endif
