#pragma once
// The archive's tables. A version 1.2 archive lacks the table Split and the
// columns nome_gruppo_titolo_2..4; the upgrade adds exactly those pieces, so an
// upgraded archive ends up with the same definitions as a new one.
#include <QString>
#include <QStringList>

class SqlConnection;

namespace SchemaArchivio {

// Creates every table of that version (1.2 or 1.3) and its version row.
void CreaTabelle(SqlConnection &db, const QString &versione);

// Column definitions of the market groups 2 to 4, for ALTER TABLE ... ADD COLUMN.
QStringList ColonneGruppiAggiuntivi();
// The CREATE statement of the table Split.
QString TabellaSplit();

// The version row a new or upgraded archive carries.
QString DescrizioneVersione(const QString &versione);

} // namespace SchemaArchivio
