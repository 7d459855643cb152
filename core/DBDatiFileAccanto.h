#pragma once
// The files that belong with the archive file while a write is under way or
// after a run that did not close: the journal of the write (-journal) and,
// from runs in log mode, the log and its index (-wal, -shm). The engine
// writes any of them into the main file when it opens it, whatever file
// was put in the main file's place meanwhile.
#include <QString>
#include <QStringList>

class SqlConnection;

namespace DBDati {

// The side files of `archivio` that exist now.
QStringList FileAccanto(const QString &archivio);

// Closes `db`; what leaves its file not whole on its own, a line each for the
// user: the engine's refusal to close, a side file still beside it (unless
// another process holds the file: then the side file is that process's).
QStringList ChiudiFile(SqlConnection &db);

// Before the archive is opened: a side file left over from another main file
// (a main file put back from a backup beside the log or journal of a run
// that did not close) is renamed so the engine does not write it into the
// archive. A log beside a main file not in log mode is never its own; a
// journal is its own when it holds the first page of the file's current
// state or of the state just before. A journal with nothing in it is
// removed. Returns "old -> new" for each file set aside.
QStringList MettiDaParteEstranei(const QString &archivio);

} // namespace DBDati
