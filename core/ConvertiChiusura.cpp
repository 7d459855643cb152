#include "core/ConvertiChiusura.h"
#include "core/Messaggi.h"
#include "core/SchemaArchivio.h"
#include "core/Sqlite.h"

namespace ConvertiChiusura {

void Converti(SqlConnection &db)
{
    if (!SchemaArchivio::ChiusuraConRowid(db))
        return;
    CursoreAttesa attesa;   // a copy of every daily row
    SqlTransaction t(db);
    SchemaArchivio::RiscriviChiusura(db);
    t.commit();
}

} // namespace ConvertiChiusura
