#include "indicators/ta_macd.h"

namespace {
constexpr int Breve = 12, Lunga = 26, Segnale = 9;

// One exponential average fed item by item, seeded with the simple average of
// its first `period` items, with the same steps as ta_ema.
struct MediaEsponenziale {
    explicit MediaEsponenziale(int p) : periodo(p), a(2.0f / static_cast<float>(p + 1)), b(1.0f - a) {}
    // Returns true once the item has a value (from the period-th item on).
    bool aggiungi(float x) {
        if (visti < periodo) {
            somma += x;
            if (++visti < periodo)
                return false;
            valore = somma / static_cast<float>(periodo);
            return true;
        }
        valore = static_cast<float>(static_cast<double>(x) * a + static_cast<double>(valore) * b);
        return true;
    }
    int periodo;
    float a, b;
    int visti = 0;
    float somma = 0.0f;
    float valore = 0.0f;
};
} // namespace

int ta_macd_lookback() { return Lunga - 1; }
int ta_macd_signal_lookback() { return Lunga + Segnale - 2; }

int ta_macd(const float *in, int n, float *macd, float *signal)
{
    if (n < Lunga)
        return 0;
    MediaEsponenziale breve(Breve), lunga(Lunga), segnale(Segnale);
    int k = 0, ks = 0;
    for (int i = 0; i < n; ++i) {
        breve.aggiungi(in[i]);
        if (!lunga.aggiungi(in[i]))
            continue;
        const float m = breve.valore - lunga.valore;
        macd[k++] = m;
        if (segnale.aggiungi(m))
            signal[ks++] = segnale.valore;
    }
    return k;
}
