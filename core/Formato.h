#pragma once
// Number and date texts in the user's locale, for the Format patterns the
// program uses ("0.00%", "#,#00%", "###,###,##0.00", "######,##0.000",
// "#,###.##") and the short date. Separators come from the default QLocale.
#include <QDate>
#include <QString>
#include <cstdint>

namespace Formato {

// Pattern: integer placeholders ('0' always shown, '#' only when needed,
// ',' anywhere among them turns on grouping by thousands), optionally '.'
// and decimal placeholders ('0' always shown, '#' up to that many), and an
// optional trailing '%' that multiplies by 100. Halves round away from
// zero, after taking the value to 15 significant digits.
QString Format(double valore, const QString &modello);

// A number as a person writes it in the user's locale, in every box that
// shows one: its shortest digits that read back as the same value (every
// stored digit: 123456789.1234 stays so), the user's decimal separator, no
// grouping, so that Leggi takes it back.
QString Numero(double valore);
// A single-precision value with its own shortest digits, never those of the
// widened double (0.002f is "0.002", not "0.0020000000949949").
QString Singolo(float valore);
// A number typed by the user, in every box that takes one: the whole text
// (blanks around it aside) in the user's locale, without grouping; false for
// anything else, a control character, infinities and NaN included. The
// forms Numero and Singolo show read back to their value.
bool Leggi(const QString &testo, double &valore);

// A count as the user reads it in every message: whole, grouped by thousands
// with the locale's separator, as the list of securities shows its row counts.
QString Conteggio(int64_t conteggio);

// The locale's short date, always with a four-digit year.
QString DataBreve(const QDate &data);
QString FormatoDataBreve();

} // namespace Formato
