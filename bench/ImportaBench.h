#pragma once
// Our import of an exchange file into a new empty archive at `dati`, opened
// as the program opens it: the seconds from the open to the end of the
// close, negative when rows failed.
#include "core/ArchivioVuoto.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include "core/Progresso.h"
#include "dataimport/Importa.h"
#include "dataimport/ImportaDati.h"
#include <QDir>
#include <QElapsedTimer>
#include <QString>

inline double ImportaInArchivioNuovo(const QString &file, const QString &dati)
{
    QDir(dati).removeRecursively();
    CreaArchivioVuoto(dati);
    DBDati::ApriBancaDati(dati);
    QElapsedTimer t;
    t.start();
    ProgressoMuto progresso;
    int64_t fallite = 0;
    {
        Importa scrittori(BancaDati());
        ImportaDati importa(scrittori);
        fallite = importa.ImportaFileDati(file, 0, progresso).conteggio.fallite;
    }
    DBDati::ChiudiBancaDati();
    const double s = static_cast<double>(t.nsecsElapsed()) / 1e9;
    return fallite == 0 ? s : -1;
}
