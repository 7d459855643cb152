#pragma once
// The report of a fault of the archive itself (read-only, full, locked,
// damaged, unreadable): which file, the engine's number and text, and what
// the user can do about it, in the user's language.
#include "core/Sqlite.h"
#include <QString>

namespace ErroreArchivio {
// True when the fault lies with the archive file or its disk (read-only,
// full, locked, damaged, unreadable), not with the values written: no later
// write can succeed either.
bool DellArchivio(const DbError &e);
// What the user can do; empty for an error that is not the archive's.
QString Rimedio(const DbError &e);
// "Archive: <file>", the engine's number and text and, when there is one, the remedy.
QString Descrizione(const DbError &e, const QString &archivio);
// Any error as a message shows it: the number and text of an archive or
// numbered error (the bare text of another), then the remedy of an archive fault.
QString Testo(const std::exception &e);
} // namespace ErroreArchivio
