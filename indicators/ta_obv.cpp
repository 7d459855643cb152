#include "indicators/ta_obv.h"
#include "indicators/ta_vettori.h"
#include <algorithm>
#include <bit>
#include <cstdint>

namespace {
constexpr int Blocco = 512;
constexpr int Pezzo = 128;

// The signed steps of a block (volume / 1000, less on a close that does not
// rise), in a loop the compiler vectorises: no branch, since rises and
// falls come at random. The fused form divides by the reciprocal mended
// with its exact remainder, which gives the division's own result for
// every 32-bit volume (checked over all of them) at a fraction of the cost.
template <bool Fused>
inline void passi(const float *close, const int32_t *volume, int m, double *out)
{
    for (int j = 0; j < m; ++j) {
        const double x = volume[j];
        double v;
        if constexpr (Fused) {
            const double q = x * (1.0 / 1000.0);
            v = __builtin_fma(__builtin_fma(-q, 1000.0, x), 1.0 / 1000.0, q);
        } else {
            v = x / 1000.0;
        }
        out[j] = close[j] > close[j - 1] ? v : -v;
    }
}

using Passi = void (*)(const float *, const int32_t *, int, double *);

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2,fma"))) void passiFused(const float *c, const int32_t *v, int m, double *out)
{
    passi<true>(c, v, m, out);
}
TA_AVX512_LARGO(",fma") void
passiFused512(const float *c, const int32_t *v, int m, double *out)
{
    passi<true>(c, v, m, out);
}
#endif

Passi scegli()
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (ta_avx512_completo())
        return passiFused512;
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        return passiFused;
#endif
    return passi<false>;
}
const Passi calcolaPassi = scegli();

// 1.5 * 2^52 single steps of the binade of v (0 for 0). A total kept with
// this constant added is a double whose own step is the single's step, so
// one double add rounds it to single as the conversion does, halves to even.
double costante(double v)
{
    return std::bit_cast<double>(std::bit_cast<uint64_t>(v) & 0x7FF0000000000000ull) * 0x1.8p29;
}

// The plain totals of a block from the stored total t: each day the sum is
// formed in double and stored as single, and the stored value is carried
// on. The carried chain is the total plus the constant of its binade
// instead: one add a day. That add rounds once where the plain form rounds
// twice, and the constant only fits while the total keeps its binade, so
// each day also forms the plain value and starts the chain again from it
// whenever the two differ.
float piane(float t, const double *passo, int m, float *out)
{
    double totale = t, c = costante(t), portato = totale + c;
    for (int j = 0; j < m; ++j) {
        const float s = static_cast<float>(totale + passo[j]);
        out[j] = s;
        portato += passo[j];
        totale = portato - c;
        if (__builtin_expect(totale != static_cast<double>(s), 0)) {
            totale = s;
            c = costante(s);
            portato = totale + c;
        }
    }
    return m > 0 ? out[m - 1] : t;
}

// The first day whose total is not the plain sum of the day before and its
// step (t before the first), or m. All days are checked, L side by side,
// before the lanes are looked at: a difference is rare.
template <int L>
__attribute__((always_inline)) inline int primoDiverso(float t, const double *passo, int m, const float *out)
{
    if (m == 0 || out[0] != static_cast<float>(static_cast<double>(t) + passo[0]))
        return 0;
    int j = 1;
#ifdef TA_VETTORI_X86
    if constexpr (L > 1) {
        using D = typename Vettori<L>::Doppi;
        using F = typename Vettori<L>::Singoli;
        using Maschera = decltype(F{} != F{});
        Maschera diversi{};
        for (; j + L <= m; j += L) {
            F prima, x;
            D p;
            __builtin_memcpy(&prima, out + j - 1, sizeof prima);
            __builtin_memcpy(&x, out + j, sizeof x);
            __builtin_memcpy(&p, passo + j, sizeof p);
            D d;
            ta_doppi(prima, d);
            diversi |= x != __builtin_convertvector(d + p, F);
        }
        bool qualcuno = false;
        for (int l = 0; l < L; ++l)
            qualcuno |= diversi[l] != 0;
        if (qualcuno)
            j = 1;
    }
#endif
    for (; j < m; ++j)
        if (out[j] != static_cast<float>(static_cast<double>(out[j - 1]) + passo[j]))
            return j;
    return m;
}

// Faster still while the total keeps its binade: counted in steps of the
// single at the binade of t, the total is a whole number and each day adds
// its step rounded to a whole number of them, so the totals are running
// sums of integers, a chain of integer adds. The results are then checked
// against the plain form side by side; the number of days that hold is
// returned (m when all do). Always inlined: compiled on its own, without the
// caller's vector extensions, its wide vectors would be split into SSE.
template <int L>
__attribute__((always_inline)) inline int intere(float t, const double *passo, int m, float *out)
{
    constexpr double M = 0x1.8p52; // adding it rounds a double below 2^51 to a whole number
    const uint64_t bm = std::bit_cast<uint64_t>(M);
    const double unita = std::bit_cast<double>(std::bit_cast<uint64_t>(static_cast<double>(t)) &
                                               0x7FF0000000000000ull) * 0x1p-23;
    const double inversa = 1.0 / unita;
    uint64_t totale = std::bit_cast<uint64_t>(static_cast<double>(t) * inversa + M) - bm;
    int j = 0;
#ifdef TA_VETTORI_X86
    if constexpr (L > 1) {
        // L days a step: their running sum within the lanes by shifts, plus
        // the total carried from the step before.
        using D = typename Vettori<L>::Doppi;
        using F = typename Vettori<L>::Singoli;
        using I = typename Vettori<L>::Interi;
        const I zero{};
        I portato = zero + totale;
        for (; j + L <= m; j += L) {
            D p;
            __builtin_memcpy(&p, passo + j, sizeof p);
            I x = reinterpret_cast<I>(p * inversa + M) - bm;
            if constexpr (L == 4) {
                x += __builtin_shufflevector(x, zero, 4, 0, 1, 2);
                x += __builtin_shufflevector(x, zero, 4, 4, 0, 1);
            } else {
                x += __builtin_shufflevector(x, zero, 8, 0, 1, 2, 3, 4, 5, 6);
                x += __builtin_shufflevector(x, zero, 8, 8, 0, 1, 2, 3, 4, 5);
                x += __builtin_shufflevector(x, zero, 8, 8, 8, 8, 0, 1, 2, 3);
            }
            x += portato;
            if constexpr (L == 4)
                portato = __builtin_shufflevector(x, x, 3, 3, 3, 3);
            else
                portato = __builtin_shufflevector(x, x, 7, 7, 7, 7, 7, 7, 7, 7);
            const F s = __builtin_convertvector((reinterpret_cast<D>(x + bm) - M) * unita, F);
            __builtin_memcpy(out + j, &s, sizeof s);
        }
        totale = portato[0];
    }
#endif
    for (; j < m; ++j) {
        totale += std::bit_cast<uint64_t>(passo[j] * inversa + M) - bm;
        out[j] = static_cast<float>((std::bit_cast<double>(totale + bm) - M) * unita);
    }
    return primoDiverso<L>(t, passo, m, out);
}

using Intere = int (*)(float, const double *, int, float *);

int intereSemplici(float t, const double *passo, int m, float *out)
{
    return intere<1>(t, passo, m, out);
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) int intereAvx2(float t, const double *passo, int m, float *out)
{
    return intere<4>(t, passo, m, out);
}
__attribute__((target("avx512f,avx512vl,avx512dq,avx512bw"))) int
intereAvx512(float t, const double *passo, int m, float *out)
{
    return intere<8>(t, passo, m, out);
}
#endif

Intere scegliIntere()
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (ta_avx512_completo())
        return intereAvx512;
    if (__builtin_cpu_supports("avx2"))
        return intereAvx2;
#endif
    return intereSemplici;
}
const Intere calcolaIntere = scegliIntere();
} // namespace

int ta_obv_lookback() { return 0; }

int ta_obv(const float *close, const int32_t *volume, int n, float *out)
{
    if (n < 1)
        return 0;
    out[0] = 0.0f;
    double passo[Blocco];
    float t = 0.0f;
    for (int i0 = 1; i0 < n; i0 += Blocco) {
        const int m = std::min(Blocco, n - i0);
        calcolaPassi(close + i0, volume + i0, m, passo);
        // A total of 0 has no binade to count in. Where the check fails
        // (a new binade, a tie) the day is formed plainly and the count
        // starts again from it, a few times a block at most. The days are
        // counted a piece at a time, so that a failure wastes one piece.
        int k = 0;
        for (int falliti = 0; falliti < 4 && k < m && t != 0.0f;) {
            const int pezzo = std::min(Pezzo, m - k);
            const int buoni = calcolaIntere(t, passo + k, pezzo, out + i0 + k);
            if (buoni < pezzo) {
                const float prima = buoni > 0 ? out[i0 + k + buoni - 1] : t;
                k += buoni;
                out[i0 + k] = static_cast<float>(static_cast<double>(prima) + passo[k]);
                ++falliti;
            } else {
                k += buoni - 1;
            }
            t = out[i0 + k++];
        }
        t = piane(t, passo + k, m - k, out + i0 + k);
    }
    return n;
}
