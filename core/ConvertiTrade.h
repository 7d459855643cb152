#pragma once
// Upgrade of the trades of an archive that still holds them in the single
// table Trading_Result: they move to the trade tables (SchemaArchivio), every
// row with its values and its order, in one transaction at start-up.
class SqlConnection;

namespace ConvertiTrade {

// True when the archive's trades are in the trade tables, already or after
// the move. On failure the archive stays exactly as it was, the user is
// told, and false ends the start-up.
bool Converti(SqlConnection &db);

} // namespace ConvertiTrade
