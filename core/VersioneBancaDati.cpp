/*
 * Runs the start-up check of the archive. VerificaBancaDati opens it and has VerificaVersione
 * judge the stored version against VersioneRichiesta. It then applies the trade and daily-row
 * conversions in that order, and closes the archive on every path. VerificaVersione takes the
 * reading and the upgrade as functions, so its decision does not depend on how the archive is
 * reached. Every refusal and failure is told to the user here, and false stops the start-up.
 */
#include "core/VersioneBancaDati.h"
#include "core/BancaDati.h"
#include "core/ConvertiChiusura.h"
#include "core/ConvertiTrade.h"
#include "core/Converti_v12_v13.h"
#include "core/DBDati.h"
#include "core/ErroreArchivio.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include <QDir>

namespace Globale {

bool VerificaVersione(const std::function<QString()> &leggiVersione, const std::function<bool()> &converti)
{
    using Internationalization::TraduciMessaggio;
    const QString versione = leggiVersione();
    if (versione == VersioneRichiesta)
        return true;
    // This is a plain text comparison, not a numeric one: with VersioneRichiesta "1.3", "1.2" lies
    // strictly between and is offered the upgrade, while "1.1" and "1.0" fall through to the
    // refusal below.
    if (versione.compare(QLatin1String("1.1"), Qt::CaseSensitive) > 0 &&
        versione.compare(VersioneRichiesta, Qt::CaseSensitive) < 0) {
        const QString domanda = TraduciMessaggio(
            QStringLiteral("La banca dati di Velarix deve essere convertita per funzionare correttamente.") +
            QStringLiteral("Tale conversione avverrà automaticamente, ma è consigliabile fare un backup della "
                           "versione attuale del file veldati.mdb prima di procedere.") +
            QStringLiteral(" Rispondere SI per convertire ORA la banca dati. Rispondere NO per convertire in seguito."));
        const auto risposta = Messaggi::corrente().mostra(domanda, TraduciMessaggio(QStringLiteral("Attenzione")),
                                                          Messaggi::Pulsanti::SiNo, Messaggi::Icona::Errore);
        if (risposta == Messaggi::Risposta::Si)
            return converti(); // a failed upgrade has shown its own message
        Messaggi::corrente().mostra(
            TraduciMessaggio(QStringLiteral("Fare il backup del file veldati.mbd ed eseguire Velarix rispondendo SI "
                                            "al messaggio precedente.")),
            TraduciMessaggio(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok, Messaggi::Icona::Informazione);
        // Declining ends this start-up; the version stays as it was, so the next start asks again.
        return false;
    }
    const QString testo =
        TraduciMessaggio(QStringLiteral("Velarix per funzionare correttamente necessita di una Banca Dati versione")) +
        QStringLiteral(" <") + VersioneRichiesta + QStringLiteral(">. ") +
        TraduciMessaggio(QStringLiteral("La versione corrente è la")) + QStringLiteral(" <") + versione +
        QStringLiteral(">. ") + TraduciMessaggio(QStringLiteral("Scarica la versione corretta dal sito di Velarix."));
    Messaggi::corrente().mostra(testo, TraduciMessaggio(QStringLiteral("Errore")), Messaggi::Pulsanti::Ok,
                                Messaggi::Icona::Errore);
    return false;
}

bool VerificaBancaDati(const QString &cartellaDati)
{
    bool prosegue = false;
    try {
        DBDati::ApriBancaDati(cartellaDati); // a missing file reads as version 1.0 below
        // The && chain stops at the first false: ConvertiTrade runs only when the version was
        // accepted or upgraded, and ConvertiChiusura only when ConvertiTrade also returned true.
        prosegue = VerificaVersione(DBDati::LeggiVersioneBancaDati,
                                    [] { return Converti_v12_v13::ConvertiBancaDati(BancaDati()); })
            && ConvertiTrade::Converti(BancaDati());
        if (prosegue)
            ConvertiChiusura::Converti(BancaDati());
    } catch (const DbError &e) {
        // An archive error from the opening, the version check or any conversion ends the
        // start-up. A fault of the archive itself gets a description naming the archive file; any
        // other error shows its number and text.
        prosegue = false;
        const QString archivio = QDir(cartellaDati).filePath(QStringLiteral("veldati.mdb"));
        Messaggi::corrente().mostra(ErroreArchivio::DellArchivio(e) ? ErroreArchivio::Descrizione(e, archivio)
                                                     : QString::number(e.numero()) + QLatin1Char(' ') + e.descrizione(),
                                    Internationalization::TraduciMessaggio(QStringLiteral("Errore")),
                                    Messaggi::Pulsanti::Ok, Messaggi::Icona::Errore);
    }
    // Reached after both the normal path and a caught archive error, so the archive is closed
    // either way.
    DBDati::ChiudiBancaDati();
    return prosegue;
}

} // namespace Globale
