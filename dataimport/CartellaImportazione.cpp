/*
 * Imports the .dat files waiting in the "importa" folder under the program folder. The same
 * name-sorted listing serves the question at start, the size total that sets the progress range,
 * and the import loop. Each file goes through ImportaFileDati. A clean file is deleted, while one
 * with failed rows or no rows is renamed by Globale::NomeFileErrore; each outcome goes to the
 * RegistroImportazione. A closing message sums up the run, and the log text comes back in the
 * Esito.
 */
#include "dataimport/CartellaImportazione.h"
#include "core/ErroreArchivio.h"
#include "core/Formato.h"
#include "core/Globale.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "dataimport/AvvisoImportazione.h"
#include "dataimport/ImportaDati.h"
#include "dataimport/RegistroImportazione.h"
#include <QDir>
#include <QFileInfo>

namespace {
QString tr(const QString &testo, const QString &p1 = QString())
{
    return Internationalization::TraduciMessaggio(testo, QString(), p1);
}

QFileInfoList fileInAttesa(const QString &cartellaProgramma)
{
    // The listing keeps only plain files matching *.dat, sorted by name, so files are imported in
    // name order; a missing folder gives an empty list.
    return QDir(CartellaImportazione::Cartella(cartellaProgramma))
        .entryInfoList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name);
}

} // namespace

QString CartellaImportazione::Cartella(const QString &cartellaProgramma)
{
    return QDir(cartellaProgramma).filePath(QStringLiteral("importa"));
}

int64_t CartellaImportazione::DimensioneFileDaImportare(const QString &cartellaProgramma)
{
    int64_t totale = 0;
    // Sizes are in bytes; the total becomes the progress range.
    for (const QFileInfo &f : fileInAttesa(cartellaProgramma))
        totale += f.size();
    return totale;
}

bool CartellaImportazione::ControllaDatiDaImportare(const QString &cartellaProgramma)
{
    // A folder holding only empty .dat files totals 0, so no question is asked.
    if (DimensioneFileDaImportare(cartellaProgramma) < 1)
        return false;
    return Messaggi::corrente().mostra(tr(QStringLiteral("Sono presenti dati da importare. Procedere con l'importazione?")),
                                       tr(QStringLiteral("Domanda")), Messaggi::Pulsanti::SiNo,
                                       Messaggi::Icona::Domanda) == Messaggi::Risposta::Si;
}

CartellaImportazione::Esito CartellaImportazione::ImportaCartellaDati(const QString &cartellaProgramma,
                                                                     Progresso &progresso, SqlConnection &db)
{
    Esito esito;
    const int64_t totale = DimensioneFileDaImportare(cartellaProgramma);
    // Zero also covers only empty .dat files; `esito` returns as constructed, before mostraLog and
    // log are set.
    if (totale == 0) {
        Messaggi::corrente().mostra(tr(QStringLiteral("Non sono presenti dati da importare")),
                                    tr(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok,
                                    Messaggi::Icona::Informazione);
        return esito;
    }
    int64_t fatti = 0;
    // The range is in bytes, not files: files of 300 and 700 bytes give 0..1000, and the bar reads
    // 300 after the first.
    progresso.Intervallo(0, totale);
    progresso.StepEseguiti(fatti);
    RegistroImportazione log;
    try {
        // The writers and the importer are built inside the try, so a failure while setting them
        // up is reported like any other.
        Importa scrittori(db);
        ImportaDati importa(scrittori);
        for (const QFileInfo &f : fileInAttesa(cartellaProgramma)) {
            const QString percorso = f.filePath();
            const ConteggioRighe conteggio = importa.ImportaFileDati(percorso, fatti, progresso, log);
            fatti += f.size();
            // A file with no rows read is treated as failed even when no row failed: lette 0 and
            // fallite 0 still rename it.
            const bool senzaRighe = conteggio.lette == 0;
            if (conteggio.fallite > 0 || senzaRighe) {
                // Kept for the user to mend, out of the next run's pending files.
                const QString nuovo = Globale::NomeFileErrore(f.filePath());
                ++esito.fileConErrori;
                esito.righeFallite += conteggio.fallite;
                esito.fileSenzaRighe += senzaRighe ? 1 : 0;
                // When the rename fails, the file keeps its .dat name and is listed again on the
                // next run; the log says so.
                if (QFile::rename(percorso, nuovo))
                    log.AggiungiSempre(
                        (senzaRighe ? tr(QStringLiteral("Il file non ha righe di dati ed è stato rinominato in:"))
                                    : Internationalization::TraduciConteggio(
                                          conteggio.fallite,
                                          QStringLiteral("Il file ha {1} riga non importata ed è stato rinominato in:"),
                                          QStringLiteral("Il file ha {1} righe non importate ed è stato rinominato in:"),
                                          Formato::Conteggio(conteggio.fallite))) +
                        u' ' + nuovo + QStringLiteral("\r\n"));
                else
                    log.AggiungiSempre(tr(QStringLiteral("Il file ha righe non importate e non si è potuto rinominare:")) + u' ' +
                                       percorso + QStringLiteral("\r\n"));
            } else if (!QFile::remove(percorso)) {
                // A file imported but not deleted keeps matching *.dat, so the next run reads it
                // again.
                log.AggiungiSempre(tr(QStringLiteral("Il file importato non si è potuto cancellare:")) + u' ' + percorso +
                                   QStringLiteral("\r\n"));
            }
            // Only now may a stop end the run: the file in the archive no longer waits.
            progresso.StepEseguiti(fatti);
        }
    } catch (const std::exception &e) {
        // The file in hand stays waiting as it was, whatever the fault.
        const int numero = AvvisoImportazione::numero(e);
        const auto *archivio = dynamic_cast<const DbError *>(&e);
        // A fault of the archive itself is described with the path of `db`; any other error shows
        // its number and description.
        const QString causa = archivio && ErroreArchivio::DellArchivio(*archivio)
                                  ? ErroreArchivio::Descrizione(*archivio, db.path())
                                  : (numero >= 0 ? QStringLiteral(" ") : QString()) + QString::number(numero) +
                                        QStringLiteral(" ") + AvvisoImportazione::descrizione(e);
        Messaggi::corrente().mostra(tr(QStringLiteral("L'importazione non è andata a buon fine")) + QStringLiteral(" - ") +
                                        causa,
                                    tr(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok, Messaggi::Icona::Errore);
        return esito;
    }
    // Failed rows decide the message before empty files do: with 2 failed rows and 1 empty file,
    // the message counts only the 2 rows.
    if (esito.righeFallite == 0 && esito.fileSenzaRighe == 0)
        Messaggi::corrente().mostra(tr(QStringLiteral("L'importazione è terminata correttamente")),
                                    tr(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok,
                                    Messaggi::Icona::Informazione);
    else if (esito.righeFallite == 0)
        Messaggi::corrente().mostra(
            Internationalization::TraduciConteggio(
                esito.fileSenzaRighe,
                QStringLiteral("L'importazione è terminata ma {1} file non contiene righe di dati riconoscibili "
                               "ed è stato rinominato in .err: vedere il registro dell'importazione."),
                QStringLiteral("L'importazione è terminata ma {1} file non contengono righe di dati riconoscibili "
                               "e sono stati rinominati in .err: vedere il registro dell'importazione."),
                Formato::Conteggio(esito.fileSenzaRighe)),
            tr(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok, Messaggi::Icona::Avviso);
    else
        Messaggi::corrente().mostra(
            Internationalization::TraduciConteggio(
                esito.righeFallite,
                QStringLiteral("L'importazione è terminata ma {1} riga non è stata importata: "
                               "vedere il registro dell'importazione."),
                QStringLiteral("L'importazione è terminata ma {1} righe non sono state importate: "
                               "vedere il registro dell'importazione."),
                Formato::Conteggio(esito.righeFallite)),
            tr(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok, Messaggi::Icona::Avviso);
    // The log is handed back only after a run that went through every file without an exception.
    esito.mostraLog = true;
    esito.log = log.Testo();
    return esito;
}
