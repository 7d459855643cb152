#pragma once
// Windows that stay open keep a security's code and name from when they read
// them; another window may since have deleted it, and a new security may
// have taken its code. A write keyed by such a code asks here first.
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace TitoloAttuale {
// True when the archive holds a security with this code and this name; an
// archive error throws, as it says nothing of the security.
bool Esiste(int16_t cod, const QString &nome);
// The same; when it does not, tells the user that the security is gone and
// the window must be opened again, and returns false.
bool Controlla(int16_t cod, const QString &nome);

// A security as a window's list shows it.
struct Voce {
    QString nome;
    int16_t codice;
};
// Esiste for each security of a list. When any is gone, `rileggi` reads the
// window's list again, given the positions of those gone; the user is told
// so, by the name of the first, and false comes back.
bool ControllaElenco(const std::vector<Voce> &elenco, const std::function<void(const std::vector<size_t> &)> &rileggi);
} // namespace TitoloAttuale
