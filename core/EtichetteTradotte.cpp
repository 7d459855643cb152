/*
 * Holds the ten label words shared by the data window and the indicator legends. They start as the
 * Italian words, and CaricaEtichetteTradotte overwrites each with its translation, so code that
 * reads them before that call sees the Italian.
 */
#include "core/EtichetteTradotte.h"
#include "core/Internationalization.h"

namespace Globale {
QString EtichettaData = QStringLiteral("Data");
QString EtichettaApertura = QStringLiteral("Apertura");
QString EtichettaChiusura = QStringLiteral("Chiusura");
QString EtichettaMassimo = QStringLiteral("Massimo");
QString EtichettaMinimo = QStringLiteral("Minimo");
QString EtichettaMedia = QStringLiteral("Media");
QString EtichettaGG = QStringLiteral("gg");
QString EtichettaSemplice = QStringLiteral("Semplice");
QString EtichettaEsponenziale = QStringLiteral("Esponenziale");
QString EtichettaMM = QStringLiteral("MM");

void CaricaEtichetteTradotte()
{
    using Internationalization::TraduciMessaggio;
    // Each label is translated again from its fixed Italian key, not from its current value, so a
    // second call after a language change never translates an already translated word.
    EtichettaData = TraduciMessaggio(QStringLiteral("Data"));
    EtichettaApertura = TraduciMessaggio(QStringLiteral("Apertura"));
    EtichettaChiusura = TraduciMessaggio(QStringLiteral("Chiusura"));
    EtichettaMassimo = TraduciMessaggio(QStringLiteral("Massimo"));
    EtichettaMinimo = TraduciMessaggio(QStringLiteral("Minimo"));
    EtichettaMedia = TraduciMessaggio(QStringLiteral("Media"));
    EtichettaGG = TraduciMessaggio(QStringLiteral("gg"));
    EtichettaSemplice = TraduciMessaggio(QStringLiteral("Semplice"));
    EtichettaEsponenziale = TraduciMessaggio(QStringLiteral("Esponenziale"));
    EtichettaMM = TraduciMessaggio(QStringLiteral("MM"));
}
} // namespace Globale
