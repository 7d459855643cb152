#include "indicators/ta_sma.h"
#include "indicators/ta_passo_somma.h"
#include "indicators/ta_vettori.h"
#include <algorithm>

namespace {
constexpr int Blocco = 256;

inline float piana(float somma, float vecchio, float nuovo)
{
    return static_cast<float>(static_cast<double>(somma) - vecchio + nuovo);
}

// Two NaNs count as the same value here: their bits do not matter to anyone.
inline bool uguali(float a, float b) { return a == b || (a != a && b != b); }

// The first j at which s[j] is not the plain step from s[j - 1] (s[-1] is
// `prima`), or m.
int primoErratoSemplice(float prima, const float *s, const float *vecchi, const float *nuovi, int m)
{
    float p = prima;
    for (int j = 0; j < m; p = s[j++])
        if (!uguali(s[j], piana(p, vecchi[j], nuovi[j])))
            return j;
    return m;
}

using PrimoErrato = int (*)(float, const float *, const float *, const float *, int);

#if defined(__x86_64__) && defined(__GNUC__)
// The same check, L steps side by side: each lane forms its plain step
// exactly as piana does.
template <int L>
__attribute__((always_inline)) inline int primoErratoAffiancato(float prima, const float *s, const float *vecchi,
                                                                const float *nuovi, int m)
{
    using D = typename Vettori<L>::Doppi;
    using F = typename Vettori<L>::Singoli;
    if (m == 0 || !uguali(s[0], piana(prima, vecchi[0], nuovi[0])))
        return 0;
    // The whole block is checked before its lanes are looked at: a
    // difference is rare, and then the plain check finds it.
    using M = decltype(F{} != F{});
    M diversi{};
    int j = 1;
    for (; j + L <= m; j += L) {
        F p, v, n, x;
        __builtin_memcpy(&p, s + j - 1, sizeof p);
        __builtin_memcpy(&v, vecchi + j, sizeof v);
        __builtin_memcpy(&n, nuovi + j, sizeof n);
        __builtin_memcpy(&x, s + j, sizeof x);
        const F y = __builtin_convertvector(
            __builtin_convertvector(p, D) - __builtin_convertvector(v, D) + __builtin_convertvector(n, D), F);
        diversi |= (x != y) & ((x == x) | (y == y));
    }
    bool qualcuno = false;
    for (int t = 0; t < L; ++t)
        qualcuno |= diversi[t] != 0;
    if (qualcuno)
        return 1 + primoErratoSemplice(s[0], s + 1, vecchi + 1, nuovi + 1, m - 1);
    return j + primoErratoSemplice(s[j - 1], s + j, vecchi + j, nuovi + j, m - j);
}

__attribute__((target("avx2"))) int primoErratoAvx2(float prima, const float *s, const float *vecchi,
                                                    const float *nuovi, int m)
{
    return primoErratoAffiancato<4>(prima, s, vecchi, nuovi, m);
}
__attribute__((target("avx512f,avx512vl,avx512dq,avx512bw"))) int
primoErratoAvx512(float prima, const float *s, const float *vecchi, const float *nuovi, int m)
{
    return primoErratoAffiancato<8>(prima, s, vecchi, nuovi, m);
}
#endif

PrimoErrato scegli()
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (ta_avx512_completo())
        return primoErratoAvx512;
    if (__builtin_cpu_supports("avx2"))
        return primoErratoAvx2;
#endif
    return primoErratoSemplice;
}
const PrimoErrato primoErrato = scegli();

// The running sums of a block. The carried chain is one single add an
// item (ta_passo_somma's quick step); the plain steps are then checked
// apart from the chain, and from the first that differs the block goes on
// with the plain steps, so the sums are always those of ta_passo_somma.
float somme(float s, const float *vecchi, const float *nuovi, int m, float *out)
{
    float t = s;
    for (int j = 0; j < m; ++j) {
        t += nuovi[j] - vecchi[j];
        out[j] = t;
    }
    int j = primoErrato(s, out, vecchi, nuovi, m);
    if (j == m)
        return t;
    t = j > 0 ? out[j - 1] : s;
    for (; j < m; ++j)
        out[j] = t = ta_passo_somma(t, vecchi[j], nuovi[j]);
    return t;
}
} // namespace

int ta_sma_lookback(int period) { return period - 1; }

int ta_sma(const float *in, int n, int period, float *out)
{
    if (period < 1 || period > n)
        return 0;
    // A single-precision running sum, never recomputed from the inputs: the
    // values must stay those the archive's users have always seen.
    float s = 0.0f;
    for (int i = 0; i < period; ++i)
        s += in[i];
    const float g = static_cast<float>(period);
    out[0] = s / g;
    // The divisions of a block come after its sums, in a loop the compiler
    // vectorises, off the carried chain.
    const int count = n - period + 1;
    for (int k0 = 1; k0 < count; k0 += Blocco) {
        const int m = std::min(Blocco, count - k0);
        float *o = out + k0;
        s = somme(s, in + k0 - 1, in + period + k0 - 1, m, o);
        for (int j = 0; j < m; ++j)
            o[j] /= g;
    }
    return count;
}
