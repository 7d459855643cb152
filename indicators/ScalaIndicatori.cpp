/*
 * Draws the value strip beside an indicator pane, together with its grid lines. DisegnaScalaValori
 * scales the strip to the range and checks that the range is finite. It then turns the strip
 * height into a label count and lets ScegliPasso pick the finest ladder step that fits. Large
 * steps switch the labels to thousands, and each value from Tacche gets a tick, a label and a grid
 * line. Fixed-level panes use DisegnaLivelli instead, and a pane that cannot be drawn gets a
 * centred message.
 */
#include "indicators/ScalaIndicatori.h"
#include "core/Formato.h"
#include "core/Internationalization.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace ScalaIndicatori {
namespace {
// The steps are ascending, so the first one that fits is the finest with few enough labels.
constexpr std::array<float, NumeroPassi> Passi = {
    0.005f, 0.01f, 0.025f, 0.05f, 0.1f, 0.2f, 0.25f, 0.5f,
    1, 2, 5, 10, 20, 50, 100, 200, 500, 1000,
    2000, 5000, 10000, 20000, 50000, 100000, 200000, 500000, 1000000, 2000000,
    2500000, 5000000, 10000000, 15000000, 20000000, 25000000, 30000000, 40000000, 50000000,
    100000000, 150000000, 200000000, 250000000, 300000000, 400000000, 500000000, 600000000, 600000000,
};
constexpr int PrimoPassoInMigliaia = 26; // 500,000 and more: labels in thousands
constexpr uint32_t ColoreTacca = 1;      // practically black
constexpr uint32_t Grigio = Superficie::RGB(150, 150, 150);
constexpr double LunghezzaTacca = 113.4;
constexpr double XEtichetta = 170.1;
constexpr int MassimoTacche = 1000; // a range far below its magnitude must not loop forever
} // namespace

// k is 1-based, matching the values ScegliPasso returns.
float PassiScalaIndicatori(int k) { return Passi[static_cast<size_t>(k - 1)]; }

int ScegliPasso(float min, float max, int n)
{
    const float ampiezza = max - min;
    // Example: 0 to 3 with n 10 fails up to 0.25 (12 labels) and takes 0.5 (6 labels), so k is 8.
    for (int k = 1; k < NumeroPassi; ++k)
        if (ampiezza / Passi[static_cast<size_t>(k - 1)] <= static_cast<float>(n))
            return k;
    return 0;
}

float ArrotondaAlPasso(float valore, float passo)
{
    // Flooring in double sends negatives down: -1.3 with step 0.5 gives -1.5.
    return static_cast<float>(std::floor(static_cast<double>(valore) / passo) * passo);
}

std::vector<float> Tacche(float min, float max, float passo)
{
    std::vector<float> t;
    if (min >= 0 || max <= 0) {
        // Stepping in double keeps float drift out of the ticks. The first tick can lie below min:
        // 0.3 with step 0.5 starts at 0.
        for (double v = ArrotondaAlPasso(min, passo); v < max && t.size() < MassimoTacche; v += passo)
            t.push_back(static_cast<float>(v));
        return t;
    }
    // Across zero the ticks start at 0, so 0 is always labelled: -1.2 to 0.8 by 0.5 gives 0, 0.5,
    // -0.5 and -1.
    for (double v = 0; v < max && t.size() < MassimoTacche; v += passo)
        t.push_back(static_cast<float>(v));
    for (double v = -passo; v > min && t.size() < MassimoTacche; v -= passo)
        t.push_back(static_cast<float>(v));
    return t;
}

bool Disegnabile(float min, float max)
{
    // The span is checked too, because two finite ends such as 3e38 and -3e38 overflow it.
    return std::isfinite(min) && std::isfinite(max) && std::isfinite(max - min);
}

void AvvisoNelPannello(Superficie &pane, Superficie &strip, const QString &testo)
{
    strip.Cls();
    constexpr double Larghezza = 20000;
    pane.Scale(0, 0, Larghezza, 1000);
    pane.Cls();
    // A pane height of 1000 puts the text near the middle, and a text wider than the pane starts
    // at its left edge.
    pane.Stampa(std::max(0.0, (Larghezza - pane.TextWidth(testo)) / 2), 450, testo);
}

void NonDisegnabile(Superficie &pane, Superficie &strip)
{
    AvvisoNelPannello(pane, strip, Internationalization::TraduciMessaggio(QStringLiteral(
        "L'indicatore non si può disegnare: un suo valore è fuori dai valori che il grafico tiene.")));
}

void DisegnaTaccaScala(Superficie &strip, float valore, bool decimali, int16_t divisore)
{
    strip.Line(0, valore, LunghezzaTacca, valore, ColoreTacca);
    const QString testo = decimali ? Formato::Format(valore, QStringLiteral("######,##0.000"))
                                   : Formato::Format(static_cast<double>(valore) / divisore, QStringLiteral("######,##0"));
    // The label is trimmed so that it starts right at XEtichetta.
    const QString etichetta = testo.trimmed();
    strip.Stampa(XEtichetta, YEtichetta(strip, valore, etichetta), etichetta);
}

double YEtichetta(const Superficie &strip, double valore, const QString &etichetta)
{
    // Taking the absolute height and ordered bounds makes this work whichever way the strip's
    // scale runs.
    const double alta = std::fabs(strip.TextHeight(etichetta));
    const double basso = std::min(strip.ScaleTop(), strip.ScaleTop() + strip.ScaleHeight());
    const double alto = std::max(strip.ScaleTop(), strip.ScaleTop() + strip.ScaleHeight());
    if (valore < basso || valore > alto) // a step below the bottom edge: not moved over the next label
        return valore + alta / 2;
    // A value inside the strip keeps its label whole: on 0 to 100 with height 6, 98 prints at 100
    // and 1 prints at 6, instead of at 101 and 4.
    return std::clamp(valore + alta / 2, std::min(basso + alta, alto), alto);
}

void DisegnaLineaGriglia(Superficie &pane, float valore)
{
    const int16_t stile = pane.DrawStyle();
    pane.setDrawStyle(Superficie::Punteggiata);
    pane.Line(0, valore, 20000, valore, Grigio);
    pane.setDrawStyle(stile);
}

void DisegnaScalaValori(Superficie &strip, Superficie &pane, float min, float max, bool decimali)
{
    // Top is max and bottom is min, so values grow upward.
    strip.Scale(0, max, strip.LarghezzaTwips(), min);
    strip.Cls();
    if (!Disegnabile(min, max))
        return;
    const double riga = std::fabs(strip.TextHeight(QStringLiteral("333")));
    // Each label takes 1.4 text lines, and a strip too low for even one label still gets one.
    int n = riga > 0 ? static_cast<int>(std::fabs(strip.ScaleHeight()) / (1.4 * riga)) : 0;
    if (n == 0)
        n = 1;
    const int k = ScegliPasso(min, max, n);
    if (k == 0)
        return;
    int16_t divisore = 1;
    // Labels with decimals are never divided, so they never claim thousands.
    if (k >= PrimoPassoInMigliaia && !decimali) {
        divisore = 1000;
        StampaLegenda(strip, QStringLiteral("x 1000"));
    }
    for (float t : Tacche(min, max, PassiScalaIndicatori(k))) {
        DisegnaTaccaScala(strip, t, decimali, divisore);
        DisegnaLineaGriglia(pane, t);
    }
}

void StampaLegenda(Superficie &strip, const QString &legenda)
{
    const QString nome = strip.FontName();
    const double dimensione = strip.FontSize();
    strip.setFontName(QStringLiteral("Arial"));
    strip.setFontSize(6.5);
    const double larghezza = std::fabs(strip.ScaleWidth());
    const auto occupa = [&] { return std::fabs(strip.TextWidth(legenda + u' ')); };
    while (occupa() > larghezza && strip.FontSize() > 1)
        strip.setFontSize(strip.FontSize() - 0.5);
    strip.Stampa(strip.ScaleLeft() + std::max(0.0, larghezza - occupa()), std::fabs(strip.TextHeight(legenda)), legenda);
    strip.setFontName(nome);
    strip.setFontSize(std::nearbyint(dimensione));
}

void DisegnaLivelli(Superficie &strip, Superficie &pane, const std::vector<float> &livelli, const QString &suffisso)
{
    // The strip gets a fixed 0 to 100 scale whatever the pane's values are, matching the
    // fixed-level panes that call this.
    strip.Scale(0, 100, strip.LarghezzaTwips(), 0);
    strip.Cls();
    for (float l : livelli) {
        strip.Line(0, l, LunghezzaTacca, l, ColoreTacca);
        const QString testo = Formato::Format(l, QStringLiteral("###,###,##0")).trimmed() + suffisso;
        strip.Stampa(XEtichetta, YEtichetta(strip, l, testo), testo);
        DisegnaLineaGriglia(pane, l);
    }
}

} // namespace ScalaIndicatori
