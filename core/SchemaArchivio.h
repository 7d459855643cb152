#pragma once
// The archive's tables. A version 1.2 archive lacks the table Split and the
// columns nome_gruppo_titolo_2..4; the upgrade adds exactly those pieces, so an
// upgraded archive ends up with the same definitions as a new one.
#include <QString>

class SqlConnection;

namespace SchemaArchivio {

// Creates every table of that version (1.2 or 1.3) and its version row.
void CreaTabelle(SqlConnection &db, const QString &versione);

// The pieces the upgrade to 1.3 adds: the columns of the market groups 2 to
// 4, the table Split, and the version row a new or upgraded archive carries.
void AggiungiColonneGruppi(SqlConnection &db);
void CreaTabellaSplit(SqlConnection &db);
void ScriviVersione(SqlConnection &db, const QString &versione);

// The trade tables (Trading_Periodo, Trading_Operazione) and the view
// Trading_Result over them.
void CreaTabelleTrade(SqlConnection &db);
// True while the trades are still in the former single table Trading_Result.
bool TradeInUnaTabella(SqlConnection &db);
// Moves the trades of the former single table into the trade tables, in
// their order, and puts the view in its place; the caller holds the
// transaction.
void DividiTrade(SqlConnection &db);
// A query giving the first free trade number: above every trade and every
// period's block.
QString ProssimoNumeroTrade();
// True while the daily rows are in the former layout (a table with row
// numbers and an index on cod_giorno).
bool ChiusuraConRowid(SqlConnection &db);
// Moves them into the table of a new archive, every row with its values;
// the triggers and views that name Chiusura keep working. The caller holds
// the transaction.
void RiscriviChiusura(SqlConnection &db);

// The table Statistica_Titolo (each security's rows, first and last day) and
// the triggers that keep it whoever writes the daily rows. Creating it fills
// it from the rows; the caller holds the transaction.
bool HaStatisticaTitoli(SqlConnection &db);
void CreaStatisticaTitoli(SqlConnection &db);
// A writer that keeps the table itself for the rows it inserts drops the
// insert trigger inside its transaction and puts it back before the commit:
// the trigger costs a third of an import's time.
void SospendiConteggioInserimenti(SqlConnection &db);
void RiprendiConteggioInserimenti(SqlConnection &db);

} // namespace SchemaArchivio
