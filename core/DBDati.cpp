#include "core/DBDati.h"
#include "core/BancaDati.h"
#include "core/ErroreArchivio.h"
#include "core/FileGruppoLavoro.h"
#include "core/Globale.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "core/Sqlite.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>

namespace DBDati {

void ApriBancaDati(const QString &cartellaDati) { ApriBancaDati(cartellaDati, LoginArchivio::corrente()); }

void ApriBancaDati(const QString &cartellaDati, const LoginArchivio &login)
{
    const QDir dir(cartellaDati);
    const QString gruppo = dir.filePath(QStringLiteral("Velarix.MDW"));
    const QString archivio = dir.filePath(QStringLiteral("veldati.mdb"));
    if (!QFile::exists(gruppo) || !QFile::exists(archivio)) {
        using Internationalization::TraduciMessaggio;
        Messaggi::corrente().mostra(TraduciMessaggio(QStringLiteral("Veldati.mdb non trovato.")) + QLatin1Char(' ')
                                        + TraduciMessaggio(QStringLiteral("Consultare le FAQ sul sito di Velarix")),
                                    QStringLiteral("Velarix"), Messaggi::Pulsanti::Ok, Messaggi::Icona::Nessuna);
        return;
    }
    FileGruppoLavoro::Verifica(gruppo, login);

    SqlConnection &db = BancaDati();
    try {
        db.open(archivio);
        // The engine reads the file lazily: a damaged one must fail here, not later.
        {
            auto tabelle = db.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            // An empty file opens as an empty database: it holds no archive at all.
            if (tabelle.next() && tabelle.int64(0) == 0)
                throw DbError(SQLITE_NOTADB, QString::fromUtf8(sqlite3_errstr(SQLITE_NOTADB)));
        }
        // While open, commits append to a log beside the archive and are
        // synced there: one write a commit instead of the journal's several.
        // A commit is on disk when it returns; a commit cut short is never
        // seen. Closing folds the log back into the archive.
        db.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        db.exec(QStringLiteral("PRAGMA synchronous = FULL"));
        // Imports touch the pages of three trees a row all over a large
        // archive: a cache of up to 64 MB keeps them from the disk.
        db.exec(QStringLiteral("PRAGMA cache_size = -65536"));
    } catch (...) {
        db.close();
        throw;
    }
}

void ChiudiBancaDati()
{
    SqlConnection &db = BancaDati();
    // Back to the plain journal: the log is folded into the archive and
    // removed, so a closed archive is one file that any tool opens as it is.
    // Another connection still open keeps the log; the last to close folds it.
    if (db.isOpen()) {
        try {
            db.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        } catch (const DbError &) {
        }
    }
    db.close();
}

void CompattaBancaDati(const QString &cartellaDati)
{
    const QDir dir(cartellaDati);
    const QString archivio = dir.filePath(QStringLiteral("veldati.mdb"));
    const QString nuovo = dir.filePath(QStringLiteral("new_veldati.mdb"));
    if (!QFile::exists(archivio))
        return;
    // Only a compaction writes this file, and a finished one renames it: one
    // still there is the unfinished copy of a run that was stopped.
    if (QFile::exists(nuovo) && !QFile::remove(nuovo))
        return;
    bool completa = false;
    try {
        SqlConnection db;
        db.open(archivio);
        auto st = db.prepare(QStringLiteral("VACUUM INTO ?1"));
        st.bind(1, nuovo);
        st.run();
        completa = true;
    } catch (const DbError &) {
    }
    // The copy must be on disk before it takes the archive's place in one rename.
    QFile copia(nuovo);
    completa = completa && copia.open(QIODevice::ReadWrite) && ::fsync(copia.handle()) == 0;
    copia.close();
    // A log beside the archive belongs to a connection still open on it:
    // a new file in its place would receive that log's pages.
    completa = completa && !QFile::exists(archivio + QStringLiteral("-wal"));
    if (!completa || std::rename(QFile::encodeName(nuovo).constData(), QFile::encodeName(archivio).constData()) != 0)
        QFile::remove(nuovo);  // the archive is untouched; our incomplete copy must not block the next compaction
}

QString CartellaProgramma()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QStringList EseguiScriptMsql(const QString &cartella)
{
    QStringList nomi = Globale::ElencaFileMsql(cartella);
    Globale::OrdinaStringhe(nomi);
    const QDir dir(cartella);
    QStringList falliti;
    for (const QString &nome : nomi) {
        const QString percorso = dir.filePath(nome);
        try {
            BancaDati().exec(LeggiFileTesto(nome, cartella));
            QFile::remove(percorso);
        } catch (const DbError &e) {
            const QString errore = Globale::NomeFileErrore(percorso);
            falliti << (QFile::rename(percorso, errore) ? errore : percorso) + QStringLiteral(": ") +
                           QString::number(e.numero()) + QLatin1Char(' ') + e.descrizione();
        }
    }
    return falliti;
}

QString LeggiFileTesto(const QString &nomeFile, const QString &cartella)
{
    QFile f(QDir(cartella).filePath(nomeFile));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QByteArray testo;
    while (!f.atEnd()) {
        QByteArray riga = f.readLine();
        while (riga.endsWith('\n') || riga.endsWith('\r'))
            riga.chop(1);
        testo += riga;
    }
    return QString::fromUtf8(testo);
}

QString LeggiVersioneBancaDati()
{
    try {
        auto st = BancaDati().prepare(QStringLiteral("Select Max(Cod_Versione) as MaxCodVersione from Versione"));
        if (st.next() && !st.isNull(0))
            return st.text(0);
    } catch (const DbError &e) {
        if (ErroreArchivio::DellArchivio(e)) // a damaged archive is no old version
            throw;
    }
    return QStringLiteral("1.0");
}

} // namespace DBDati
