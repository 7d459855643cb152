#pragma once
// The blanks around a value read from a file or typed in a box: spaces, tabs
// and the other blanks of Unicode are no part of it. A control character
// (NUL, LF, CR, VT, FF, ...) is no blank: a value that holds one anywhere is
// no value, never an empty one.
#include <QChar>
#include <QStringView>
#include <optional>

namespace SpaziValore {

// Every control character but the tab.
inline bool Controllo(QChar c) { return c.category() == QChar::Other_Control && c != u'\t'; }
bool ConControllo(QStringView testo);
// The text without the blanks around it; a control character stays.
QStringView SenzaSpazi(QStringView testo);
// A value as it is read: the text without the blanks around it, nothing
// when a control character is in it.
std::optional<QStringView> Valore(QStringView testo);

} // namespace SpaziValore
