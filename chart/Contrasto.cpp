/*
 * Computes the contrast ratio of two colours from their relative luminances.
 */
#include "chart/Contrasto.h"
#include <algorithm>
#include <cmath>

double Contrasto::Luminanza(const QColor &c)
{
    const auto lineare = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lineare(c.redF()) + 0.7152 * lineare(c.greenF()) + 0.0722 * lineare(c.blueF());
}

double Contrasto::Rapporto(const QColor &a, const QColor &b)
{
    const double la = Luminanza(a), lb = Luminanza(b);
    // The lighter colour goes on top, so the ratio is at least 1; black on white gives 1.05 / 0.05
    // = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
