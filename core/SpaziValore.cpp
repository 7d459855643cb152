/*
 * Trims the blanks around a value while keeping control characters apart: SenzaSpazi stops at a
 * control even at the edges, and Valore rejects any text holding one before trimming.
 */
#include "core/SpaziValore.h"
#include <algorithm>

namespace SpaziValore {

bool ConControllo(QStringView testo) { return std::any_of(testo.begin(), testo.end(), Controllo); }

QStringView SenzaSpazi(QStringView testo)
{
    const auto spazio = [](QChar c) { return c.isSpace() && !Controllo(c); };
    qsizetype da = 0, a = testo.size();
    while (da < a && spazio(testo[da]))
        ++da;
    while (a > da && spazio(testo[a - 1]))
        --a;
    return testo.sliced(da, a - da);
}

std::optional<QStringView> Valore(QStringView testo)
{
    if (ConControllo(testo))
        return std::nullopt;
    return SenzaSpazi(testo);
}

} // namespace SpaziValore
