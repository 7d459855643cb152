/*
 * Gives the archive login as fixed defaults or as read from the settings group, with each missing
 * key falling back on its own default.
 */
#include "core/LoginArchivio.h"
#include "core/Impostazioni.h"
#include <QSettings>

LoginArchivio LoginArchivio::predefinito()
{
    return {QStringLiteral("velarix"), QStringLiteral("veldati")};
}

LoginArchivio LoginArchivio::corrente()
{
    // Read only: the program never writes the password anywhere.
    QSettings s(QStringLiteral("Velarix"), QStringLiteral("Velarix"));
    s.beginGroup(QStringLiteral("Settaggi"));
    const LoginArchivio d = predefinito();
    const auto testo = [&s](const QString &chiave, const QString &senza) {
        // A stored user with no stored password gives that user with the default password.
        return s.contains(chiave) ? Globale::TestoSalvato(s, chiave) : senza;
    };
    return {testo(QStringLiteral("UTENTEBANCADATI"), d.utente), testo(QStringLiteral("PASSWORDBANCADATI"), d.password)};
}
