/*
 * Returns true at once when the trades are already split. Otherwise it splits them in one
 * transaction. A DbError is shown to the user and returns false; other exceptions reach the
 * caller.
 */
#include "core/ConvertiTrade.h"
#include "core/Converti_v12_v13.h"
#include "core/SchemaArchivio.h"
#include "core/DBDatiEsecuzione.h"
#include "core/Sqlite.h"

namespace ConvertiTrade {

bool Converti(SqlConnection &db)
{
    try {
        if (!SchemaArchivio::TradeInUnaTabella(db))
            return true;
        DBDati::TransazioneArchivio t(db);
        SchemaArchivio::DividiTrade(db);
        t.commit();
    } catch (const DbError &e) {
        Converti_v12_v13::MostraErrore(e);
        return false;
    }
    return true;
}

} // namespace ConvertiTrade
