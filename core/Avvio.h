#pragma once
#include "core/BloccoArchivio.h"
#include <QString>
#include <functional>

namespace Globale {
// The start-up steps that come before the main window: the current language
// ("English") with its language file, the archive's lock (held by `blocco`
// for the rest of the run), then the archive version check. False when the
// program must end. `linguaLetta` runs once the language file is read, before
// any message, so that what shows meanwhile (the splash) is translated.
bool PreparaAvvio(BloccoArchivio &blocco, const QString &cartellaDati = QStringLiteral("dati"),
                  const std::function<void()> &linguaLetta = {});
}
