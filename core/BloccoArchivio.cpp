/*
 * Holds the lock file beside the archive for the whole run. Prendi takes it without waiting; when
 * another program holds it, Prendi shows a message that depends on whether the holder is on this
 * computer.
 */
#include "core/BloccoArchivio.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include <QDir>
#include <QSysInfo>

BloccoArchivio::BloccoArchivio(const QString &cartellaDati)
    : archivio_(QDir(cartellaDati).filePath(QStringLiteral("veldati.mdb"))),
      blocco_(QDir(cartellaDati).filePath(QStringLiteral("veldati.mdb.lock")))
{
    blocco_.setStaleLockTime(0); // held for the whole run: only a dead owner frees it
}

bool BloccoArchivio::Prendi()
{
    // True when this object already holds the lock, takes it now, or fails for any reason other
    // than another holder. Only LockFailedError reaches the message.
    if (blocco_.isLocked() || blocco_.tryLock(0) || blocco_.error() != QLockFile::LockFailedError)
        return true;
    using Internationalization::TraduciMessaggio;
    qint64 pid = 0;
    QString host, programma;
    // A lock from another computer cannot be checked for a live program:
    // only the user can tell whether one still runs there.
    const bool altroComputer = blocco_.getLockInfo(&pid, &host, &programma) && !host.isEmpty() &&
                               host != QSysInfo::machineHostName();
    // Only the other-computer message names the lock file for the user to delete.
    const QString testo =
        altroComputer
            ? TraduciMessaggio(QStringLiteral("L'archivio {1} è in uso da un programma Velarix sul computer {2}. "
                                              "Chiudere il programma su quel computer; se lì nessun programma "
                                              "Velarix è aperto cancellare il file {3}. Poi avviare di nuovo Velarix."),
                               QString(), QDir::toNativeSeparators(archivio_), host,
                               QDir::toNativeSeparators(blocco_.fileName()))
            : TraduciMessaggio(QStringLiteral("L'archivio {1} è già in uso da un altro programma Velarix. "
                                              "Chiudere l'altro programma e avviare di nuovo Velarix."),
                               QString(), QDir::toNativeSeparators(archivio_));
    Messaggi::corrente().mostra(testo, TraduciMessaggio(QStringLiteral("Errore")), Messaggi::Pulsanti::Ok,
                                Messaggi::Icona::Errore);
    // The caller ends the program.
    return false;
}
