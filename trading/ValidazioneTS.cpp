#include "trading/ValidazioneTS.h"
#include "core/DBDatiTrading.h"
#include "indicators/ValidazioneGiorni.h"
#include <QLocale>
#include <cmath>

namespace ValidazioneTS {
namespace {
bool numero(const QString &testo, double &v)
{
    QLocale l;
    l.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    v = l.toDouble(testo.trimmed(), &ok);
    return ok && std::isfinite(v);
}
} // namespace

QString ControllaPercentuale(const QString &testo)
{
    double v;
    if (!numero(testo, v))
        return QStringLiteral("Il valore deve essere numerico. (es. 1.0 o 2.5)");
    const float f = static_cast<float>(v);
    if (f < 0 || f > 100)
        return QStringLiteral("Il valore deve essere compreso fra 0 e 100. (es. 1.0 o 2.5)");
    return QString();
}

float Percentuale(const QString &testo)
{
    double v;
    return numero(testo, v) ? static_cast<float>(v) : 0.0f;
}

int16_t Giorni(const QString &testo) { return ValidazioneGiorni::Giorni(testo); }

QString TestoNumero(float v)
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(DBDati::ValoreSingolo(v), 'g', 9);
}

} // namespace ValidazioneTS
