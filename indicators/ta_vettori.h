#pragma once
// Vector types of L doubles and of L singles for loops that keep one item a
// lane, in the builds that dispatch on the processor's vector width, and the
// check for the widest.
#if defined(__x86_64__) && defined(__GNUC__)
#define TA_VETTORI_X86 1
#include <cstdint>
template <int L>
struct Vettori;
template <>
struct Vettori<4> {
    typedef double Doppi __attribute__((vector_size(32)));
    typedef float Singoli __attribute__((vector_size(16)));
    typedef uint64_t Interi __attribute__((vector_size(32)));
};
template <>
struct Vettori<8> {
    typedef double Doppi __attribute__((vector_size(64)));
    typedef float Singoli __attribute__((vector_size(32)));
    typedef uint64_t Interi __attribute__((vector_size(64)));
};

// The processor has the 512-bit extensions the eight-lane kernels are built for.
inline bool ta_avx512_completo()
{
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
           __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw");
}
#endif
