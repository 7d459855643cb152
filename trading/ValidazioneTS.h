#pragma once
// The checks and readings of the trading-system dialogs' boxes.
#include <QString>
#include <cstdint>
#include <optional>

namespace ValidazioneTS {

// The stop-loss percentage: the message to show (translated, its examples in
// the user's number format), or an empty text when the value (a number in
// the user's locale, 0 to 100) passes.
QString ControllaPercentuale(const QString &testo);

// The percentage the check passes; nothing for a text it refuses.
std::optional<float> Percentuale(const QString &testo);

// A period box: its whole number of days (ValidazioneGiorni::Giorni); 0 for
// a fraction, a text that does not begin with a number, or one that does
// not fit.
int16_t Giorni(const QString &testo);

// A single-precision number as the boxes show it: its shortest decimal form,
// the user's decimal separator, no grouping.
QString TestoNumero(float v);

} // namespace ValidazioneTS
