#pragma once
// Run-time translation of the program's Italian texts from the language file.
#include <QString>
#include <cstdint>
#include <optional>

namespace Globale {
// The section of the language file in use; "Italian" leaves every text as it is.
extern QString LinguaCorrente;
}

namespace Internationalization {

// Reads the language file (by default Lingua.ini in the program folder). On a
// malformed file it stops, keeps the languages read so far and tells the user.
// Returns false when it stopped early.
bool CaricaLingua(const QString &file = QString());

// The translation of a message, looked up by its number when IdMessaggio is
// given, else by its Italian text; "{1}".."{4}" are then filled in order,
// stopping at the first empty argument.
QString TraduciMessaggio(const QString &TestoMessaggio, const QString &IdMessaggio = QString(),
                         const QString &P1 = QString(), const QString &P2 = QString(),
                         const QString &P3 = QString(), const QString &P4 = QString());

// The translation of a text that holds a count: `uno` is the Italian text
// for a count of one, `altri` for every other count, 0 included, which is how
// Italian and English, the languages shipped, choose between singular and
// plural. Each is a message of its own in the language file; the parameters
// are those of TraduciMessaggio, the count among them as the caller writes it.
QString TraduciConteggio(int64_t conteggio, const QString &uno, const QString &altri, const QString &P1 = QString(),
                         const QString &P2 = QString(), const QString &P3 = QString(), const QString &P4 = QString());

// One entry of the current language: form name (or "MEX"), control key
// (name or name_index, or an Italian text for tabs, buttons, columns) and property.
std::optional<QString> Traduzione(const QString &form, const QString &chiave, const QString &proprieta);

// The number after the last "_" of a key (the whole key without "_"); 0 when
// that part does not start with a number.
int16_t IndiceDaNome(const QString &chiave);

} // namespace Internationalization
