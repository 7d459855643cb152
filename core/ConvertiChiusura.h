#pragma once
// Upgrade of the daily rows of an archive made before they lived in their
// key's tree (SchemaArchivio), and of one made before each security's count
// and first and last day were kept beside them: one transaction at
// start-up, every row kept.
class SqlConnection;

namespace ConvertiChiusura {

// Nothing to do on an archive of the current layout. A failure rolls back,
// leaving the archive exactly as it was, and reaches the caller.
void Converti(SqlConnection &db);

} // namespace ConvertiChiusura
