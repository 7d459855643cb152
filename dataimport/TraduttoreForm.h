#pragma once
// The maintenance windows translate their captions when they load; the
// translation of a whole form belongs to the main window's library, which
// hands it over at start-up. Without it the windows keep their Italian texts.
class QWidget;

namespace TraduttoreForm {
using Traduttore = void (*)(QWidget *);
void imposta(Traduttore t);
void traduci(QWidget *form);
} // namespace TraduttoreForm
