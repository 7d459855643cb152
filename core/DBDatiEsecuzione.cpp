#include "core/DBDatiEsecuzione.h"
#include "core/BancaDati.h"
#include <sqlite3.h>

namespace DBDati {

bool ErroreDiVincolo(const DbError &e) { return (e.numero() & 0xff) == SQLITE_CONSTRAINT; }

namespace {
SqlConnection &aperta()
{
    if (!BancaDati().isOpen())
        throw DbError(SQLITE_MISUSE, QStringLiteral("The archive is not open"));
    return BancaDati();
}
} // namespace

TransazioneArchivio::TransazioneArchivio() : t_(aperta()) {}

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
