#pragma once
// The period the import dialog proposes: from 1 January of this year (of
// last year during January) to today.
#include <QDate>
#include <utility>

namespace PeriodoImportazione {
inline std::pair<QDate, QDate> Predefinito(const QDate &oggi)
{
    const int anno = oggi.month() > 1 ? oggi.year() : oggi.year() - 1;
    return {QDate(anno, 1, 1), oggi};
}
} // namespace PeriodoImportazione
