#pragma once
#include <QString>

namespace Globale {
// The start-up steps that come before the main window: the current language
// ("English") with its language file, then the archive version check.
// False when the program must end.
bool PreparaAvvio(const QString &cartellaDati = QStringLiteral("dati"));
}
