/*
 * Imports delimited or PRN text into the archive, one file per transaction. Both public entry
 * points call importa; for PRN it differs only in looking tickers up through the Metastock profile
 * and in failing unavailable fields instead of filling them. Each line is checked for length,
 * truncation and emptiness, then dated and filtered by period, and then its prices and volume are
 * parsed. Lines that fail are logged in registro and counted in conteggio_, which importa resets
 * for each file. Errors that stop the file are thrown before transazione.commit, so the commit is
 * never reached for that file.
 */
#include "dataimport/Importa_FileASCII.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "dataimport/ErroreImportazione.h"
#include "dataimport/FormatoData.h"
#include "dataimport/LettoreRighe.h"
#include "dataimport/NumeroTesto.h"
#include "dataimport/RegistroImportazione.h"
#include "dataimport/StringaImportazione.h"
#include "core/Numeri.h"
#include "core/SpaziValore.h"
#include <QFileInfo>
#include <array>

namespace {
// Translates the message and throws it with the given code; being noreturn, a call ends its branch
// without needing a value.
[[noreturn]] void errore(int numero, const char *testo)
{
    throw ErroreImportazione(numero, Internationalization::TraduciMessaggio(QString::fromUtf8(testo)));
}
} // namespace

void Importa_FileASCII::ControllaStringaImportazione(const QString &stringa, bool multiTitolo)
{
    StringaImportazione::Controlla(stringa, multiTitolo);
}

QString Importa_FileASCII::ImportaFileASCII(int16_t &codTitolo, const QString &percorso, int64_t &byte,
                                            const ImpostazioniTesto &s, Progresso &progresso)
{
    QString nome, log;
    // The name slot is a discarded local, since only the PRN branch writes it.
    importa(false, codTitolo, nome, percorso, byte, s, progresso, log);
    return log;
}

QString Importa_FileASCII::ImportaFilePRN(int16_t &codTitolo, QString &nomeTitolo, const QString &percorso,
                                          int64_t &byte, const ImpostazioniTesto &s, Progresso &progresso)
{
    QString log;
    importa(true, codTitolo, nomeTitolo, percorso, byte, s, progresso, log);
    return log;
}

void Importa_FileASCII::importa(bool prn, int16_t &codTitolo, QString &nomeTitolo, const QString &percorso,
                                int64_t &byte, const ImpostazioniTesto &s, Progresso &progresso, QString &log)
{
    CursoreAttesa attesa;
    // Reset at each file so Conteggio reports this file alone.
    conteggio_ = {};
    LettoreRighe file(percorso);
    QString riga;
    int64_t numero = 0;
    // A skipped header still sets the line number to 1 and advances the byte count, so later lines
    // are numbered as in the file and progress reaches its end.
    if (s.saltaPrimaRiga && file.Leggi(riga)) {
        numero = 1;
        byte += file.ByteRiga();
        progresso.StepEseguiti(byte);
    }
    const FormatoData formato(s.formatoData, s.separatoreData);
    const StringaImportazione stringa(s.stringaImportazione, s.separatoreCampi);
    // Log entries end with CR LF on every platform.
    const QString fineRiga = QStringLiteral("\r\n");
    RegistroImportazione registro;
    const QString nomeFile = QFileInfo(percorso).fileName();

    // A failure or a note of one line, with its place in the file.
    const auto rigaNota = [&](const QString &testo, bool fallita) {
        // Captures numero by reference, so the note names the line being processed at the moment
        // it is called.
        registro.Aggiungi(Internationalization::TraduciMessaggio(fallita ? QStringLiteral("Errore nella riga {1} del file {2}:")
                                                                         : QStringLiteral("Riga {1} del file {2}:"),
                                                                 QString(), QString::number(numero), nomeFile) +
                          QLatin1Char(' ') + testo + fineRiga);
    };
    // Builds a translated note where {1} is the field letter and {2} the quoted value.
    const auto nota = [&](const char *testo, char lettera, const QString &valore) {
        return Internationalization::TraduciMessaggio(QString::fromUtf8(testo), QString(), QString(QLatin1Char(lettera)),
                                                      RegistroImportazione::Citazione(valore));
    };
    // A field that is no number only because of the grouping mark ("0,125"
    // where the page's decimal is ".") most often means the wrong setting.
    const QChar gruppo = NumeroTesto::Gruppo(s.separatoreDecimale);
    const auto nonNumero = [&](char lettera, const QString &valore) {
        QString testo = nota("Il campo {1} non è un numero: {2}", lettera, valore);
        // With decimal "." the grouping mark is ",": a field "0,125" contains it, so the hint
        // about the decimal separator is appended.
        if (valore.contains(gruppo))
            testo += QLatin1Char(' ') + Internationalization::TraduciMessaggio(
                                            QStringLiteral("Forse il separatore decimale ({1}) non è quello del file."),
                                            QString(), RegistroImportazione::Citazione(s.separatoreDecimale));
        return testo;
    };
    const auto esempio = [&](const QString &valore) {
        return Internationalization::TraduciMessaggio(QStringLiteral("{1} alla riga {2}"), QString(),
                                                      RegistroImportazione::Citazione(valore), QString::number(numero));
    };
    // A price that fails here but is a number with the grouping mark as the
    // decimal ("0,667" where the page's decimal is "."), beside a grouped
    // one that reads so too ("1,234"), shows a file that writes its decimals
    // the other way: its grouped prices would go in at a thousand times their
    // value. The first of each; with both the file goes in not at all.
    const QString altroDecimale(gruppo);
    // True only when the value holds the grouping mark and reads as a number with that mark taken
    // as the decimal.
    const auto anchePerLAltro = [&](const QString &valore) {
        double v = 0;
        return valore.contains(gruppo) &&
               NumeroTesto::LeggiCampo(valore, altroDecimale, v) == NumeroTesto::Campo::Numero;
    };
    // Each holds the first example of its kind for the whole file; once both are set, the file is
    // refused below.
    QString nonNumeroPerLAltro, raggruppatoPerLAltro;

    Importa::Transazione transazione(w_);
    while (file.Leggi(riga)) {
        ++numero;
        byte += file.ByteRiga();
        progresso.StepEseguiti(byte);
        if (riga.size() < 6) {
            ++conteggio_.saltate;
            continue;
        }
        // Checked only for lines that passed the length test; a truncated line stops the whole
        // file rather than failing one line.
        if (file.Troncata())
            throw LettoreRighe::ErroreRigaLunga();

        // A row of separators alone, as spreadsheets leave at the end of a
        // file, holds nothing: skipped and counted.
        if (stringa.SoloSeparatori(riga)) {
            ++conteggio_.saltate;
            continue;
        }
        // Counts every line that reaches the split, including those later found out of period or
        // failed.
        ++conteggio_.lette;
        StringaImportazione::Campi campi = stringa.Dividi(riga);
        // A date is checked before the period: one the calendar lacks stops
        // the file instead of landing on a neighbouring day.
        if (SpaziValore::SenzaSpazi(campi['D']).isEmpty())
            throw ErroreImportazione(ErroreImportazione::MancaDataOChiusura,
                                     Internationalization::TraduciMessaggio(
                                         QStringLiteral("Riga {1} del file {2}: la data è vuota"), QString(),
                                         QString::number(numero), nomeFile));
        const QDate data = formato.Converti(campi['D']);
        // Most often the page's date format or separator is not the file's.
        if (!data.isValid())
            throw ErroreImportazione(ErroreImportazione::TipoNonCorrispondente,
                                     Internationalization::TraduciMessaggio(
                                         QStringLiteral("Riga {1} del file {2}: la data {3} non è valida. Controllare il "
                                                        "formato e il separatore della data."),
                                         QString(), QString::number(numero), nomeFile,
                                         RegistroImportazione::Citazione(campi['D'])));
        // Both ends are included; an out-of-period row is counted before its numbers are parsed,
        // so bad prices outside the period fail nothing.
        if (data < s.dataDa || data > s.dataAl) {
            ++conteggio_.fuoriPeriodo;
            continue;
        }

        // Every number in the file's own convention. The close must be one;
        // an empty open, low or high takes it, and so, in delimited text, does
        // one with no digit at all ("N/A"), with a note; anything else that is
        // not a number, or a price the archive cannot hold, fails the line.
        QString motivo;
        // The close comes first so that an open, low or high taken from it is already set.
        std::array<int64_t, 4> prezzi{}; // C, O, L, H
        const char lettere[] = {'C', 'O', 'L', 'H'};
        // Stops at the first field with a reason; the later fields of that line are not read.
        for (size_t k = 0; k < 4 && motivo.isEmpty(); ++k) {
            const char lettera = lettere[k];
            double v = 0;
            bool raggruppato = false;
            const NumeroTesto::Campo campo = NumeroTesto::LeggiCampo(campi[lettera], s.separatoreDecimale, v, &raggruppato);
            if (campo == NumeroTesto::Campo::Numero) {
                if (!Numeri::PrezzoAmmesso(v))
                    motivo = nota("Il campo {1} è fuori dai limiti dell'archivio: {2}", lettera, campi[lettera]);
                else if (NumeroTesto::SottoIlDecimillesimo(v))
                    motivo = nota("Il campo {1} è più piccolo del decimo di millesimo che l'archivio tiene: {2}", lettera,
                                  campi[lettera]);
                else
                    prezzi[k] = NumeroTesto::Prezzo(v);
                // Prices seldom group thousands: a wrong decimal setting reads
                // 1,125 as 1125. The summary says how many, with an example.
                if (raggruppato && motivo.isEmpty()) {
                    // Post-increment: the example is taken only when the count was 0, so it is the
                    // file's first grouped price.
                    if (conteggio_.prezziRaggruppati++ == 0)
                        conteggio_.esempioRaggruppato = esempio(campi[lettera]);
                    if (raggruppatoPerLAltro.isEmpty() && anchePerLAltro(campi[lettera]))
                        raggruppatoPerLAltro = esempio(campi[lettera]);
                }
            } else if (k > 0 && (campo == NumeroTesto::Campo::Vuoto ||
                                 (!prn && campo == NumeroTesto::Campo::NonDisponibile))) {
                // Only k above 0 reaches here, so an empty or unavailable close falls to the
                // failure branch; in PRN an unavailable open, low or high fails as well.
                prezzi[k] = prezzi[0];
                if (campo == NumeroTesto::Campo::NonDisponibile)
                    rigaNota(nota("Il campo {1} non ha un valore ({2}): prende la chiusura.", lettera, campi[lettera]), false);
            } else {
                // Example: with decimal ".", the field "0,667" fails here but also reads as a
                // number with ",", so it becomes the first such example.
                motivo = nonNumero(lettera, campi[lettera]);
                if (nonNumeroPerLAltro.isEmpty() && anchePerLAltro(campi[lettera]))
                    nonNumeroPerLAltro = esempio(campi[lettera]);
            }
        }
        // Checked after each line: the file is refused as soon as one failing price and one
        // grouped price both read as decimals with the other separator, even if they are many
        // lines apart.
        if (!nonNumeroPerLAltro.isEmpty() && !raggruppatoPerLAltro.isEmpty())
            throw ErroreImportazione(ErroreImportazione::TipoNonCorrispondente,
                                     Internationalization::TraduciMessaggio(
                                         QStringLiteral("Il file {1} scrive i numeri con l'altro separatore decimale: {2} "
                                                        "non è un numero con il separatore scelto e {3} sarebbe letto "
                                                        "come intero con il separatore delle migliaia. Scegliere come "
                                                        "separatore decimale quello del file ({4}) e ripetere il comando."),
                                         QString(), nomeFile, nonNumeroPerLAltro, raggruppatoPerLAltro,
                                         RegistroImportazione::Citazione(altroDecimale)));
        int32_t volume = 0;
        if (motivo.isEmpty()) {
            double v = 0;
            switch (NumeroTesto::LeggiCampo(campi['V'], s.separatoreDecimale, v)) {
            case NumeroTesto::Campo::Numero:
                // A volume out of range stops the whole file, unlike a bad price, which fails only
                // its line.
                if (const std::optional<int32_t> volumeLetto = NumeroTesto::Volume(v))
                    volume = *volumeLetto;
                else
                    throw ErroreImportazione(ErroreImportazione::Overflow,
                                             Internationalization::TraduciMessaggio(
                                                 QStringLiteral("Volume fuori dall'intervallo possibile il {1}: {2}"),
                                                 QString(), RegistroImportazione::Citazione(campi['D']),
                                                 RegistroImportazione::Citazione(campi['V'])));
                break;
            // An empty volume stays 0 with no note.
            case NumeroTesto::Campo::Vuoto:
                break;
            case NumeroTesto::Campo::NonDisponibile:
                // In PRN an unavailable volume is not 0; it fails the line like an unreadable one.
                if (!prn) {
                    rigaNota(nota("Il campo {1} non ha un valore ({2}): vale 0.", 'V', campi['V']), false);
                    break;
                }
                [[fallthrough]];
            case NumeroTesto::Campo::Illeggibile:
            case NumeroTesto::Campo::NonFinito:
                motivo = nonNumero('V', campi['V']);
                break;
            }
        }
        // A failed line is counted and logged, and nothing of it is written.
        if (!motivo.isEmpty()) {
            ++conteggio_.fallite;
            rigaNota(motivo, true);
            continue;
        }

        if (s.multiTitolo) {
            const QString ticker = campi['T'].trimmed();
            // An empty ticker stops the whole file rather than failing only this line.
            if (ticker.isEmpty())
                errore(ErroreImportazione::RigaSenzaTicker, "Una delle righe da importare non contiene il Titolo");
            // An empty name falls back to the ticker as written, untrimmed.
            QString nome = campi['N'].isEmpty() ? campi['T'] : campi['N'];
            if (prn) {
                const int16_t cod = w_.TrovaTitoloTicker(ticker, s.profiloMetastock);
                // A ticker with no association is logged and counted but is not a failure: the row
                // is simply skipped.
                if (cod == -1) {
                    ++conteggio_.senzaAssociazione;
                    registro.Aggiungi(RegistroImportazione::Citazione(ticker) + QStringLiteral(" - ") +
                                      Internationalization::TraduciMessaggio(QStringLiteral("Associazione NON ESISTENTE")) +
                                      fineRiga);
                    continue;
                }
                // codTitolo and nomeTitolo are overwritten on each row, so after the file they
                // hold the last associated security.
                codTitolo = cod;
                nomeTitolo = w_.LeggiDescTitolo(cod);
                registro.Aggiungi(RegistroImportazione::Citazione(ticker) + QStringLiteral(" - ") + nomeTitolo +
                                  QStringLiteral(" OK ") + fineRiga);
            } else {
                // -1 means no security has the ticker; one is then created only when creaTitoli is
                // set.
                const int16_t cod = w_.TrovaTitoloPerTicker(ticker);
                if (cod != -1) {
                    codTitolo = cod;
                } else if (!s.creaTitoli) {
                    errore(ErroreImportazione::TitoloInesistente,
                           "Il codice del titolo trovato nella riga da importare non esiste nell'archivio. Se volete "
                           "creare in automatico i nuovi titoli selezionare l'opzione 'Crea Titolo in automatico'");
                } else {
                    QString t = campi['T'];
                    // The first of the four members is the page's group, and the others are empty.
                    Importa::Gruppi gruppi{s.gruppo, {}, {}, {}};
                    codTitolo = w_.TrovaCreaTitolo(nome, t, &gruppi);
                }
            }
        }
        // The date is mapped to the archive's day code before saving; in single-security mode
        // codTitolo is the caller's choice for every row.
        const int16_t giorno = w_.TrovaCodGiorno(data);
        w_.SalvaChiusura(codTitolo, giorno, prezzi[0], volume, prezzi[1], prezzi[2], prezzi[3]);
        ++conteggio_.scritte;
    }
    // Reached only when no line threw, so the file's rows are committed together.
    transazione.commit();
    // The log is handed back only on success; after a throw the caller's log is unchanged.
    log = registro.Testo();
}
