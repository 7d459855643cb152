/*
 * Reads and checks the trading dialogs' boxes in the user's number format and turns a refusal into
 * a translated message.
 */
#include "trading/ValidazioneTS.h"
#include "core/Formato.h"
#include "core/Internationalization.h"
#include "indicators/ValidazioneGiorni.h"

namespace ValidazioneTS {
namespace {
QString messaggio(const char *testo)
{
    // The examples in the form the box takes back.
    const QString modello = QStringLiteral("0.0");
    // The examples use the one-decimal pattern, so they fill {1} and {2} with the user's decimal
    // separator.
    return Internationalization::TraduciMessaggio(QString::fromUtf8(testo), QString(), Formato::Format(1.0, modello),
                                                  Formato::Format(2.5, modello));
}
} // namespace

QString ControllaPercentuale(const QString &testo)
{
    // An accepted value gives an empty text; otherwise a second read tells an out-of-range number
    // apart from a text that is not a number.
    if (Percentuale(testo))
        return QString();
    double v;
    return Formato::Leggi(testo, v) ? messaggio("Il valore deve essere compreso fra 0 e 100. (es. {1} o {2})")
                                    : messaggio("Il valore deve essere numerico. (es. {1} o {2})");
}

std::optional<float> Percentuale(const QString &testo)
{
    double v;
    if (!Formato::Leggi(testo, v))
        return std::nullopt;
    // The range is checked after narrowing to float, so the value tested is the one returned.
    const float f = static_cast<float>(v);
    if (f < 0 || f > 100)
        return std::nullopt;
    return f;
}

int16_t Giorni(const QString &testo) { return ValidazioneGiorni::Giorni(testo); }

QString TestoNumero(float v) { return Formato::Singolo(v); }

} // namespace ValidazioneTS
