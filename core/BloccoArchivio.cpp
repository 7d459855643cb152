#include "core/BloccoArchivio.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include <QDir>

BloccoArchivio::BloccoArchivio(const QString &cartellaDati)
    : archivio_(QDir(cartellaDati).filePath(QStringLiteral("veldati.mdb"))),
      blocco_(QDir(cartellaDati).filePath(QStringLiteral("veldati.mdb.lock")))
{
    blocco_.setStaleLockTime(0); // held for the whole run: only a dead owner frees it
}

bool BloccoArchivio::Prendi()
{
    if (blocco_.isLocked() || blocco_.tryLock(0) || blocco_.error() != QLockFile::LockFailedError)
        return true;
    using Internationalization::TraduciMessaggio;
    Messaggi::corrente().mostra(
        TraduciMessaggio(QStringLiteral("L'archivio {1} è già in uso da un altro programma Velarix. "
                                        "Chiudere l'altro programma e avviare di nuovo Velarix."),
                         QString(), QDir::toNativeSeparators(archivio_)),
        TraduciMessaggio(QStringLiteral("Errore")), Messaggi::Pulsanti::Ok, Messaggi::Icona::Errore);
    return false;
}
