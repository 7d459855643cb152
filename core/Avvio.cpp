#include "core/Avvio.h"
#include "core/Internationalization.h"
#include "core/VersioneBancaDati.h"

namespace Globale {
bool PreparaAvvio(const QString &cartellaDati)
{
    // Only "Italian" would leave the file unread.
    LinguaCorrente = QStringLiteral("English");
    Internationalization::CaricaLingua();
    return VerificaBancaDati(cartellaDati);
}
} // namespace Globale
