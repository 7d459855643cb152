#pragma once
// One program per archive: a lock file beside the archive, held for as long
// as the program runs. A lock left by a program that ended without removing
// it (a crash, a kill) on this computer is taken over, since its process no
// longer exists; one from another computer is never taken over.
#include <QLockFile>
#include <QString>

class BloccoArchivio {
public:
    explicit BloccoArchivio(const QString &cartellaDati = QStringLiteral("dati"));
    // Takes the lock; when another program holds it, tells the user (which
    // archive, on which computer, what to do) and returns false. A folder where no lock file can
    // be written takes no lock: nothing can be written there either.
    bool Prendi();

private:
    QString archivio_;
    QLockFile blocco_;
};
