#pragma once
// How well one colour stands out on another: the ratio of their relative
// luminances, 1 for the same colour up to 21 for black on white. Text and
// lines from 3 up read well.
#include <QColor>

namespace Contrasto {
constexpr double Leggibile = 3.0;

double Luminanza(const QColor &c);
double Rapporto(const QColor &a, const QColor &b);
} // namespace Contrasto
