#include "indicators/ta_obv.h"
#include <algorithm>
#include <bit>
#include <cstdint>

namespace {
constexpr int Blocco = 512;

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
#endif

Passi scegli()
{
#if defined(__x86_64__) && defined(__GNUC__)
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
} // namespace

int ta_obv_lookback() { return 0; }

int ta_obv(const float *close, const int32_t *volume, int n, float *out)
{
    if (n < 1)
        return 0;
    out[0] = 0.0f;
    // Each day the sum is formed in double and stored as single, and the
    // stored value is carried on. The carried chain is the total plus the
    // constant of its binade instead: one add a day. That add rounds once
    // where the plain form rounds twice, and the constant only fits while
    // the total keeps its binade, so each day also forms the plain value
    // and starts the chain again from it whenever the two differ.
    double passo[Blocco];
    double c = 0.0, portato = 0.0, totale = 0.0; // totale = portato - c
    for (int i0 = 1; i0 < n; i0 += Blocco) {
        const int m = std::min(Blocco, n - i0);
        calcolaPassi(close + i0, volume + i0, m, passo);
        for (int j = 0; j < m; ++j) {
            const float s = static_cast<float>(totale + passo[j]);
            out[i0 + j] = s;
            portato += passo[j];
            totale = portato - c;
            if (__builtin_expect(totale != static_cast<double>(s), 0)) {
                totale = s;
                c = costante(s);
                portato = totale + c;
            }
        }
    }
    return n;
}
