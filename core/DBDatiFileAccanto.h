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

// Every archive file carries an identity in its first page (the engine's
// user version): a random number, never 0, that creation, compaction and
// every open give anew. A journal holds the first page as it was when its
// write began, so it names the file it belongs to; two files share an
// identity only while they are one file.
qint32 NuovaIdentita(qint32 diversaDa = 0);
// The identity of the file open in `db` (0 for a file from before identities).
qint32 LeggiIdentita(SqlConnection &db);
// Writes `identita` into the file open in `db`, inside the caller's transaction.
void ScriviIdentita(SqlConnection &db, qint32 identita);
// The first step of every write transaction on the archive
// (TransazioneArchivio, DBDatiEsecuzione.h): the identity written again as
// it is puts the first page into the journal before any other page, so that
// the journal of a write stopped half way names its file. MettiDaParteEstranei
// rests on it.
void PrimaPaginaNelGiornale(SqlConnection &db);

// How a side file is set aside: the file system's rename (RinominaFile)
// unless the caller gives another. True when the file has its new name.
using Rinomina = bool (*)(const QString &da, const QString &a);
bool RinominaFile(const QString &da, const QString &a);

// Before the archive is opened: a side file left over from another main file
// (a main file put back from a backup beside the log or journal of a run
// that did not close) is renamed so the engine does not write it into the
// archive. A log beside a main file not in log mode is never its own. A
// journal is its own only when its saved first page has the file's identity
// and either is the file's first page byte for byte (the write had not
// rewritten it) or is the state just before it (the change counter one
// less). A journal without a saved first page is its own only when writing
// it back changes nothing, or, for a file from before identities, when the
// file is as large as the journal says it was. A journal with nothing in it
// is removed. Returns "old -> new" for each file set aside. A file that
// cannot be set aside throws DbError naming it and the archive: opened, the
// archive would receive it.
QStringList MettiDaParteEstranei(const QString &archivio, Rinomina rinomina = RinominaFile);

// Before the archive is opened: a log beside a main file in log mode (left
// by an older build) cannot be told to belong to it, yet it may hold the last
// commits. Both files are copied first, so that either state can be put
// back; returns the copies' names (none when there is no such log). Throws
// DbError, and nothing is opened, when a copy cannot be made.
QStringList ConservaLog(const QString &archivio);

} // namespace DBDati
