#pragma once
// The archive login: a user of the workgroup file and its password.
#include <QString>

struct LoginArchivio {
    QString utente;
    QString password;

    // The implementation's own user and password.
    static LoginArchivio predefinito();
    // The login of the settings (group "Settaggi"), the default where unset.
    static LoginArchivio corrente();
};
