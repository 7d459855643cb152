/*
 * Keeps one process-wide check in a function-local static. Rifiuta runs it only when one is set,
 * and TransazioneAperta asks the shared connection directly.
 */
#include "core/CompitoLungo.h"
#include "core/BancaDati.h"
#include <sqlite3.h>

namespace CompitoLungo {
namespace {
std::function<bool()> &controllo()
{
    static std::function<bool()> c;
    return c;
}
} // namespace

void ImpostaControllo(std::function<bool()> c) { controllo() = std::move(c); }

// An empty check refuses nothing.
bool Rifiuta() { return controllo() && controllo()(); }

bool TransazioneAperta()
{
    const SqlConnection &db = BancaDati();
    // SQLite's autocommit is off (0) only inside an explicit transaction.
    return db.isOpen() && sqlite3_get_autocommit(db.handle()) == 0;
}
} // namespace CompitoLungo
