#pragma once
// How an indicator tells the user it cannot be computed or is already shown.
#include <QString>

namespace AvvisoIndicatore {
// Warning with title "Attenzione", OK button and no icon.
void mostra(const QString &testo);
// A refused duplicate: same title, information icon.
void duplicato(const QString &testo);
// A number as the old number-to-text conversion wrote it: a leading blank
// for a number that is not negative.
QString numero(int n);
} // namespace AvvisoIndicatore
