#pragma once
// Recurrences that carry a value formed in double and stored as single
// (x = f(prev) in double, prev = float(x)) spend most of each step on the
// two conversions, which sit on the carried chain. The chain can carry a
// guess instead, rounded to single in double by cheaper steps. Each step
// also forms the true single off the chain, stores it, and carries it
// whenever the guess differs, so the results are always those of the plain
// recurrence: a guess only has to be right nearly always.
#if defined(__x86_64__) && defined(__GNUC__)
#define TA_SINGOLA_X86 1
#include <immintrin.h>

// Half a single's step at the binade of v, with the sign of v (0 for 0):
// added before ta_tronca_singola, it makes the cut round to nearest while
// the value keeps its binade and sign. Ties go away from zero.
inline double ta_mezzo_passo(double v)
{
    const __m128d m = _mm_castsi128_pd(_mm_set1_epi64x(static_cast<long long>(0xFFF0000000000000ull)));
    return _mm_cvtsd_f64(_mm_and_pd(_mm_set_sd(v), m)) * 0x1p-24;
}

// x with the bits below a single's mantissa dropped.
inline __m128d ta_tronca_singola(__m128d x)
{
    return _mm_and_pd(x, _mm_castsi128_pd(_mm_set1_epi64x(~static_cast<long long>(0x1FFFFFFF))));
}

// x rounded to single but kept in double, halves to even, from its own
// binade: integer steps on its bits. For values that change binade often,
// where a fixed half step would miss; only the single range is unknown.
inline __m128d ta_verso_singola(__m128d x)
{
    const __m128i b = _mm_castpd_si128(x);
    const __m128i pari = _mm_and_si128(_mm_srli_epi64(b, 29), _mm_set1_epi64x(1));
    const __m128i c = _mm_add_epi64(_mm_add_epi64(b, _mm_set1_epi64x(0x0FFFFFFF)), pari);
    return _mm_castsi128_pd(_mm_and_si128(c, _mm_set1_epi64x(~static_cast<long long>(0x1FFFFFFF))));
}

inline float ta_singola(__m128d x) { return _mm_cvtss_f32(_mm_cvtsd_ss(_mm_setzero_ps(), x)); }

// Carries the guess when it is the stored single; otherwise the stored
// single, with half a step of its own binade for the next guesses.
inline void ta_porta_singola(__m128d guess, float s, __m128d &portato, double &mezzo)
{
    if (__builtin_expect(_mm_cvtsd_f64(guess) == static_cast<double>(s), 1)) {
        portato = guess;
    } else {
        portato = _mm_set_sd(static_cast<double>(s));
        mezzo = ta_mezzo_passo(s);
    }
}
#endif
