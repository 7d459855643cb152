#include "core/Avvio.h"
#include "core/Internationalization.h"
#include "core/VersioneBancaDati.h"

namespace Globale {
bool PreparaAvvio(BloccoArchivio &blocco, const QString &cartellaDati, const std::function<void()> &linguaLetta)
{
    // Only "Italian" would leave the file unread.
    LinguaCorrente = QStringLiteral("English");
    Internationalization::CaricaLingua();
    if (linguaLetta)
        linguaLetta();
    return blocco.Prendi() && VerificaBancaDati(cartellaDati);
}
} // namespace Globale
