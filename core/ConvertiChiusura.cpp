/*
 * Checks both layout conditions first and returns when neither applies. Otherwise it runs only the
 * steps that are needed, in one transaction.
 */
#include "core/ConvertiChiusura.h"
#include "core/Messaggi.h"
#include "core/SchemaArchivio.h"
#include "core/DBDatiEsecuzione.h"
#include "core/Sqlite.h"

namespace ConvertiChiusura {

void Converti(SqlConnection &db)
{
    // Both conditions are read before the transaction opens.
    const bool riscrivi = SchemaArchivio::ChiusuraConRowid(db), statistica = !SchemaArchivio::HaStatisticaTitoli(db);
    if (!riscrivi && !statistica)
        return;
    CursoreAttesa attesa;   // a pass over every daily row
    DBDati::TransazioneArchivio t(db);
    if (riscrivi)
        SchemaArchivio::RiscriviChiusura(db);
    if (statistica)
        SchemaArchivio::CreaStatisticaTitoli(db);
    // An exception from either step skips this commit and goes on to the caller.
    t.commit();
}

} // namespace ConvertiChiusura
