/*
 * Creates an empty archive and its workgroup file. Creation fails if either file exists. Otherwise
 * it makes the folder, writes the schema and a new identity in one transaction, closes the archive
 * and checks the close, then writes the workgroup file. Any exception on the way deletes both
 * files and those beside the archive, then is thrown again.
 */
#include "core/ArchivioVuoto.h"
#include "core/DBDatiEsecuzione.h"
#include "core/DBDatiFileAccanto.h"
#include "core/FileGruppoLavoro.h"
#include "core/Internationalization.h"
#include "core/SchemaArchivio.h"
#include "core/Sqlite.h"
#include <QDir>
#include <QFile>
#include <sqlite3.h>

using Internationalization::TraduciMessaggio;

void CreaArchivioVuoto(const QString &cartella, const QString &versione)
{
    const QDir dir(cartella);
    const QString archivio = dir.filePath(QStringLiteral("veldati.mdb"));
    const QString gruppo = dir.filePath(QStringLiteral("Velarix.MDW"));
    // Checked before anything is written, so an existing archive is neither touched nor removed by
    // the cleanup below.
    for (const QString &f : {archivio, gruppo})
        if (QFile::exists(f))
            throw DbError(1, QStringLiteral("%1 exists already: it is left as it is. Move it away first "
                                            "to create a new empty archive.").arg(QDir::toNativeSeparators(f)));
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(cartella))
        throw DbError(1, QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(cartella)));

    try {
        SqlConnection db;
        db.open(archivio, true);
        DBDati::TransazioneArchivio t(db);
        SchemaArchivio::CreaTabelle(db, versione);
        DBDati::ScriviIdentita(db, DBDati::NuovaIdentita());
        t.commit();
        // An archive left with its journal beside it is not the one just
        // written: the next open would roll the tables back.
        if (const QStringList errori = DBDati::ChiudiFile(db); !errori.isEmpty())
            throw DbError(SQLITE_IOERR, TraduciMessaggio(QStringLiteral("L'archivio {1} non si è chiuso correttamente:"),
                                                         QString(), QDir::toNativeSeparators(archivio)) +
                                            QLatin1Char(' ') + errori.join(QStringLiteral("; ")));
        // The workgroup file is written only after the archive has closed without errors.
        FileGruppoLavoro::Scrivi(gruppo, LoginArchivio::corrente());
    } catch (...) {
        // Both files are ours: nothing half-made stays behind.
        QStringList nostri = DBDati::FileAccanto(archivio);
        nostri << archivio << gruppo;
        for (const QString &f : nostri)
            QFile::remove(f);
        throw;
    }
}
