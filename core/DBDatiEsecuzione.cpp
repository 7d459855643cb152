#include "core/DBDatiEsecuzione.h"
#include "core/DBDatiFileAccanto.h"
#include <sqlite3.h>

namespace DBDati {

// A step that throws leaves the base to roll the transaction back.
TransazioneArchivio::TransazioneArchivio(SqlConnection &db) : SqlTransaction(db) { PrimaPaginaNelGiornale(db); }

bool ErroreDiVincolo(const DbError &e) { return (e.numero() & 0xff) == SQLITE_CONSTRAINT; }

void EseguiSemplice(SqlStatement &st)
{
    try {
        st.run();
    } catch (const DbError &e) {
        st.reset();
        if (!ErroreDiVincolo(e))
            throw;
    }
}

} // namespace DBDati
