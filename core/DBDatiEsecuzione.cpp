#include "core/DBDatiEsecuzione.h"
#include <sqlite3.h>

namespace DBDati {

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
