#pragma once
// Dialogs keep their designed rows and columns in Qt layouts and take the
// size their texts need at the user's font and in the user's language.
#include <initializer_list>

class QAbstractSpinBox;
class QBoxLayout;
class QDialog;
class QFrame;
class QLayout;
class QLineEdit;
class QWidget;

namespace Disposizione {
// The window holds the layout and takes the size it asks for, again whenever
// a text changes (a translation); it is at least as wide as its title and
// the user does not resize it.
void AdattaAlContenuto(QWidget *finestra, QLayout *contenuto);
// The width a title bar needs to show the title whole: the title in a bold
// title-bar font, with room for the icon and the buttons of the title bar.
int LarghezzaTitolo(const QWidget *finestra);
// Controls side by side, spazio pixels apart (the style's spacing when -1):
// a box and its arrows (0), a swatch and its button.
QBoxLayout *Riga(std::initializer_list<QWidget *> controlli, int spazio = -1);
// Buttons stacked in a column, at its top or at its bottom, as OK and Cancel
// beside a dialog's fields.
QBoxLayout *Colonna(std::initializer_list<QWidget *> pulsanti, bool inBasso = false);
// "OK" (the default button) and "Annulla" in such a column, named OKButton
// and CancelButton, accepting and rejecting the dialog.
QBoxLayout *OkAnnulla(QDialog *dialogo, bool inBasso = false);
// An up-down control beside a box: its arrows only, as tall as the box.
void SoloFrecce(QAbstractSpinBox *frecce);
// A box as wide as the given number of digits needs.
void LarghezzaCifre(QLineEdit *casella, int cifre);
// A colour swatch: as tall as a box, a little wider than tall.
void Campione(QFrame *campione);
} // namespace Disposizione
