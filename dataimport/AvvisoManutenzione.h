#pragma once
// How the maintenance windows talk to the user. Texts and titles are the
// Italian ones and are translated here; "{1}", "{2}" are filled after.
#include <QString>
#include <exception>

namespace AvvisoManutenzione {
QString traduci(const QString &testo, const QString &p1 = QString(), const QString &p2 = QString());
// Information icon, OK button, title "Attenzione" unless given.
void informa(const QString &testo, const QString &p1 = QString(), const QString &p2 = QString());
// Information icon with a title that is shown as it stands.
void informaConTitolo(const QString &testo, const QString &titolo);
// Critical icon.
void errore(const QString &testo, const QString &titolo);
// Yes and No with the information icon, title "Attenzione"; true on Yes.
bool chiedi(const QString &testo);
// An archive or conversion failure caught at the edge of a window: its
// number and description, critical icon, title "Errore".
void erroreArchivio(const std::exception &e);
} // namespace AvvisoManutenzione
