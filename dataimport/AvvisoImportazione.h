#pragma once
// Messages of the import dialog and its commands: texts and titles are the
// Italian ones and are translated here.
#include <QString>
#include <exception>

namespace AvvisoImportazione {
// The translation of a text that stands between blanks or at the end of a
// composed message: the language file keeps its entries trimmed.
QString parte(const QString &testo);
// Information icon, OK button, title "Attenzione"; the text is shown as given.
void informa(const QString &testoTradotto);
// Yes and No with the information icon, title "Attenzione"; true on Yes.
bool chiedi(const QString &testoTradotto);
// The number and description of an import error, an archive error or a
// numbered run-time error (0 and the bare text for any other).
int numero(const std::exception &e);
QString descrizione(const std::exception &e);
// "Importazione non riuscita:" with the error's number and description,
// preceded by `prima` when given; a fault of the archive adds what to do.
QString testoNonRiuscita(const std::exception &e, const QString &prima = QString());
// Shows testoNonRiuscita.
void nonRiuscita(const std::exception &e, const QString &prima = QString());
} // namespace AvvisoImportazione
