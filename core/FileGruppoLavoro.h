#pragma once
// The workgroup file next to the archive: the archive user and a salted,
// iterated hash of its password (PBKDF2 with HMAC-SHA-256), never the password.
#include "core/LoginArchivio.h"
#include <QString>

class FileGruppoLavoro {
public:
    // Writes a new file for this login; throws DbError when it cannot.
    static void Scrivi(const QString &percorso, const LoginArchivio &login);
    // Throws DbError when the file cannot be read or the login does not match it.
    static void Verifica(const QString &percorso, const LoginArchivio &login);
};
