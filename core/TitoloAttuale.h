#pragma once
// Windows that stay open keep a security's code and name from when they read
// them; another window may since have deleted it, and a new security may
// have taken its code. A write keyed by such a code asks here first.
#include <QString>
#include <cstdint>

namespace TitoloAttuale {
// True when the archive holds a security with this code and this name; an
// archive error throws, as it says nothing of the security.
bool Esiste(int16_t cod, const QString &nome);
// The same; when it does not, tells the user that the security is gone and
// the window must be opened again, and returns false.
bool Controlla(int16_t cod, const QString &nome);
} // namespace TitoloAttuale
