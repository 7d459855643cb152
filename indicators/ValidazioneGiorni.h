#pragma once
// The period typed in the add dialogs: the check made when the box loses
// the focus and the value the OK button takes.
#include <QString>
#include <cstdint>

namespace ValidazioneGiorni {
// The message to show, or an empty text when the period passes. A number
// that is not above 0, or that does not fit a period (above 32767 once
// rounded), is refused.
QString Controlla(const QString &testo);
// True for a number that does not fit a period (above 32767 once rounded);
// the OK button refuses it with the check's message.
bool FuoriIntervallo(const QString &testo);
// The number the check reads (in the user's format or with "."), else the
// leading number of the text, rounded to the nearest whole number, halves to
// the even one; 0 when there is none or it does not fit a period (the
// computation then reports the period as not set).
int16_t Giorni(const QString &testo);
} // namespace ValidazioneGiorni
