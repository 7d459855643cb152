#include "core/ArchivioVuoto.h"
#include "core/FileGruppoLavoro.h"
#include "core/SchemaArchivio.h"
#include "core/Sqlite.h"
#include <QDir>
#include <QFile>

void CreaArchivioVuoto(const QString &cartella, const QString &versione)
{
    const QDir dir(cartella);
    const QString archivio = dir.filePath(QStringLiteral("veldati.mdb"));
    const QString gruppo = dir.filePath(QStringLiteral("Velarix.MDW"));
    for (const QString &f : {archivio, gruppo})
        if (QFile::exists(f))
            throw DbError(1, QStringLiteral("%1 exists already: it is left as it is. Move it away first "
                                            "to create a new empty archive.").arg(QDir::toNativeSeparators(f)));
    if (!QDir().mkpath(cartella))
        throw DbError(1, QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(cartella)));

    try {
        SqlConnection db;
        db.open(archivio, true);
        SqlTransaction t(db);
        SchemaArchivio::CreaTabelle(db, versione);
        t.commit();
        db.close();
        FileGruppoLavoro::Scrivi(gruppo, LoginArchivio::corrente());
    } catch (...) {
        // Both files are ours: nothing half-made stays behind.
        QFile::remove(archivio);
        QFile::remove(gruppo);
        throw;
    }
}
