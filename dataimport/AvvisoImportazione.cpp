/*
 * Builds and shows the import messages. `parte` translates trimmed Italian texts. `numero` and
 * `descrizione` read a code and a text from the error kinds the import raises. testoNonRiuscita
 * joins them into the failure message that nonRiuscita shows.
 */
#include "dataimport/AvvisoImportazione.h"
#include "core/ErroreArchivio.h"
#include "core/ErroreNumerato.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "core/Sqlite.h"
#include "dataimport/ErroreImportazione.h"

namespace AvvisoImportazione {

QString parte(const QString &testo)
{
    // Trimming lets a caller pass a piece with surrounding blanks and still find its entry.
    return Internationalization::TraduciMessaggio(testo.trimmed());
}

void informa(const QString &testoTradotto)
{
    Messaggi::corrente().mostra(testoTradotto, parte(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok,
                                Messaggi::Icona::Informazione);
}

bool chiedi(const QString &testoTradotto)
{
    return Messaggi::corrente().mostra(testoTradotto, parte(QStringLiteral("Attenzione")), Messaggi::Pulsanti::SiNo,
                                       Messaggi::Icona::Informazione)
        == Messaggi::Risposta::Si;
}

int numero(const std::exception &e)
{
    // The kinds are tried in this order, and the first that matches gives the number;
    // `descrizione` follows the same order.
    if (const auto *i = dynamic_cast<const ErroreImportazione *>(&e))
        return i->numero();
    if (const auto *db = dynamic_cast<const DbError *>(&e))
        return db->numero();
    if (const auto *n = dynamic_cast<const ErroreNumerato *>(&e))
        return n->numero();
    return 0;
}

QString descrizione(const std::exception &e)
{
    if (const auto *i = dynamic_cast<const ErroreImportazione *>(&e))
        return i->descrizione();
    if (const auto *db = dynamic_cast<const DbError *>(&e))
        return db->descrizione();
    if (const auto *n = dynamic_cast<const ErroreNumerato *>(&e))
        return n->descrizione();
    // Any other exception falls back to what(), read as UTF-8.
    return QString::fromUtf8(e.what());
}

QString testoNonRiuscita(const std::exception &e, const QString &prima)
{
    QString testo = parte(QStringLiteral("Importazione non riuscita:")) + u' ' + QString::number(numero(e)) + u' ' +
                    descrizione(e);
    // Only an archive error can add a remedy, on a line of its own, and only when ErroreArchivio
    // returns a non-empty one.
    if (const auto *db = dynamic_cast<const DbError *>(&e))
        if (const QString rimedio = ErroreArchivio::Rimedio(*db); !rimedio.isEmpty())
            testo += u'\n' + rimedio;
    // `prima` goes in front, with one blank between.
    if (!prima.isEmpty())
        testo = prima + u' ' + testo;
    return testo;
}

void nonRiuscita(const std::exception &e, const QString &prima) { informa(testoNonRiuscita(e, prima)); }

} // namespace AvvisoImportazione
