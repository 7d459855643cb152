#include "indicators/ta_bbands.h"
#include "indicators/ta_corsie.h"
#include "indicators/ta_sma.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// GCC 12's 512-bit intrinsics start their results from an undefined vector,
// which -Wmaybe-uninitialized takes for a read of one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#elif defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {
// One item: the squared deviations around m summed in double in the plain
// order, and the bands two population deviations away, stored as single.
inline void banda(const double *w, int period, double m, float &upper, float &lower)
{
    double s = 0.0;
    for (int j = 0; j < period; ++j) {
        const double d = w[j] - m;
        s += d * d;
    }
    const double larghezza = 2.0 * std::sqrt(s / period);
    upper = static_cast<float>(m + larghezza);
    lower = static_cast<float>(m - larghezza);
}

// x[k .. k + period - 1] is item k's window.
void bandeSemplici(const double *x, const float *middle, int count, int period, float *upper, float *lower)
{
    for (int k = 0; k < count; ++k)
        banda(x + k, period, middle[k], upper[k], lower[k]);
}

using Bande = void (*)(const float *, const float *, int, int, float *, float *);

// The inputs go to double once, a block at a time, so that the window sums
// read them without converting and the buffer stays in cache.
template <typename Calcolo>
void aBlocchi(const float *in, const float *middle, int count, int period, float *upper, float *lower, Calcolo calcola)
{
    constexpr int Blocco = 4096;
    std::vector<double> x(static_cast<size_t>(std::min(Blocco, count) + period - 1));
    for (int k0 = 0; k0 < count; k0 += Blocco) {
        const int nk = std::min(Blocco, count - k0);
        std::copy(in + k0, in + k0 + nk + period - 1, x.begin());
        calcola(x.data(), middle + k0, nk, period, upper + k0, lower + k0);
    }
}

void bandePiane(const float *in, const float *middle, int count, int period, float *upper, float *lower)
{
    aBlocchi(in, middle, count, period, upper, lower, bandeSemplici);
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same sums for L items side by side, one item a lane: each lane adds
// in the plain order, so the results are those of banda to the last bit.
// Four groups of lanes in flight cover the latency of the carried adds.
template <int L>
__attribute__((always_inline)) inline void bandeAffiancate(const double *x, const float *middle, int count,
                                                           int period, float *upper, float *lower)
{
    using D = typename Vettori<L>::Doppi;
    using F = typename Vettori<L>::Singoli;
    constexpr int Gruppi = 4;
    const D g = D{} + static_cast<double>(period);
    int k = 0;
    for (; k + Gruppi * L <= count; k += Gruppi * L) {
        D m[Gruppi], s[Gruppi];
        for (int t = 0; t < Gruppi; ++t) {
            F f;
            __builtin_memcpy(&f, middle + k + t * L, sizeof f);
            m[t] = __builtin_convertvector(f, D);
            s[t] = D{};
        }
        for (int j = 0; j < period; ++j)
            for (int t = 0; t < Gruppi; ++t) {
                D w;
                __builtin_memcpy(&w, x + k + t * L + j, sizeof w);
                const D d = w - m[t];
                s[t] += d * d;
            }
        for (int t = 0; t < Gruppi; ++t) {
            D r = s[t] / g;
            for (int l = 0; l < L; ++l)
                r[l] = __builtin_sqrt(r[l]);
            const D larghezza = 2.0 * r;
            const F su = __builtin_convertvector(m[t] + larghezza, F);
            const F giu = __builtin_convertvector(m[t] - larghezza, F);
            __builtin_memcpy(upper + k + t * L, &su, sizeof su);
            __builtin_memcpy(lower + k + t * L, &giu, sizeof giu);
        }
    }
    bandeSemplici(x + k, middle + k, count - k, period, upper + k, lower + k);
}

__attribute__((target("avx2"))) void bandeAvx2(const float *in, const float *middle, int count, int period,
                                               float *upper, float *lower)
{
    aBlocchi(in, middle, count, period, upper, lower, [](const double *x, const float *m, int n, int p, float *u, float *l) {
        bandeAffiancate<4>(x, m, n, p, u, l);
    });
}

#define TA_AVX512 __attribute__((target("avx512f,avx512vl,avx512dq,avx512bw"), always_inline)) inline

// Longer periods take the plain path: the estimate's bound holds up to here.
constexpr int PeriodoStimato = 1024;

// Lanes whose double lies more than 2^14 of its steps from any rounding
// boundary of a single: there the 29 bits it has beyond a single read one
// half. (The bits less the near side of that span, unsigned, pass beyond its
// width only outside it.)
TA_AVX512 __mmask8 lontaneDalConfine(__m512d v)
{
    constexpr int64_t Meta = int64_t{1} << 28, Lontano = int64_t{1} << 14;
    const __m512i oltre = _mm512_and_si512(_mm512_castpd_si512(v), _mm512_set1_epi64((int64_t{1} << 29) - 1));
    return _mm512_cmp_epu64_mask(_mm512_sub_epi64(oltre, _mm512_set1_epi64(Meta - Lontano)),
                                 _mm512_set1_epi64(2 * Lontano), _MM_CMPINT_GT);
}

// The division and the square root wait on one slow unit. The width is
// first estimated with multiplies, from a guess of the reciprocal root, and
// used when no rounding boundary of a single lies within the estimate's
// bound of either band: then the plain path's double rounds to the same
// single. Otherwise (a value near a boundary, an average not positive or a
// width over half of it, which leaves the lower band small beside the bound)
// the caller takes the plain path. Returns whether the bands were written.
//
// The bound: s within period * 2^-53 of the plain order's sum (periods up
// to 1024), the estimate within a few 2^-53 of the root, the quotient and
// the sums a double's step each: all within (width + average) * 2^-41, which
// is below 2^14 of each band's own double steps.
TA_AVX512 bool bandeStimate(__m512d s, __m512d m, double inverso, float *upper, float *lower)
{
    // A zero sum, raised to 2^-1000, gives a width far below any average's
    // step, as zero does.
    const __m512d x = _mm512_max_pd(_mm512_mul_pd(s, _mm512_set1_pd(inverso)), _mm512_set1_pd(0x1p-1000));
    // The root g and half its reciprocal h from a guess within 2^-14: each
    // step squares the error (times 1.5), within 2^-54 after two.
    const __m512d y = _mm512_rsqrt14_pd(x);
    __m512d g = _mm512_mul_pd(x, y), h = _mm512_mul_pd(_mm512_set1_pd(0.5), y);
    __m512d r = _mm512_fnmadd_pd(g, h, _mm512_set1_pd(0.5));
    g = _mm512_fmadd_pd(g, r, g);
    h = _mm512_fmadd_pd(h, r, h);
    r = _mm512_fnmadd_pd(g, h, _mm512_set1_pd(0.5));
    g = _mm512_fmadd_pd(g, r, g);
    const __m512d larghezza = _mm512_add_pd(g, g);
    const __m512d su = _mm512_add_pd(m, larghezza), giu = _mm512_sub_pd(m, larghezza);
    const __mmask8 misura = _mm512_cmp_pd_mask(larghezza, _mm512_mul_pd(m, _mm512_set1_pd(0.5)), _CMP_LE_OQ);
    if ((misura & lontaneDalConfine(su) & lontaneDalConfine(giu)) != 0xFF)
        return false;
    _mm256_storeu_ps(upper, _mm512_cvtpd_ps(su));
    _mm256_storeu_ps(lower, _mm512_cvtpd_ps(giu));
    return true;
}

// Running sums without the plain order's roundings. Singles are whole
// multiples of their step, so inside a stretch whose values lie close
// together, each value less a centre, its square and every window sum of
// them are whole multiples of the finest step among them, below 2^53 of it:
// doubles hold them all exactly, a window's sums follow from the last one's,
// and the squared deviations around an average that is on that grid and as
// close come out exact, within period * 2^-53 of the plain order's.
struct Griglia {
    float centro = 0;
    double scarto = 0; // the farthest a value or an average may lie from the centre
    double minimo = 0; // the least an average may be to lie on the grid
    bool esatta = false;
};

TA_AVX512 Griglia griglia(const float *x, int nx, int period)
{
    const __m512 inf = _mm512_set1_ps(__builtin_inff());
    __m512 mn = inf, mx = _mm512_sub_ps(_mm512_setzero_ps(), inf), piccolo = inf, somma = _mm512_setzero_ps();
    int j = 0;
    for (; j + 16 <= nx; j += 16) {
        const __m512 v = _mm512_loadu_ps(x + j);
        mn = _mm512_min_ps(mn, v);
        mx = _mm512_max_ps(mx, v);
        piccolo = _mm512_min_ps(piccolo, _mm512_abs_ps(v));
        somma = _mm512_add_ps(somma, v);
    }
    alignas(64) float corsie[4][16];
    _mm512_store_ps(corsie[0], mn);
    _mm512_store_ps(corsie[1], mx);
    _mm512_store_ps(corsie[2], piccolo);
    _mm512_store_ps(corsie[3], somma);
    float lo = corsie[0][0], hi = corsie[1][0], p = corsie[2][0], z = 0;
    for (int l = 0; l < 16; ++l) {
        lo = std::min(lo, corsie[0][l]);
        hi = std::max(hi, corsie[1][l]);
        p = std::min(p, corsie[2][l]);
        z += corsie[3][l];
    }
    for (; j < nx; ++j) {
        lo = std::min(lo, x[j]);
        hi = std::max(hi, x[j]);
        p = std::min(p, std::abs(x[j]));
        z += x[j];
    }
    Griglia r;
    // A zero, a value that is not finite, a sum that overflows and values
    // so small that the bands may fall among the subnormal singles take the
    // plain path.
    if (!(std::abs(z) < __builtin_inff()) || !(p >= 0x1p-100f))
        return r;
    r.centro = static_cast<float>(0.5 * (static_cast<double>(lo) + hi));
    const int esponente = std::ilogb(p);
    const double passo = std::ldexp(1.0, esponente - 23);
    // 4 * period * passi^2 within 2^52, one step left for rounding.
    const double passi = std::floor(std::sqrt(0x1p50 / period)) - 1;
    r.scarto = passi * passo;
    r.minimo = std::ldexp(1.0, esponente);
    // A centre finer than the grid (values of both signs) is not taken.
    r.esatta = std::abs(r.centro) >= r.minimo &&
               std::max(static_cast<double>(hi) - r.centro, r.centro - static_cast<double>(lo)) <= r.scarto;
    return r;
}

// A group of 8 items the plain way, its windows made double in x.
TA_AVX512 void gruppoPiano(const float *in, int k, const float *middle, int n, int period, double *x, float *upper,
                           float *lower)
{
    std::copy(in + k, in + k + n + period - 1, x);
    bandeSemplici(x, middle + k, n, period, upper + k, lower + k);
}

// Items k0 .. k0 + count - 1 of a close stretch, read straight from the
// singles; x is room for a group's windows in double.
TA_AVX512 void bandeCorrenti(const float *in, int k0, const float *middle, int count, int period, const Griglia &q,
                             double *x, float *upper, float *lower)
{
    const double c = q.centro;
    // The sums of the window before the first: from the item before it,
    // or, at the start, without one.
    double t1 = 0, t2 = 0;
    for (int j = k0 > 0 ? k0 - 1 : 0; j < k0 + period - 1; ++j) {
        const double a = in[j] - c;
        t1 += a;
        t2 += a * a;
    }
    __m512d r1 = _mm512_set1_pd(t1), r2 = _mm512_set1_pd(t2);
    const __m512d zero = _mm512_setzero_pd(), centro = _mm512_set1_pd(c), g = _mm512_set1_pd(period);
    const __m512d scarto = _mm512_set1_pd(q.scarto), minimo = _mm512_set1_pd(q.minimo);
    const double inverso = 1.0 / period;
    const __m512i uno = _mm512_set_epi64(6, 5, 4, 3, 2, 1, 0, 8), due = _mm512_set_epi64(5, 4, 3, 2, 1, 0, 8, 8),
                  quattro = _mm512_set_epi64(3, 2, 1, 0, 8, 8, 8, 8), ultimo = _mm512_set1_epi64(7);
    const int fine = k0 + count;
    int k = k0;
    for (; k + 8 <= fine; k += 8) {
        const __m512d nuovo = _mm512_sub_pd(_mm512_cvtps_pd(_mm256_loadu_ps(in + k + period - 1)), centro);
        // The item leaving each window; at the start there is none.
        const __m256 v = k > 0 ? _mm256_loadu_ps(in + k - 1)
                               : _mm256_mask_mov_ps(_mm256_permutexvar_ps(_mm256_set_epi32(6, 5, 4, 3, 2, 1, 0, 0),
                                                                          _mm256_loadu_ps(in)),
                                                    1, _mm256_set1_ps(q.centro));
        const __m512d vecchio = _mm512_sub_pd(_mm512_cvtps_pd(v), centro);
        // Each window's change from the last, added up along the lanes.
        __m512d e1 = _mm512_sub_pd(nuovo, vecchio);
        __m512d e2 = _mm512_fmsub_pd(nuovo, nuovo, _mm512_mul_pd(vecchio, vecchio));
        e1 = _mm512_add_pd(e1, _mm512_permutex2var_pd(e1, uno, zero));
        e2 = _mm512_add_pd(e2, _mm512_permutex2var_pd(e2, uno, zero));
        e1 = _mm512_add_pd(e1, _mm512_permutex2var_pd(e1, due, zero));
        e2 = _mm512_add_pd(e2, _mm512_permutex2var_pd(e2, due, zero));
        e1 = _mm512_add_pd(e1, _mm512_permutex2var_pd(e1, quattro, zero));
        e2 = _mm512_add_pd(e2, _mm512_permutex2var_pd(e2, quattro, zero));
        const __m512d s1 = _mm512_add_pd(r1, e1), s2 = _mm512_add_pd(r2, e2);
        r1 = _mm512_add_pd(r1, _mm512_permutexvar_pd(ultimo, e1));
        r2 = _mm512_add_pd(r2, _mm512_permutexvar_pd(ultimo, e2));
        const __m512d m = _mm512_cvtps_pd(_mm256_loadu_ps(middle + k));
        const __m512d d = _mm512_sub_pd(m, centro);
        // The squared deviations around m: the sum of squares less 2 d
        // times the sum, plus period times d squared.
        const __m512d s = _mm512_fmadd_pd(_mm512_mul_pd(g, d), d,
                                          _mm512_fnmadd_pd(_mm512_add_pd(d, d), s1, s2));
        const __mmask8 vicine = _mm512_cmp_pd_mask(_mm512_abs_pd(d), scarto, _CMP_LE_OQ) &
                                _mm512_cmp_pd_mask(m, minimo, _CMP_GE_OQ);
        if (vicine != 0xFF || !bandeStimate(s, m, inverso, upper + k, lower + k))
            gruppoPiano(in, k, middle, 8, period, x, upper, lower);
    }
    if (k < fine)
        gruppoPiano(in, k, middle, fine - k, period, x, upper, lower);
}

__attribute__((target("avx512f,avx512vl,avx512dq,avx512bw"))) void bandeAvx512(const float *in, const float *middle,
                                                                               int count, int period, float *upper,
                                                                               float *lower)
{
    constexpr int Tratto = 256;
    std::vector<double> x(static_cast<size_t>(std::min(Tratto, count) + period - 1));
    for (int k = 0; k < count; k += Tratto) {
        const int nk = std::min(Tratto, count - k);
        const int primo = k > 0 ? k - 1 : 0;
        const Griglia q = period <= PeriodoStimato ? griglia(in + primo, k + nk + period - 1 - primo, period) : Griglia{};
        if (q.esatta) {
            bandeCorrenti(in, k, middle, nk, period, q, x.data(), upper, lower);
        } else {
            std::copy(in + k, in + k + nk + period - 1, x.begin());
            bandeAffiancate<8>(x.data(), middle + k, nk, period, upper + k, lower + k);
        }
    }
}
#endif

Bande scegli()
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (ta_avx512_completo())
        return bandeAvx512;
    if (__builtin_cpu_supports("avx2"))
        return bandeAvx2;
#endif
    return bandePiane;
}
const Bande calcolaBande = scegli();
} // namespace

int ta_bbands_lookback(int period) { return period - 1; }

int ta_bbands(const float *in, int n, int period, float *middle, float *upper, float *lower)
{
    const int count = ta_sma(in, n, period, middle);
    if (count > 0)
        calcolaBande(in, middle, count, period, upper, lower);
    return count;
}
