#pragma once
// Number and date texts in the user's locale, for the Format patterns the
// program uses ("0.00%", "#,#00%", "###,###,##0.00", "######,##0.000",
// "#,###.##") and the short date. Separators come from the default QLocale.
#include <QDate>
#include <QString>

namespace Formato {

// Pattern: integer placeholders ('0' always shown, '#' only when needed,
// ',' anywhere among them turns on grouping by thousands), optionally '.'
// and decimal placeholders ('0' always shown, '#' up to that many), and an
// optional trailing '%' that multiplies by 100. Halves round away from
// zero, after taking the value to 15 significant digits.
QString Format(double valore, const QString &modello);

// The locale's short date, always with a four-digit year.
QString DataBreve(const QDate &data);
QString FormatoDataBreve();

} // namespace Formato
