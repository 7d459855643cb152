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

// A kernel for the 512-bit extensions (and the further ones named in
// `altre`, each after a comma) that uses whole 512-bit vectors: GCC would
// otherwise keep to 256 bits, and clang names that choice with an attribute
// of its own (it drops a target string it does not know).
#ifdef __clang__
#define TA_AVX512_LARGO(altre) \
    __attribute__((target("avx512f,avx512vl,avx512dq,avx512bw" altre), min_vector_width(512)))
#else
#define TA_AVX512_LARGO(altre) __attribute__((target("avx512f,avx512vl,avx512dq,avx512bw" altre ",prefer-vector-width=512")))
#endif

// The processor has the 512-bit extensions the eight-lane kernels are built for.
inline bool ta_avx512_completo()
{
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
           __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw");
}
#endif
