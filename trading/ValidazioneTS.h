#pragma once
// The checks and readings of the trading-system dialogs' boxes. Messages are
// the Italian texts; the dialog translates and shows them.
#include <QString>
#include <cstdint>

namespace ValidazioneTS {

// The stop-loss percentage when its box is left: the message to show, or
// an empty text when the value (a number in the user's locale, 0 to 100)
// passes.
QString ControllaPercentuale(const QString &testo);

// The percentage the OK button takes: the number in the user's locale, 0
// when the text is none.
float Percentuale(const QString &testo);

// A period box: its leading number (a point as decimal separator) to the
// nearest whole number, halves to the even one; 0 when the text does not
// begin with a number or the number does not fit.
int16_t Giorni(const QString &testo);

// A single-precision number as the boxes and the parameter rows show it:
// its shortest decimal form, the user's decimal separator, no grouping.
QString TestoNumero(float v);

} // namespace ValidazioneTS
