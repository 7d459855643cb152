/*
 * Upgrades an archive from version 1.2 to 1.3: it adds the group columns, creates the split table
 * and records "1.3" as the version, all in one transaction. A DbError is shown through
 * MostraErrore and returns false. Success tells the user and returns true. MostraErrore also
 * serves ConvertiTrade.
 */
#include "core/Converti_v12_v13.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "core/SchemaArchivio.h"
#include "core/DBDatiEsecuzione.h"
#include "core/Sqlite.h"

namespace Converti_v12_v13 {

void AggiungiGruppiTitolo(SqlConnection &db) { SchemaArchivio::AggiungiColonneGruppi(db); }

void CreaTabellaSplit(SqlConnection &db) { SchemaArchivio::CreaTabellaSplit(db); }

void RegistraVersione(SqlConnection &db) { SchemaArchivio::ScriviVersione(db, QStringLiteral("1.3")); }

void MostraErrore(const DbError &e)
{
    using Internationalization::TraduciMessaggio;
    // The whole first text, address included, is the key of its translation.
    const QString testo = TraduciMessaggio(
        QStringLiteral("Errore nella conversione della banca dati. Ripristinare il backup e provare di nuovo. "
                       "Se l'errore dovesse riproporsi copiare il contenuto di questo messaggio nel corpo di una "
                       "mail ed inviatelo a supporto@velarix.it. Codice di errore: "));
    // Joins the translated text, the error number, the translated "Descrizione:" and the error's
    // description into one message.
    Messaggi::corrente().mostra(testo + QString::number(e.numero()) + QLatin1Char(' ')
                                    + TraduciMessaggio(QStringLiteral("Descrizione:")) + e.descrizione(),
                                TraduciMessaggio(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok,
                                Messaggi::Icona::Errore);
}

bool ConvertiBancaDati(SqlConnection &db)
{
    using Internationalization::TraduciMessaggio;
    try {
        // One transaction, so the version is recorded only together with the other two changes.
        DBDati::TransazioneArchivio t(db);
        AggiungiGruppiTitolo(db);
        CreaTabellaSplit(db);
        RegistraVersione(db);
        t.commit();
    } catch (const DbError &e) {
        MostraErrore(e);
        return false;
    }
    // Shown only after the commit has succeeded.
    Messaggi::corrente().mostra(TraduciMessaggio(QStringLiteral("Conversione Terminata Correttamente")),
                                TraduciMessaggio(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok,
                                Messaggi::Icona::Informazione);
    return true;
}

} // namespace Converti_v12_v13
