/*
 * Carries out the import command of a text page. Esegui reads the period into a copy of the page's
 * settings, checks the import string, the security and the Metastock profile, and asks for
 * confirmation. It then imports the first chosen file as delimited text, or every chosen file as
 * PRN, through one Importa_FileASCII. Progress counts the bytes of the files, measured beforehand
 * by dimensione. Any exception ends the run and becomes a message through Messaggio; inCorso and
 * fileImportati tell the user which file left nothing behind and how many were finished.
 */
#include "dataimport/ComandoImportaTesto.h"
#include "core/BancaDati.h"
#include "core/DBDatiQuery.h"
#include "core/Formato.h"
#include "core/Internationalization.h"
#include "dataimport/AvvisoImportazione.h"
#include "dataimport/AvvisoManutenzione.h"
#include "dataimport/ErroreImportazione.h"
#include "dataimport/Importa_FileASCII.h"
#include "dataimport/PeriodoImportazione.h"
#include <QDir>
#include <QFileInfo>

namespace {
// Log lines and the headers of each file end with CR LF.
const QString crlf = QStringLiteral("\r\n");

// Raised when the chosen security has left the archive since the list was filled.
constexpr int NessunRecordCorrente = 3021;

// Gives the file's size in bytes for the progress range. It throws FileNonTrovato, with the full
// path, when the name is not a regular file.
int64_t dimensione(const QString &cartella, const QString &nome)
{
    const QFileInfo f(QDir(cartella).filePath(nome));
    if (!f.isFile())
        throw ErroreImportazione(ErroreImportazione::FileNonTrovato,
                                 Internationalization::TraduciMessaggio(QStringLiteral("File non trovato: {1}"), QString(),
                                                                        f.filePath()));
    return f.size();
}
} // namespace

QString ComandoImportaTesto::Messaggio(int numero, const QString &descrizione)
{
    const char *testo = nullptr;
    switch (numero) {
    case ErroreImportazione::FormatoDataNonValido: testo = "Il formato della data non è valido"; break;
    // This description already names the file and the line, so it is shown untranslated and in
    // full.
    case ErroreImportazione::MancaDataOChiusura: return descrizione; // names the file and the line
    case ErroreImportazione::CarattereNonValido: testo = "La Stringa di Importazione contiene caratteri non validi"; break;
    case ErroreImportazione::MancaTicker: testo = "La Stringa di Importazione deve contenere T se l'importazione è multititolo"; break;
    case ErroreImportazione::NessunFile: testo = "Non è selezionato alcun file da importare"; break;
    case ErroreImportazione::RigaSenzaTicker: testo = "Una delle righe da importare non contiene il Titolo"; break;
    case ErroreImportazione::TitoloInesistente:
        testo = "Il codice del titolo trovato nella riga da importare non esiste nell'archivio. Se volete creare in "
                "automatico i nuovi titoli selezionare l'opzione 'Crea Titolo in automatico'";
        break;
    default:
        // An unknown number keeps both its number and its description, so the cause stays visible.
        return AvvisoImportazione::parte(QStringLiteral("Importazione non riuscita:")) + u' ' + QString::number(numero) +
               u' ' + descrizione;
    }
    // For the numbers listed above, only the fixed sentence is translated and shown; the
    // description is dropped.
    return Internationalization::TraduciMessaggio(QString::fromUtf8(testo));
}

QString ComandoImportaTesto::IntestazioneLog(const QString &nomeFile)
{
    // Example: a name gives a line of 34 dashes, the name indented by six spaces, 34 dashes again,
    // and an empty line.
    const QString riga(34, u'-');
    return riga + crlf + QString(6, u' ') + nomeFile + crlf + riga + crlf + crlf;
}

ComandoImportaTesto::Esito ComandoImportaTesto::Esegui(const PaginaTesto &p, const FinestreImportazione &finestre)
{
    // The copy takes the parsed period, so the page itself stays as typed.
    ImpostazioniTesto s = p.impostazioni;
    if (!PeriodoImportazione::Leggi(p.da, p.al, s.dataDa, s.dataAl))
        return Esito::Fermato;
    std::unique_ptr<Progresso> progresso;
    QString inCorso;          // the file being imported when an error stops the run
    qsizetype fileImportati = 0;
    try {
        // Thrown rather than reported, so it goes through Messaggio. inCorso is still empty, so no
        // file note is added.
        if (p.file.isEmpty())
            throw ErroreImportazione(ErroreImportazione::NessunFile,
                                     Internationalization::TraduciMessaggio(QStringLiteral("Nessun file")));
        Importa_FileASCII::ControllaStringaImportazione(s.stringaImportazione, s.multiTitolo);
        if (!s.multiTitolo && p.titolo.isEmpty()) {
            AvvisoManutenzione::informa(QStringLiteral("Non è selezionato alcun titolo su cui effettuare l'importazione."));
            return Esito::Fermato;
        }
        if (p.prn && s.profiloMetastock.isEmpty()) {
            AvvisoManutenzione::informa(
                QStringLiteral("E' necessario selezionare il profilo Metastock da usare per l'importazione dei dati"));
            return Esito::MancaProfilo;
        }
        // In the multi-security mode the rows carry their ticker, and codTitolo stays 0.
        int16_t codTitolo = 0;
        if (!s.multiTitolo) {
            const QVariant cod = DBDati::LeggiCodTitoloPerNome(p.titolo.trimmed());
            if (cod.isNull())
                throw ErroreImportazione(NessunRecordCorrente,
                                         Internationalization::TraduciMessaggio(
                                             QStringLiteral("Il titolo {1} non è più nell'archivio"), QString(), p.titolo));
            codTitolo = static_cast<int16_t>(cod.toInt());
        }

        // The names are joined with commas only to show them; they are imported from the list.
        QString domanda = AvvisoImportazione::parte(p.prn ? QStringLiteral("Sei sicuro di voler importare i dati del file/dei files")
                                                          : QStringLiteral("Sei sicuro di voler importare i dati del file")) +
                          u' ' + p.file.join(u',');
        if (!s.multiTitolo)
            domanda += u' ' + AvvisoImportazione::parte(QStringLiteral(" in quelli ")) + u' ' + p.titolo;
        domanda += u'?';
        if (!AvvisoImportazione::chiedi(domanda))
            return Esito::Fermato;

        Importa scrittori(BancaDati());
        Importa_FileASCII importa(scrittori);
        if (!p.prn) {
            // Delimited text uses the first name alone. dimensione runs before inCorso is set, so
            // a missing file gives no "nothing imported" note.
            const int64_t totale = dimensione(p.cartella, p.file.first());
            inCorso = p.file.first();
            progresso = finestre.apriProgresso();
            progresso->Intervallo(0, totale);
            int64_t byte = 0;
            const QString log = importa.ImportaFileASCII(codTitolo, QDir(p.cartella).filePath(p.file.first()), byte, s,
                                                         *progresso);
            // The progress window is closed before the log or the message appears.
            progresso.reset();
            const ConteggioRighe &conteggio = importa.Conteggio();
            // Failed lines and notes are in the log; every ending says what was stored.
            if (!log.isEmpty())
                finestre.mostraLog(IntestazioneLog(p.file.first()) + log + crlf + conteggio.Riepilogo() + crlf);
            else if (conteggio.scritte == 0)
                AvvisoImportazione::informa(conteggio.NessunaRiga());
            else
                AvvisoImportazione::informa(conteggio.Terminata());
            return Esito::Importato;
        }

        // The names stay a list: a comma inside a name does not split it.
        std::vector<int64_t> dimensioni;
        // Every size is measured before any import, so a missing file stops the run before
        // anything is written.
        int64_t totale = 0;
        for (const QString &nome : p.file)
            totale += dimensioni.emplace_back(dimensione(p.cartella, nome));
        progresso = finestre.apriProgresso();
        progresso->Intervallo(0, totale);
        progresso->StepEseguiti(0);
        QString log, nomeTitolo = p.titolo;
        // Bytes of the finished files, given as each file's starting point so that the bar keeps
        // going across files. With files of 100 and 250 bytes, the second starts at 100 of 350.
        int64_t giaImportati = 0;
        for (qsizetype i = 0; i < p.file.size(); ++i) {
            inCorso = p.file[i];
            // Files before index i are finished. The catch reports this count when this file
            // fails.
            fileImportati = i;
            log += IntestazioneLog(p.file[i]);
            int64_t byte = giaImportati;
            log += importa.ImportaFilePRN(codTitolo, nomeTitolo, QDir(p.cartella).filePath(p.file[i]), byte, s, *progresso);
            log += importa.Conteggio().Riepilogo() + crlf + crlf + crlf;
            giaImportati += dimensioni[static_cast<size_t>(i)];
        }
        progresso.reset();
        finestre.mostraLog(log);
        return Esito::Importato;
    } catch (const std::exception &e) {
        // The progress window is closed before the error message is shown.
        progresso.reset();
        QString testo = Messaggio(AvvisoImportazione::numero(e), AvvisoImportazione::descrizione(e));
        // Each file is one transaction: the one in hand left nothing behind.
        if (!inCorso.isEmpty()) {
            testo += u'\n' + Internationalization::TraduciMessaggio(QStringLiteral("Nulla del file {1} è stato importato."),
                                                                    QString(), inCorso);
            // The count of finished files is added only when at least one finished.
            if (fileImportati > 0)
                testo += u' ' + Internationalization::TraduciMessaggio(
                                    QStringLiteral("File già importati per intero: {1}."), QString(),
                                    Formato::Conteggio(fileImportati));
        }
        AvvisoImportazione::informa(testo);
        return Esito::Errore;
    }
}
