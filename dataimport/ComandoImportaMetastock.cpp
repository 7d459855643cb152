/*
 * Runs the Metastock imports. ImportaSingolo reads the period, checks the chosen entry and
 * security, asks for confirmation and hands that one entry to ImportaMetastock::ImportaVoce.
 * ImportaMultiplo makes its checks once and leaves the loop to importaScelte. That loop writes
 * every chosen entry through one shared Importa and adds their rows into one ConteggioRighe.
 * importaScelte reports how it ended as an Esito and fills `importate` and `motivo`, which
 * ImportaMultiplo turns into the message the user sees.
 */
#include "dataimport/ComandoImportaMetastock.h"
#include "core/BancaDati.h"
#include "core/DBDatiQuery.h"
#include "core/Formato.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "dataimport/AvvisoImportazione.h"
#include "dataimport/AvvisoManutenzione.h"
#include "dataimport/ImportaMetastock.h"
#include "dataimport/Metastock.h"
#include "dataimport/PeriodoImportazione.h"

bool ComandoImportaMetastock::ImportaSingolo(const QString &da, const QString &al, const IndiceMetastock &indice,
                                             int voce, const QString &titolo, const FinestreImportazione &finestre)
{
    QDate dataDa, dataAl;
    if (!PeriodoImportazione::Leggi(da, al, dataDa, dataAl))
        return false;
    // The position is checked against Conteggio before voci is indexed. Both -1 (nothing chosen)
    // and a position past the end stop here, so the cast below only ever sees a valid index.
    if (voce < 0 || voce >= indice.Conteggio()) {
        AvvisoManutenzione::informa(QStringLiteral("Non è selezionato alcun titolo Metastock di cui effettuare l'importazione."));
        return false;
    }
    if (titolo.isEmpty()) {
        AvvisoManutenzione::informa(QStringLiteral("Non è selezionato alcun titolo su cui effettuare l'importazione."));
        return false;
    }
    const VoceIndiceMetastock &v = indice.voci[static_cast<size_t>(voce)];
    // An empty reason means the entry can be imported. Any other text is shown as it is and
    // refuses the entry.
    if (const QString motivo = Metastock::MotivoRifiuto(v); !motivo.isEmpty()) {
        AvvisoManutenzione::informa(motivo);
        return false;
    }
    if (!AvvisoImportazione::chiedi(AvvisoImportazione::parte(QStringLiteral("Sei sicuro di voler importare i dati di")) +
                                    u' ' + v.nome + u' ' + AvvisoImportazione::parte(QStringLiteral(" in quelli ")) + u' ' +
                                    titolo + u'?'))
        return false;
    try {
        // The security is looked up again by its trimmed name. A null result means no security has
        // that name, and it gets the same message as an empty choice.
        const QVariant cod = DBDati::LeggiCodTitoloPerNome(titolo.trimmed());
        if (cod.isNull()) {
            AvvisoManutenzione::informa(QStringLiteral("Non è selezionato alcun titolo su cui effettuare l'importazione."));
            return false;
        }
        Importa scrittori(BancaDati());
        ConteggioRighe conteggio;
        {
            // The inner block destroys the progress window before the result message is shown.
            const std::unique_ptr<Progresso> progresso = finestre.apriProgresso();
            ImportaMetastock::ImportaVoce(scrittori, indice.cartella, v, static_cast<int16_t>(cod.toInt()), dataDa,
                                          dataAl, *progresso, &conteggio);
        }
        // NessunaRiga also tells the user to widen the period when rows fell outside it.
        if (conteggio.scritte == 0)
            AvvisoImportazione::informa(conteggio.NessunaRiga());
        else
            AvvisoImportazione::informa(conteggio.Terminata());
    } catch (const std::exception &e) {
        // The exception is caught here, so the user sees the failure with the entry's name and the
        // caller only gets false.
        AvvisoImportazione::nonRiuscita(e, v.nome);
        return false;
    }
    return true;
}

bool ComandoImportaMetastock::ImportaMultiplo(const QString &da, const QString &al, const IndiceMetastock &indice,
                                              const std::vector<std::pair<int, int>> &scelte, int righe,
                                              const std::function<int16_t(const VoceIndiceMetastock &)> &codiceTitolo,
                                              const std::function<std::unique_ptr<Progresso>()> &apriProgressoVoci,
                                              const FinestreImportazione &finestre)
{
    QDate dataDa, dataAl;
    if (!PeriodoImportazione::Leggi(da, al, dataDa, dataAl))
        return false;
    // An empty selection is refused before the confirmation question is asked.
    if (scelte.empty()) {
        AvvisoManutenzione::informa(QStringLiteral("Non è selezionato alcun titolo Metastock di cui effettuare l'importazione."));
        return false;
    }
    if (!AvvisoImportazione::chiedi(
            AvvisoImportazione::parte(QStringLiteral("Sei sicuro di voler lanciare l'importazione multipla?"))))
        return false;

    // importaScelte fills these three, and they are read below whatever the ending: the cancel and
    // failure messages report what was kept.
    ConteggioRighe totale;
    int importate = 0;
    QString motivo;
    const Esito esito = importaScelte(indice, scelte, righe, codiceTitolo, apriProgressoVoci, finestre, dataDa, dataAl,
                                      totale, importate, motivo);
    // A run that ends early says what it kept.
    const auto conservati = [&](const QString &testo) {
        using Internationalization::TraduciConteggio;
        // {1} is the number of entries stored, {2} the number chosen and {3} the rows written. For
        // example, 2 stored out of 5 chosen with 340 rows fills them with 2, the plural form for 5
        // and the plural form for 340.
        const auto n = static_cast<int64_t>(scelte.size());
        return Internationalization::TraduciMessaggio(
            testo, QString(), Formato::Conteggio(importate),
            TraduciConteggio(n, QStringLiteral("{1} scelto"), QStringLiteral("{1} scelti"), Formato::Conteggio(n)),
            TraduciConteggio(totale.scritte, QStringLiteral("{1} riga"), QStringLiteral("{1} righe"),
                             Formato::Conteggio(totale.scritte)));
    };
    if (esito == Esito::Annullato) {
        AvvisoImportazione::informa(
            conservati(QStringLiteral("Importazione annullata. Titoli importati e conservati nell'archivio: {1} su {2} "
                                      "({3}). Gli altri non sono stati importati.")));
        return false;
    }
    // A failure puts the reason importaScelte wrote first, then the same account of what was kept.
    if (esito == Esito::Fallito) {
        AvvisoImportazione::informa(
            motivo + u'\n' +
            conservati(QStringLiteral("Importazione interrotta. Titoli importati e conservati nell'archivio: {1} su {2} "
                                      "({3}). Gli altri non sono stati importati.")));
        return false;
    }
    // A complete run gives the summary of all files together; only this ending returns true.
    if (totale.scritte == 0)
        AvvisoImportazione::informa(totale.NessunaRiga());
    else
        Messaggi::corrente().mostra(AvvisoImportazione::parte(QStringLiteral("Importazione terminata correttamente")) +
                                        QStringLiteral(". ") + totale.Riepilogo(),
                                    QStringLiteral("Velarix"), Messaggi::Pulsanti::Ok, Messaggi::Icona::Informazione);
    return true;
}

ComandoImportaMetastock::Esito
ComandoImportaMetastock::importaScelte(const IndiceMetastock &indice, const std::vector<std::pair<int, int>> &scelte,
                                       int righe, const std::function<int16_t(const VoceIndiceMetastock &)> &codiceTitolo,
                                       const std::function<std::unique_ptr<Progresso>()> &apriProgressoVoci,
                                       const FinestreImportazione &finestre, const QDate &dataDa, const QDate &dataAl,
                                       ConteggioRighe &totale, int &importate, QString &motivo)
{
    // `attesa` lives until the function returns, on every one of its three endings.
    CursoreAttesa attesa;
    // One Importa writes every entry of the run.
    Importa scrittori(BancaDati());
    std::unique_ptr<Progresso> voci = apriProgressoVoci();
    voci->WithAnnulla(true);
    voci->Intervallo(0, righe - 1);
    const QString nonImportato = AvvisoImportazione::parte(QStringLiteral("Non Importato."));
    for (const auto &[riga, posizione] : scelte) {
        const VoceIndiceMetastock &v = indice.voci[static_cast<size_t>(posizione)];
        // Unlike a missing security, a refused entry is reported and skipped, and the run goes on
        // with the next one.
        if (const QString rifiuto = Metastock::MotivoRifiuto(v); !rifiuto.isEmpty()) {
            AvvisoImportazione::informa(AvvisoImportazione::parte(rifiuto) + u' ' + v.nome + u' ' + nonImportato);
            continue;
        }
        // -1 ends the whole run as Fallito. Entries stored earlier stay, and `importate` already
        // counts them.
        const int16_t cod = codiceTitolo(v);
        if (cod == -1) {
            motivo = AvvisoImportazione::parte(QStringLiteral("Non trovo il titolo su cui importare.")) + u' ' + v.nome +
                     u' ' + nonImportato + u' ' +
                     AvvisoImportazione::parte(QStringLiteral("Creare il titolo o associarne il ticker nel profilo e "
                                                              "ripetere l'importazione."));
            return Esito::Fallito;
        }
        // The bar moves before the check, so a cancel made while the previous file ran stops the
        // run before this file starts.
        voci->StepEseguiti(riga);
        if (voci->Annullato())
            return Esito::Annullato;
        // A cancel in either window ends the run once the file in hand is
        // stored: each file is one transaction.
        bool annullato = false;
        try {
            const std::unique_ptr<Progresso> record = finestre.apriProgresso();
            record->WithAnnulla(true);
            ImportaMetastock::ImportaVoce(scrittori, indice.cartella, v, cod, dataDa, dataAl, *record, &totale);
            // The cancel flag is read while the file's window still exists, before it is destroyed
            // at the end of the try block.
            annullato = record->Annullato();
        } catch (const std::exception &e) {
            // The files already imported stay; this one left nothing behind.
            motivo = AvvisoImportazione::testoNonRiuscita(e, v.nome);
            return Esito::Fallito;
        }
        // A file whose run was cancelled still counts: it was stored whole as one transaction.
        ++importate;
        if (annullato || voci->Annullato())
            return Esito::Annullato;
    }
    return Esito::Completato;
}
