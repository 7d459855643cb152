#include "indicators/ValidazioneGiorni.h"
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace ValidazioneGiorni {
namespace {
constexpr double MassimoGiorni = std::numeric_limits<int16_t>::max();

enum class Lettura { Nessuna, Frazione, Intero };

// The text as a number of the user's locale, or with "." as the point as in
// the C locale; whole only when it has no fraction in either reading. Digits
// with either separator and more digits are a fraction in every locale.
Lettura leggi(const QString &testo, double &valore)
{
    const QString t = testo.trimmed();
    // The point's reading takes no grouping: "1,000" in Italian is one.
    QLocale punto = QLocale::c();
    punto.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    for (const QLocale &l : {QLocale(), punto}) {
        valore = static_cast<double>(l.toLongLong(t, &ok));
        if (ok)
            return Lettura::Intero;
    }
    for (const QLocale &l : {QLocale(), punto}) {
        valore = l.toDouble(t, &ok);
        if (ok && std::isfinite(valore))
            return valore == std::floor(valore) ? Lettura::Intero : Lettura::Frazione;
    }
    // "3,5" where "," is no decimal separator is still meant as a fraction.
    static const QRegularExpression conSeparatore(QStringLiteral("^[+-]?\\d*[.,]\\d+$"));
    return conSeparatore.match(t).hasMatch() ? Lettura::Frazione : Lettura::Nessuna;
}

double numeroIniziale(const QString &testo)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    QString t = testo;
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    const auto m = re.match(t);
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

// The refusal both checks share: a fraction, or a whole number above the
// maximum; empty for a text that is no number or a whole one in range.
QString fuoriIntero(Lettura l, double v)
{
    if (l == Lettura::Frazione)
        return QStringLiteral("Giorni deve essere un numero intero di giorni (es. 14)");
    if (l == Lettura::Intero && v > MassimoGiorni)
        return QStringLiteral("Giorni deve essere compreso tra 1 e 32767");
    return QString();
}
} // namespace

QString Controlla(const QString &testo)
{
    double v;
    const Lettura l = leggi(testo, v);
    if (l == Lettura::Nessuna)
        return QStringLiteral("Giorni deve essere numerico");
    if (QString errore = fuoriIntero(l, v); !errore.isEmpty())
        return errore;
    if (v <= 0)
        return QStringLiteral("Giorni deve essere > 0");
    return QString();
}

QString ControllaOK(const QString &testo)
{
    double v;
    const Lettura l = leggi(testo, v);
    return fuoriIntero(l, v);
}

int16_t Giorni(const QString &testo)
{
    // The value the check passed; the leading number only for a text that
    // is no number at all.
    double letto;
    const Lettura l = leggi(testo, letto);
    if (l == Lettura::Frazione)
        return 0;
    const double v = l == Lettura::Intero ? letto : std::nearbyint(numeroIniziale(testo));
    if (!std::isfinite(v) || v > MassimoGiorni || v < std::numeric_limits<int16_t>::min())
        return 0;
    return static_cast<int16_t>(v);
}

} // namespace ValidazioneGiorni
