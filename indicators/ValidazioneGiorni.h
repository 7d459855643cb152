#pragma once
// The period typed in the add dialogs and the trading dialogs: the check
// made when the box loses the focus and the value the OK button takes. A
// period is a whole number of days in every locale: a fraction is refused.
#include <QString>
#include <cstdint>

namespace ValidazioneGiorni {
// The message to show, or an empty text when the period passes. A text that
// is no number, a fraction, a number not above 0 or one above 32767 is refused.
QString Controlla(const QString &testo);
// The message of the OK button, empty when it takes the text: only a
// fraction or a number beyond a period's range is refused there; other
// texts give their leading number (Giorni).
QString ControllaOK(const QString &testo);
// The whole number of days the text holds (in the user's format or with
// "."), else the leading number of the text rounded to the nearest whole
// number, halves to the even one; 0 when there is none, when it does not fit
// a period, or for a fraction (the computation then reports the period as
// not set).
int16_t Giorni(const QString &testo);
} // namespace ValidazioneGiorni
