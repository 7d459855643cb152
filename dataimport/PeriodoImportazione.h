#pragma once
// The period of the import dialog: the one it proposes, and the one typed in
// its two date fields.
#include <QDate>
#include <QString>
#include <utility>

namespace PeriodoImportazione {
// From 1 January of this year (of last year during January) to today.
inline std::pair<QDate, QDate> Predefinito(const QDate &oggi)
{
    const int anno = oggi.month() > 1 ? oggi.year() : oggi.year() - 1;
    return {QDate(anno, 1, 1), oggi};
}

// Reads both dates; when either is not a date, tells the user and returns false.
bool Leggi(const QString &da, const QString &al, QDate &dataDa, QDate &dataAl);
} // namespace PeriodoImportazione
