#pragma once
// The translated words of the data window and of the indicator legends.
#include <QString>

namespace Globale {
extern QString EtichettaData;
extern QString EtichettaApertura;
extern QString EtichettaChiusura;
extern QString EtichettaMassimo;
extern QString EtichettaMinimo;
extern QString EtichettaMedia;
extern QString EtichettaGG;
extern QString EtichettaSemplice;
extern QString EtichettaEsponenziale;
extern QString EtichettaMM;

// Fills the ten words in the current language; after the language file is loaded.
void CaricaEtichetteTradotte();
} // namespace Globale
