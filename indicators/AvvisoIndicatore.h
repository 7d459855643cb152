#pragma once
// How an indicator tells the user it cannot be computed or is already shown.
// Texts are the Italian ones, translated here, unless put together already.
#include <QString>

namespace AvvisoIndicatore {
// Warning with title "Attenzione", OK button and no icon.
void mostra(const QString &testo);
// A refused duplicate: same title, information icon.
void duplicato(const QString &testo);
// The same two, for a message already put together from translated pieces.
void mostraTradotto(const QString &testo);
void duplicatoTradotto(const QString &testo);
QString traduci(const QString &testo);
// A number as the old number-to-text conversion wrote it: a leading blank
// for a number that is not negative.
QString numero(int n);
} // namespace AvvisoIndicatore
