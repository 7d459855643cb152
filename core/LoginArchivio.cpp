#include "core/LoginArchivio.h"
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
    return {s.value(QStringLiteral("UTENTEBANCADATI"), d.utente).toString(),
            s.value(QStringLiteral("PASSWORDBANCADATI"), d.password).toString()};
}
