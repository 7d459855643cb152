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

// Singles to doubles, lane for lane. GCC 12 turns an eight-lane
// __builtin_convertvector into two four-lane ones joined by shuffles, which
// crowd the one shuffle port 512-bit code leaves; by way of sixteen lanes,
// half of them unused, it takes one instruction.
__attribute__((always_inline)) inline void ta_doppi(const Vettori<4>::Singoli &f, Vettori<4>::Doppi &d)
{
    d = __builtin_convertvector(f, Vettori<4>::Doppi);
}
__attribute__((always_inline)) inline void ta_doppi(const Vettori<8>::Singoli &f, Vettori<8>::Doppi &d)
{
    typedef float Singoli16 __attribute__((vector_size(64)));
    typedef double Doppi16 __attribute__((vector_size(128)));
    const Singoli16 g = __builtin_shufflevector(f, f, 0, 1, 2, 3, 4, 5, 6, 7, -1, -1, -1, -1, -1, -1, -1, -1);
    const Doppi16 e = __builtin_convertvector(g, Doppi16);
    d = __builtin_shufflevector(e, e, 0, 1, 2, 3, 4, 5, 6, 7);
}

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
