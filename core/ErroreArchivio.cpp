/*
 * Sorts archive engine errors by their primary result code and turns them into user messages.
 * DellArchivio decides whether the fault lies with the file or its disk, and Rimedio picks the
 * translated advice only for those codes. Descrizione and Testo build the full text and append the
 * remedy only when Rimedio returns one.
 */
#include "core/ErroreArchivio.h"
#include "core/ErroreNumerato.h"
#include "core/Internationalization.h"
#include <QDir>
#include <sqlite3.h>

namespace ErroreArchivio {

bool DellArchivio(const DbError &e)
{
    // Only the low byte is compared, so an extended code falls into its primary case: an extended
    // I/O error still matches SQLITE_IOERR.
    switch (e.numero() & 0xff) {
    case SQLITE_PERM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
    case SQLITE_NOTADB:
        return true;
    default:
        return false;
    }
}

QString Rimedio(const DbError &e)
{
    // Non-archive errors return an empty string here, which Descrizione and Testo read as no
    // remedy line.
    if (!DellArchivio(e))
        return QString();
    const char *testo = nullptr;
    switch (e.numero() & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
        testo = "L'archivio è di sola lettura: dare il permesso di scrittura al file e alla sua cartella e riprovare.";
        break;
    case SQLITE_FULL:
        testo = "Il disco dell'archivio è pieno: liberare spazio e riprovare.";
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        testo = "L'archivio è bloccato da un altro programma: chiudere l'altro programma e riprovare.";
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        // The side files belong to the damaged file: beside a backup they would be written into it.
        testo = "Il file è danneggiato o non è un archivio di Velarix: rimetterne al suo posto una copia di sicurezza "
                "e cancellare i file accanto a esso il cui nome finisce in -journal o -wal o -shm.";
        break;
    default: // input and output, a file that cannot be opened, no memory
        testo = "L'archivio non si può leggere o scrivere: controllare il disco e la cartella dell'archivio e riprovare.";
        break;
    }
    return Internationalization::TraduciMessaggio(QString::fromUtf8(testo));
}

QString Descrizione(const DbError &e, const QString &archivio)
{
    QString testo = Internationalization::TraduciMessaggio(QStringLiteral("Archivio:")) + u' ' +
                    QDir::toNativeSeparators(archivio) + u'\n' + QString::number(e.numero()) + u' ' + e.descrizione();
    if (const QString rimedio = Rimedio(e); !rimedio.isEmpty())
        testo += u'\n' + rimedio;
    return testo;
}

QString Testo(const std::exception &e)
{
    // An archive error is tried first, then a numbered one, else the standard what() text, so a
    // DbError always gets its remedy line when it has one.
    if (const auto *db = dynamic_cast<const DbError *>(&e)) {
        const QString rimedio = Rimedio(*db);
        return QString::number(db->numero()) + u' ' + db->descrizione() +
               (rimedio.isEmpty() ? QString() : u'\n' + rimedio);
    }
    if (const auto *n = dynamic_cast<const ErroreNumerato *>(&e))
        return QString::number(n->numero()) + u' ' + n->descrizione();
    return QString::fromUtf8(e.what());
}

} // namespace ErroreArchivio
