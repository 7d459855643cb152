#pragma once
// The days the archive holds: end-of-day prices from 1800 to 2999. A date
// outside them (a year 1, a negative year, 9999, a year read from too many
// digits) is an invalid date wherever it enters, and so it never reaches a
// chart, whose labels look one year ahead.
#include <QDate>

namespace DateArchivio {
inline QDate Prima() { return QDate(1800, 1, 1); }
inline QDate Ultima() { return QDate(2999, 12, 31); }
inline bool Ammessa(const QDate &data) { return data.isValid() && data >= Prima() && data <= Ultima(); }
} // namespace DateArchivio
