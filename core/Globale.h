#pragma once
// Small shared procedures: quoting for texts that are not SQL, the numeric
// key filter, the key test on collections, the update-script listing and
// sort, and the sort keys of the list-view columns.
#include "core/KeyedCollection.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Globale {

// Removes leading and trailing blanks (U+0020 only).
QString TogliSpazi(const QString &s);

// Trims blanks and doubles every apostrophe. Never used to build SQL: values
// reach SQL as bound parameters.
QString RaddoppiaApici(const QString &s);

// The typed character when it is a digit, "." or ","; otherwise empty.
QString FiltraCarattereNumerico(const QString &c);

// True when the collection exists and has the key.
template <typename T, bool Contigua>
bool EsisteInCollezione(const KeyedCollection<T, Contigua> *col, const QString &chiave)
{
    return col != nullptr && col->Exists(chiave);
}

// Position of the last entry whose item data equals valore; 0 when none.
int IndicePerItemData(const QList<QVariant> &itemData, int valore);

// The entries of a market-group combo: an empty entry (no group), then every
// market group by name.
QStringList VociComboMercati();

// Names of the "*.msql" files of a folder, in listing order.
QStringList ElencaFileMsql(const QString &cartella);

// The name a file that failed is kept under, beside it: its base name with
// ".err", or "-2.err", "-3.err"... when that is taken.
QString NomeFileErrore(const QString &percorso);

// Ascending by character code: upper case before lower case.
void OrdinaStringhe(QStringList &elenco);

// Every digit d becomes 9 - d and every "-" a blank.
QString ComplementaCifre(const QString &s);

// Sort key of a list-view cell by its column tag: "DATE" gives
// yyyyMMddhhmmss (empty when the text is no date), "NUMBER" a fixed-width
// key that orders numbers (empty when no number), any other tag the text.
QString ChiaveOrdinamento(const QString &testo, const QString &tag);
QString ChiaveData(const QString &testo);
QString ChiaveNumero(const QString &testo);
// The same keys from the values a list shows, for lists that keep them:
// no reading back of a text that the locale may read otherwise.
QString ChiaveData(const QDate &data);
QString ChiaveNumero(double valore);

// Sort order after a click on a column header: a newly clicked column sorts
// ascending, a second click on the sort column reverses its order.
bool OrdineCrescenteDopoClic(int colonnaOrdinata, bool crescente, int colonnaCliccata);

} // namespace Globale
