#pragma once
// One program per archive: a lock file beside the archive, held for as long
// as the program runs. A lock left by a program that ended without removing
// it (a crash, a kill) is taken over, since its process no longer exists.
#include <QLockFile>
#include <QString>

class BloccoArchivio {
public:
    explicit BloccoArchivio(const QString &cartellaDati = QStringLiteral("dati"));
    // Takes the lock; when another program holds it, tells the user (which
    // archive, what to do) and returns false. A folder where no lock file can
    // be written takes no lock: nothing can be written there either.
    bool Prendi();

private:
    QString archivio_;
    QLockFile blocco_;
};
