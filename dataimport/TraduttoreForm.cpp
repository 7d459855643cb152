/*
 * Holds one optional form translator, set by imposta and applied by traduci.
 */
#include "dataimport/TraduttoreForm.h"

namespace TraduttoreForm {
namespace {
Traduttore attuale = nullptr;
}

void imposta(Traduttore t) { attuale = t; }

void traduci(QWidget *form)
{
    if (attuale != nullptr)
        attuale(form);
}
} // namespace TraduttoreForm
