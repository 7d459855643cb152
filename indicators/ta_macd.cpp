#include "indicators/ta_macd.h"
#include "indicators/ta_corsie.h"
#include <cstring>

namespace {
constexpr int Breve = 12, Lunga = 26, Segnale = 9;
// From this input on all three averages take the same step.
constexpr int Avvio = Lunga + Segnale - 1;

struct Peso {
    explicit Peso(int p) : a(2.0f / static_cast<float>(p + 1)), b(1.0f - a) {}
    float a, b;
};
const Peso pesoBreve(Breve), pesoLunga(Lunga), pesoSegnale(Segnale);

inline float passo(float e, float x, const Peso &p) { return ta_passo(e, x, p.a, p.b); }

struct Stato {
    float breve, lunga, segnale;
    bool operator==(const Stato &o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};

// The plain steps of inputs [i0, i1), from Avvio on.
void passi(const float *in, int i0, int i1, Stato &s, float *macd, float *signal)
{
    for (int i = i0; i < i1; ++i) {
        s.breve = passo(s.breve, in[i], pesoBreve);
        s.lunga = passo(s.lunga, in[i], pesoLunga);
        const float m = s.breve - s.lunga;
        s.segnale = passo(s.segnale, m, pesoSegnale);
        macd[i - (Lunga - 1)] = m;
        signal[i - (Avvio - 1)] = s.segnale;
    }
}

// One average fed item by item up to its first value, the simple average
// of its first `periodo` items; then the same steps as passo.
struct Prima {
    int periodo, visti = 0;
    float somma = 0.0f;
    // Returns true once the item has a value.
    bool aggiungi(float x, float &valore, const Peso &p)
    {
        if (visti < periodo) {
            somma += x;
            if (++visti < periodo)
                return false;
            valore = somma / static_cast<float>(periodo);
            return true;
        }
        valore = passo(valore, x, p);
        return true;
    }
};

// The inputs before Avvio (or all, when there are fewer).
Stato avvia(const float *in, int n, float *macd, float *signal)
{
    Stato s{};
    Prima breve{Breve}, lunga{Lunga}, segnale{Segnale};
    int k = 0;
    for (int i = 0; i < n && i < Avvio; ++i) {
        breve.aggiungi(in[i], s.breve, pesoBreve);
        if (!lunga.aggiungi(in[i], s.lunga, pesoLunga))
            continue;
        const float m = s.breve - s.lunga;
        macd[k++] = m;
        if (segnale.aggiungi(m, s.segnale, pesoSegnale))
            signal[0] = s.segnale;
    }
    return s;
}

#ifdef TA_CORSIE_X86
// Each step rounds to single, so the steps are a chain no faster than its
// latency. Long inputs are cut into stretches that run side by side, one a
// lane. A lane starts Rodaggio steps ahead of its stretch from a made-up
// state; the averages forget it within far fewer steps, and the state it
// reaches is checked against the true one the previous lane ends with. The
// stretch of a lane that disagrees is redone with plain steps, so the
// results are always those of the plain recurrence.
constexpr int Rodaggio = 512;
// Lanes go in groups of 8, a group's 8 steps read and written as 8 rows
// turned into 8 columns. More groups measured slower: their streams of
// inputs and outputs no longer stay at hand.
constexpr int Gruppi = 1, Corsie = 8 * Gruppi;

using F8 = TaSingoli8;
using D8 = TaDoppi8;

struct StatoCorsie {
    F8 breve[Gruppi], lunga[Gruppi], segnale[Gruppi];

    Stato leggi(int q) const { return {breve[q / 8][q % 8], lunga[q / 8][q % 8], segnale[q / 8][q % 8]}; }
    void imposta(int q, const Stato &s)
    {
        breve[q / 8][q % 8] = s.breve;
        lunga[q / 8][q % 8] = s.lunga;
        segnale[q / 8][q % 8] = s.segnale;
    }
};

// Steps [t0, t0 + 8) of every lane, lane q reading from inizio[q]; the
// outputs go out only for the lanes below `scritte`.
__attribute__((always_inline)) inline void blocco(StatoCorsie &c, const float *in, const int *inizio, int t0,
                                                  int scritte, float *macd, float *signal)
{
    for (int g = 0; g < Gruppi; ++g) {
        F8 x[8], m[8], s[8];
        for (int q = 0; q < 8; ++q)
            __builtin_memcpy(&x[q], in + inizio[g * 8 + q] + t0, sizeof x[q]);
        ta_trasponi8(x);
        for (int t = 0; t < 8; ++t) {
            D8 xd, md;
            ta_doppi(x[t], xd);
            ta_passo8(c.breve[g], xd, pesoBreve.a, pesoBreve.b);
            ta_passo8(c.lunga[g], xd, pesoLunga.a, pesoLunga.b);
            m[t] = c.breve[g] - c.lunga[g];
            ta_doppi(m[t], md);
            ta_passo8(c.segnale[g], md, pesoSegnale.a, pesoSegnale.b);
            s[t] = c.segnale[g];
        }
        ta_trasponi8(m);
        ta_trasponi8(s);
        for (int q = 0; q < 8 && g * 8 + q < scritte; ++q) {
            const int i = inizio[g * 8 + q] + t0;
            __builtin_memcpy(macd + i - (Lunga - 1), &m[q], sizeof m[q]);
            __builtin_memcpy(signal + i - (Avvio - 1), &s[q], sizeof s[q]);
        }
    }
}

// Returns the input from which the plain steps go on, with its state.
__attribute__((always_inline)) inline int affiancate(const float *in, int n, Stato &s, float *macd, float *signal)
{
    // Lane 0 starts from the true state at Avvio; lane q > 0 runs its
    // Rodaggio steps over the end of lane q - 1's stretch.
    const int tratto = (n - Avvio - Rodaggio) / Corsie / 8 * 8;
    if (tratto < Rodaggio)
        return Avvio;
    int inizio[Corsie];
    StatoCorsie c;
    for (int q = 0; q < Corsie; ++q) {
        inizio[q] = Avvio + q * tratto;
        const float x = in[inizio[q]];
        c.imposta(q, q == 0 ? s : Stato{x, x, 0.0f});
    }
    for (int t0 = 0; t0 < Rodaggio; t0 += 8)
        blocco(c, in, inizio, t0, 1, macd, signal);
    Stato rodati[Corsie];
    for (int q = 0; q < Corsie; ++q)
        rodati[q] = c.leggi(q);
    for (int t0 = Rodaggio; t0 < Rodaggio + tratto; t0 += 8)
        blocco(c, in, inizio, t0, Corsie, macd, signal);
    Stato fine = c.leggi(0);
    for (int q = 1; q < Corsie; ++q) {
        const int da = inizio[q] + Rodaggio;
        if (rodati[q] == fine)
            fine = c.leggi(q);
        else
            passi(in, da, da + tratto, fine, macd, signal);
    }
    s = fine;
    return inizio[Corsie - 1] + Rodaggio + tratto;
}

using Affiancate = int (*)(const float *, int, Stato &, float *, float *);

__attribute__((target("avx2,fma"))) int affiancateAvx2(const float *in, int n, Stato &s, float *macd, float *signal)
{
    return affiancate(in, n, s, macd, signal);
}
TA_AVX512_LARGO("") int affiancateAvx512(const float *in, int n, Stato &s, float *macd, float *signal)
{
    return affiancate(in, n, s, macd, signal);
}

Affiancate scegli()
{
    if (ta_avx512_completo())
        return affiancateAvx512;
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        return affiancateAvx2;
    return nullptr;
}
const Affiancate calcolaAffiancate = scegli();
#endif
} // namespace

int ta_macd_lookback() { return Lunga - 1; }
int ta_macd_signal_lookback() { return Avvio - 1; }

int ta_macd(const float *in, int n, float *macd, float *signal)
{
    if (n < Lunga)
        return 0;
    Stato s = avvia(in, n, macd, signal);
    if (n <= Avvio)
        return n - (Lunga - 1);
    int i = Avvio;
#ifdef TA_CORSIE_X86
    if (calcolaAffiancate)
        i = calcolaAffiancate(in, n, s, macd, signal);
#endif
    passi(in, i, n, s, macd, signal);
    return n - (Lunga - 1);
}
