#include "core/Converti_v12_v13.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "core/SchemaArchivio.h"
#include "core/Sqlite.h"

namespace Converti_v12_v13 {
namespace {
const char *const indirizzoSupporto = "supporto@velarix.it";
}

void AggiungiGruppiTitolo(SqlConnection &db)
{
    // Each column carries its relation to Gruppo_Titolo.
    for (const QString &colonna : SchemaArchivio::ColonneGruppiAggiuntivi())
        db.exec(QStringLiteral("ALTER TABLE Titolo ADD COLUMN ") + colonna);
}

void CreaTabellaSplit(SqlConnection &db) { db.exec(SchemaArchivio::TabellaSplit()); }

void RegistraVersione(SqlConnection &db)
{
    const QString versione = QStringLiteral("1.3");
    auto st = db.prepare(QStringLiteral("INSERT INTO Versione (cod_versione, desc_versione) VALUES (?1, ?2)"));
    st.bind(1, versione).bind(2, SchemaArchivio::DescrizioneVersione(versione));
    st.run();
}

bool ConvertiBancaDati(SqlConnection &db)
{
    using Internationalization::TraduciMessaggio;
    try {
        SqlTransaction t(db);
        AggiungiGruppiTitolo(db);
        CreaTabellaSplit(db);
        RegistraVersione(db);
        t.commit();
    } catch (const DbError &e) {
        // The whole first text, address included, is the key of its translation.
        const QString testo = TraduciMessaggio(
            QStringLiteral("Errore nella conversione della banca dati. Ripristinare il backup e provare di nuovo. "
                           "Se l'errore dovesse riproporsi copiare il contenuto di questo messaggio nel corpo di una "
                           "mail ed inviatelo a")
            + QLatin1Char(' ') + QLatin1String(indirizzoSupporto) + QStringLiteral(". Codice di errore: "));
        Messaggi::corrente().mostra(testo + QString::number(e.numero()) + QLatin1Char(' ')
                                        + TraduciMessaggio(QStringLiteral("Descrizione:")) + e.descrizione(),
                                    TraduciMessaggio(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok,
                                    Messaggi::Icona::Errore);
        return false;
    }
    Messaggi::corrente().mostra(TraduciMessaggio(QStringLiteral("Conversione Terminata Correttamente")),
                                TraduciMessaggio(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok,
                                Messaggi::Icona::Informazione);
    return true;
}

} // namespace Converti_v12_v13
