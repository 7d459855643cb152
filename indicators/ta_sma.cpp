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
// `prima`), or m; the sums before it go to out divided by g.
int verificaSemplice(float prima, const float *s, const float *vecchi, const float *nuovi, int m, float g, float *out)
{
    float p = prima;
    for (int j = 0; j < m; p = s[j++]) {
        if (!uguali(s[j], piana(p, vecchi[j], nuovi[j])))
            return j;
        out[j] = s[j] / g;
    }
    return m;
}

using Verifica = int (*)(float, const float *, const float *, const float *, int, float, float *);

#if defined(__x86_64__) && defined(__GNUC__)
// The same, L steps side by side: each lane forms its plain step exactly
// as piana does, and divides in the same pass.
template <int L>
__attribute__((always_inline)) inline int verificaAffiancata(float prima, const float *s, const float *vecchi,
                                                             const float *nuovi, int m, float g, float *out)
{
    using D = typename Vettori<L>::Doppi;
    using F = typename Vettori<L>::Singoli;
    if (m == 0 || !uguali(s[0], piana(prima, vecchi[0], nuovi[0])))
        return 0;
    out[0] = s[0] / g;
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
        D pd, vd, nd;
        ta_doppi(p, pd);
        ta_doppi(v, vd);
        ta_doppi(n, nd);
        const F y = __builtin_convertvector(pd - vd + nd, F);
        diversi |= (x != y) & ((x == x) | (y == y));
        const F q = x / g;
        __builtin_memcpy(out + j, &q, sizeof q);
    }
    bool qualcuno = false;
    for (int t = 0; t < L; ++t)
        qualcuno |= diversi[t] != 0;
    if (qualcuno)
        return 1 + verificaSemplice(s[0], s + 1, vecchi + 1, nuovi + 1, m - 1, g, out + 1);
    return j + verificaSemplice(s[j - 1], s + j, vecchi + j, nuovi + j, m - j, g, out + j);
}

__attribute__((target("avx2"))) int verificaAvx2(float prima, const float *s, const float *vecchi, const float *nuovi,
                                                 int m, float g, float *out)
{
    return verificaAffiancata<4>(prima, s, vecchi, nuovi, m, g, out);
}
__attribute__((target("avx512f,avx512vl,avx512dq,avx512bw"))) int
verificaAvx512(float prima, const float *s, const float *vecchi, const float *nuovi, int m, float g, float *out)
{
    return verificaAffiancata<8>(prima, s, vecchi, nuovi, m, g, out);
}
#endif

Verifica scegli()
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (ta_avx512_completo())
        return verificaAvx512;
    if (__builtin_cpu_supports("avx2"))
        return verificaAvx2;
#endif
    return verificaSemplice;
}
const Verifica verifica = scegli();

// The averages of a block. The carried chain is one single add an item
// (ta_passo_somma's quick step), its sums kept aside; the plain steps are
// then checked apart from the chain, and from the first that differs the
// block goes on with the plain steps, so the sums are always those of
// ta_passo_somma. Returns the last sum.
float medie(float s, const float *vecchi, const float *nuovi, int m, float g, float *out)
{
    float somme[Blocco];
    float t = s;
    for (int j = 0; j < m; ++j) {
        t += nuovi[j] - vecchi[j];
        somme[j] = t;
    }
    int j = verifica(s, somme, vecchi, nuovi, m, g, out);
    if (j == m)
        return t;
    t = j > 0 ? somme[j - 1] : s;
    for (; j < m; ++j) {
        t = ta_passo_somma(t, vecchi[j], nuovi[j]);
        out[j] = t / g;
    }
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
    // The divisions of a block come with the check of its sums, off the
    // carried chain.
    const int count = n - period + 1;
    for (int k0 = 1; k0 < count; k0 += Blocco) {
        const int m = std::min(Blocco, count - k0);
        s = medie(s, in + k0 - 1, in + period + k0 - 1, m, g, out + k0);
    }
    return count;
}
