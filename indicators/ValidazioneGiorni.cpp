#include "indicators/ValidazioneGiorni.h"
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace ValidazioneGiorni {
namespace {
constexpr double MassimoGiorni = std::numeric_limits<int16_t>::max();

bool numero(const QString &testo, double &valore)
{
    const QString t = testo.trimmed();
    bool ok = false;
    valore = QLocale().toDouble(t, &ok);
    if (!ok)
        valore = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(valore);
}

double numeroIniziale(const QString &testo)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    QString t = testo;
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    const auto m = re.match(t);
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}
} // namespace

bool FuoriIntervallo(const QString &testo)
{
    double v;
    return numero(testo, v) && std::nearbyint(v) > MassimoGiorni;
}

QString Controlla(const QString &testo)
{
    double v;
    if (!numero(testo, v))
        return QStringLiteral("Giorni deve essere numerico");
    if (std::nearbyint(v) > MassimoGiorni)
        return QStringLiteral("Giorni deve essere compreso tra 1 e 32767");
    if (v <= 0)
        return QStringLiteral("Giorni deve essere > 0");
    return QString();
}

int16_t Giorni(const QString &testo)
{
    // The value the check passed, read as the check read it; the leading
    // number only for a text the check would refuse.
    double letto;
    const double v = std::nearbyint(numero(testo, letto) ? letto : numeroIniziale(testo));
    if (!std::isfinite(v) || v > MassimoGiorni || v < std::numeric_limits<int16_t>::min())
        return 0;
    return static_cast<int16_t>(v);
}

} // namespace ValidazioneGiorni
