/*
 * Reads the program's exchange files line by line and hands each checked row to the Importa
 * writer. ImportaFileDati turns the header into a column-to-field map with leggiIntestazione,
 * opens one writer transaction, and passes each data line to ImportaRigaDati. That method splits
 * the line into views with DividiRigaDati, parses every number and the date, and only then
 * registers groups, finds or creates the day and the security, and queues the daily row. The
 * per-file caches are cleared by dimenticaFile before the first row and after commit, and
 * contaScritta counts the distinct securities and days written. A row error is logged and the file
 * goes on; an archive fault, or an engine error that has already ended the transaction, leaves
 * through the caller and the file is not kept.
 */
#include "dataimport/ImportaDati.h"
#include "core/DateArchivio.h"
#include "core/ErroreArchivio.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "core/SpaziValore.h"
#include "dataimport/AvvisoImportazione.h"
#include "dataimport/ErroreImportazione.h"
#include "dataimport/LettoreRighe.h"
#include "dataimport/NumeroTesto.h"
#include "dataimport/RegistroImportazione.h"
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <array>
#include <sqlite3.h>

namespace {
// The position of a letter in this string is its slot in Campi's two arrays, so the order here
// must match everywhere indice is used.
const char kLettere[] = "DNTGVCOLH";
const QString kFineRiga = QStringLiteral("\r\n");

// The current time in the user's locale short format, put before the start and end lines of the
// log.
QString adesso() { return QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat); }
QString tr(const char *testo) { return Internationalization::TraduciMessaggio(QString::fromUtf8(testo)); }

// A row the archive or the checks refused: counted and logged with its
// place in the file, the file goes on.
void rigaFallita(int64_t &righeFallite, RegistroImportazione &registro, const QString &percorso, int64_t numero,
                 const QString &riga, const std::exception &e)
{
    ++righeFallite;
    registro.Aggiungi(Internationalization::TraduciMessaggio(QStringLiteral("Errore nella riga {1} del file {2}:"),
                                                             QString(), QString::number(numero),
                                                             QFileInfo(percorso).fileName()) +
                      QLatin1Char(' ') + RegistroImportazione::Citazione(riga) + kFineRiga +
                      tr("Riga non importata. Codice errore:") + u' ' + QString::number(AvvisoImportazione::numero(e)) +
                      QStringLiteral(":") + RegistroImportazione::Citazione(AvvisoImportazione::descrizione(e)) +
                      kFineRiga);
}
} // namespace

// The fields of one row as views into the row's text.
struct ImportaDati::Campi {
    std::array<QStringView, 9> valore;
    // All false at first, so a field whose letter the header lacks, or a column the row never
    // reached, reads as missing.
    std::array<bool, 9> presente{};
    static int indice(QChar lettera)
    {
        // A linear search over nine letters; any other character, lowercase included, gives -1.
        for (int i = 0; i < 9; ++i)
            if (lettera == QLatin1Char(kLettere[i]))
                return i;
        return -1;
    }
    // Callers pass one of the nine letters.
    bool ha(char lettera) const { return presente[static_cast<size_t>(indice(QLatin1Char(lettera)))]; }
    QStringView operator[](char lettera) const
    {
        const int i = indice(QLatin1Char(lettera));
        // A letter with no column in the header, or past the end of a short row, throws, so that
        // field fails the row instead of reading as empty.
        if (!presente[static_cast<size_t>(i)])
            throw ErroreImportazione(ErroreImportazione::ChiamataNonValida,
                                     Internationalization::TraduciMessaggio(QStringLiteral("Manca il campo {1}"), QString(),
                                                                            QString(QLatin1Char(lettera))));
        return valore[static_cast<size_t>(i)];
    }
};

QDate ImportaDati::LeggiData(const QString &testo)
{
    // A date the parser accepts but DateArchivio::Ammessa refuses becomes an invalid QDate, the
    // same as unreadable text.
    const QDate data = leggiData(testo);
    return DateArchivio::Ammessa(data) ? data : QDate();
}

QDate ImportaDati::leggiData(const QString &testo)
{
    const std::optional<QStringView> valore = SpaziValore::Valore(testo);
    // No value from SpaziValore::Valore gives an invalid date.
    if (!valore)
        return {};
    const QString t = valore->toString();
    // The ISO form is tried first, whatever the locale.
    QDate data = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (data.isValid())
        return data;
    // The short format, with one or two digits for a numeric day and month
    // (a month name stays a name, in the user's language), and the year with
    // four digits or two (below 71 in this century, as the text imports read
    // them).
    const QLocale locale;
    // The lookarounds touch only a pair of letters standing alone, so "ddd" or "MMMM" (names) stay
    // as they are; for example "dd/MM/yy" becomes "d/M/yy", which reads one or two digits for day
    // and month.
    static const QRegularExpression giorno(QStringLiteral("(?<!d)dd(?!d)"));
    static const QRegularExpression mese(QStringLiteral("(?<!M)MM(?!M)"));
    QString formato = locale.dateFormat(QLocale::ShortFormat);
    formato.replace(giorno, QStringLiteral("d")).replace(mese, QStringLiteral("M"));
    if (!formato.contains(QLatin1String("yyyy"))) {
        QString quattro = formato;
        // With a two-digit year the four-digit variant is tried first: "d/M/yy" becomes
        // "d/M/yyyy".
        quattro.replace(QLatin1String("yy"), QLatin1String("yyyy"));
        data = locale.toDate(t, quattro);
        if (data.isValid())
            return data;
        data = locale.toDate(t, formato); // two digits read as 19yy
        // Qt gives 1900 plus the two digits; years before 1971 move a century on, so "05" ends as
        // 2005 and "85" stays 1985.
        if (data.isValid() && data.year() < 1971)
            data = data.addYears(100);
        return data;
    }
    // A short format that already has four year digits is used unchanged.
    return locale.toDate(t, formato);
}

double ImportaDati::valore(const Campi &campi, char lettera)
{
    // A close of 0 is a price the security never had: a close without a
    // number fails the row. Elsewhere a field with no digit at all (empty,
    // "N/A") reads as 0, an open of 0 being no open; a field with digits must
    // be one number as a whole, so "10.0", a NUL and "400" is no 10.
    const QStringView testo = campi[lettera];
    double numero = 0;
    // The decimal separator is always ".", whatever the locale.
    switch (NumeroTesto::LeggiCampo(testo, u".", numero)) {
    case NumeroTesto::Campo::Numero:
        return numero;
    case NumeroTesto::Campo::Vuoto:
    case NumeroTesto::Campo::NonDisponibile:
        // Only the close refuses an empty or "N/A" field; the volume and the other prices read 0.
        if (lettera != 'C')
            return 0.0;
        break;
    case NumeroTesto::Campo::Illeggibile:
    // Unreadable or non-finite text fails the row for every field, close or not.
    case NumeroTesto::Campo::NonFinito:
        break;
    }
    throw ErroreImportazione(ErroreImportazione::ValoreNonValido,
                             Internationalization::TraduciMessaggio(QStringLiteral("Il campo {1} non è un numero: {2}"),
                                                                    QString(), QString(QLatin1Char(lettera)),
                                                                    RegistroImportazione::Citazione(testo.toString())));
}

void ImportaDati::leggiIntestazione(const QString &lettere)
{
    // Each character of the header is one column, in order: "DTC" maps column 0 to the date, 1 to
    // the ticker and 2 to the close; any other character keeps a column whose value is dropped.
    intestazione_ = lettere;
    colonne_.clear();
    std::array<bool, 9> vista{};
    for (QChar lettera : intestazione_) {
        const int k = Campi::indice(lettera);
        if (k < 0) {
            colonne_.push_back(kColonnaIgnorata);
        } else if (vista[static_cast<size_t>(k)]) {
            // A repeated letter is not refused here; it fails only a row that reaches that column.
            colonne_.push_back(kLetteraRipetuta);
        } else {
            vista[static_cast<size_t>(k)] = true;
            colonne_.push_back(k);
        }
    }
}

ImportaDati::Campi ImportaDati::DividiRigaDati(const QString &riga) const
{
    // The views point into riga's buffer, so the result holds only while riga lives unchanged, as
    // it does through ImportaRigaDati.
    Campi campi;
    const QChar *testo = riga.constData();
    const qsizetype fine = riga.size();
    qsizetype da = 0;
    // One pass per comma-separated field, with no quoting; a trailing comma gives one more, empty
    // field.
    for (size_t i = 0;; ++i) {
        qsizetype virgola = da;
        while (virgola < fine && testo[virgola] != u',')
            ++virgola;
        // The check comes after the field is found, so a row with exactly as many fields as the
        // header passes and one more throws; a shorter row leaves its last fields missing.
        if (i >= colonne_.size())
            throw ErroreImportazione(ErroreImportazione::ChiamataNonValida,
                                     tr("La riga ha più campi dell'intestazione"));
        const int k = colonne_[i];
        if (k == kLetteraRipetuta)
            throw ErroreImportazione(457, Internationalization::TraduciMessaggio(
                                              QStringLiteral("La lettera {1} compare due volte nell'intestazione"),
                                              QString(), QString(intestazione_[static_cast<qsizetype>(i)])));
        if (k >= 0) {
            // An empty field is still present, as an empty view.
            campi.valore[static_cast<size_t>(k)] = QStringView(testo + da, virgola - da);
            campi.presente[static_cast<size_t>(k)] = true;
        }
        if (virgola == fine)
            break;
        da = virgola + 1;
    }
    return campi;
}

Importa::Gruppi ImportaDati::DividiGruppi(QStringView testo)
{
    Importa::Gruppi gruppi;
    int i = 0;
    // At most four parts are kept and the rest dropped; fewer leave empty strings: "A*@*n/a*@*B"
    // gives A, empty, B, empty.
    for (QStringView parte : testo.split(QStringLiteral("*@*"))) {
        if (i == 4)
            break;
        gruppi[static_cast<size_t>(i++)] =
            parte.compare(QLatin1String("N/A"), Qt::CaseInsensitive) == 0 ? QString() : parte.toString();
    }
    return gruppi;
}

void ImportaDati::dimenticaFile()
{
    codiciGiornoFile_.clear();
    // With ultimaData_ empty the next row never counts as the same day, so the ultimoCodGiorno_
    // left over is never used.
    ultimaData_.clear();
    titoliFile_.clear();
    ultimiGruppi_.clear();
    ultimiGruppiValidi_ = false;
}

QString ImportaDati::ImportaRigaDati(const QString &riga)
{
    // Everything is read and checked before anything is written.
    const Campi campi = DividiRigaDati(riga);
    // operator[] throws when the header lacks D, N or T, so every row of such a file fails; G is
    // optional.
    const QStringView testoData = campi['D'];
    const QStringView nome = campi['N'];
    const QStringView ticker = campi['T'];
    const double volumeLetto = valore(campi, 'V');
    // PrezzoCampo converts each price to ten-thousandths; all four and the volume are checked
    // before the day or security is touched.
    const auto prezzo = [&](char lettera) { return NumeroTesto::PrezzoCampo(valore(campi, lettera), lettera, campi[lettera]); };
    const int64_t chiusura = prezzo('C');
    const int64_t apertura = prezzo('O');
    const int64_t minimo = prezzo('L');
    const int64_t massimo = prezzo('H');

    QString log;
    // A volume above the int32 maximum is clamped and logged instead of failing the row; any other
    // value must pass NumeroTesto::Volume.
    int32_t volume = 2147483647;
    if (volumeLetto > 2147483647.0) {
        log = Internationalization::TraduciMessaggio(
                  QStringLiteral("Titolo: {1} Data:{2}. Volume Impostato al massimo valore possibile"), QString(),
                  RegistroImportazione::Citazione(nome), RegistroImportazione::Citazione(testoData)) + kFineRiga;
    } else {
        const std::optional<int32_t> v = NumeroTesto::Volume(volumeLetto);
        if (!v)
            throw ErroreImportazione(ErroreImportazione::Overflow, tr("Volume fuori dall'intervallo possibile"));
        volume = *v;
    }

    // The day: the last one, one met in this file, or looked up.
    int16_t codGiorno = ultimoCodGiorno_;
    QDate data;
    // The raw text is compared: a row repeating the previous date text reuses its code without
    // parsing, while two spellings of one date are parsed apart and meet again in TrovaCodGiorno.
    const bool stessoGiorno = !ultimaData_.isEmpty() && testoData == ultimaData_;
    bool giornoNoto = stessoGiorno;
    if (!stessoGiorno) {
        const QString chiave = testoData.toString();
        const auto trovato = codiciGiornoFile_.constFind(chiave);
        if (trovato != codiciGiornoFile_.constEnd()) {
            codGiorno = trovato.value();
            giornoNoto = true;
        } else {
            // Parsed now but looked up later, so that an invalid date throws before any group or
            // day is written.
            data = LeggiData(chiave);
            if (!data.isValid())
                throw ErroreImportazione(ErroreImportazione::TipoNonCorrispondente,
                                         Internationalization::TraduciMessaggio(QStringLiteral("Data non valida: {1}"),
                                                                                QString(),
                                                                                RegistroImportazione::Citazione(chiave)));
        }
    }

    // Groups: "N/A" means none and is never registered as a market group.
    // The text is split only when it differs from the one last seen.
    const bool conGruppi = campi.ha('G');
    const QStringView testoGruppi = conGruppi ? campi['G'] : QStringView();
    if (conGruppi && (!ultimiGruppiValidi_ || testoGruppi != ultimiGruppi_)) {
        // Empty groups from "N/A" are ignored by AggiungiGruppoMercato.
        for (const QString &g : DividiGruppi(testoGruppi))
            w_.AggiungiGruppoMercato(g);
        ultimiGruppi_ = testoGruppi.toString();
        ultimiGruppiValidi_ = true;
    }

    // The day is found or created only once every check has passed, so a failing row creates no
    // day.
    if (!giornoNoto) {
        codGiorno = w_.TrovaCodGiorno(data);
        codiciGiornoFile_.insert(testoData.toString(), codGiorno);
    }
    if (!stessoGiorno) {
        // Kept also when the code came from the per-file cache, so the next row with this text
        // takes the fast path.
        ultimaData_ = testoData.toString();
        ultimoCodGiorno_ = codGiorno;
    }

    // The security: looked up again only when this file has not met it yet
    // or its group text changed since.
    chiaveTitolo_.resize(0);
    // The NUL keeps name "AB" with ticker "C" apart from name "A" with ticker "BC".
    chiaveTitolo_.append(nome).append(QChar(0)).append(ticker);
    auto noto = titoliFile_.find(chiaveTitolo_);
    // A row without G reuses the cached code even when earlier rows had groups; a row with G looks
    // up again when the security was last met without groups or with another text.
    if (noto == titoliFile_.end() || (conGruppi && (!noto->conGruppi || testoGruppi != noto->gruppi))) {
        QString n = nome.toString(), t = ticker.toString();
        Importa::Gruppi gruppi = conGruppi ? DividiGruppi(testoGruppi) : Importa::Gruppi();
        // Null when the header has no G column, so an existing security keeps its groups.
        const int16_t codice = w_.TrovaCreaTitolo(n, t, conGruppi ? &gruppi : nullptr);
        // insert replaces the entry for the key, recording the group text just applied.
        noto = titoliFile_.insert(chiaveTitolo_, TitoloNoto{codice, testoGruppi.toString(), conGruppi});
    }
    // The row is queued by the writer; of two rows for one security and day, the later wins.
    w_.SalvaChiusura(noto->codice, codGiorno, chiusura, volume, apertura, minimo, massimo);
    contaScritta(noto->codice, codGiorno);
    return log;
}

void ImportaDati::contaScritta(int16_t codTitolo, int16_t codGiorno)
{
    ++conteggio_.scritte;
    const auto segna = [](std::vector<bool> &visti, int16_t codice, int64_t &distinti) {
        if (visti.empty())
            visti.resize(1 << 16);
        // Shifts the int16 range onto 0 to 65535: code -1 lands at 32767.
        const auto k = static_cast<size_t>(codice + 32768);
        if (!visti[k]) {
            visti[k] = true;
            ++distinti;
        }
    };
    segna(titoliScritti_, codTitolo, conteggio_.titoli);
    segna(giorniScritti_, codGiorno, conteggio_.giorni);
}

ImportaDati::Esito ImportaDati::ImportaFileDati(const QString &percorso, int64_t byteGiaImportati, Progresso &progresso)
{
    RegistroImportazione registro;
    Esito esito;
    // The same import with a log of its own, returned as text with the counts.
    esito.conteggio = ImportaFileDati(percorso, byteGiaImportati, progresso, registro);
    esito.log = registro.Testo();
    return esito;
}

ConteggioRighe ImportaDati::ImportaFileDati(const QString &percorso, int64_t byteGiaImportati, Progresso &progresso,
                                            RegistroImportazione &registro)
{
    CursoreAttesa attesa;
    LettoreRighe file(percorso);
    conteggio_ = ConteggioRighe();
    conteggio_.conPeriodo = false;
    titoliScritti_.clear();
    giorniScritti_.clear();
    // Starts from the bytes of earlier files, so the progress step runs across a whole batch.
    int64_t byte = byteGiaImportati;

    // Cleared first so that an empty file leaves no columns from the previous one.
    leggiIntestazione(QString());
    QString riga;
    int64_t numero = 0;
    if (file.Leggi(riga)) {
        numero = 1;
        // The first line is always the header, trimmed and uppercased, so lowercase letters are
        // accepted.
        leggiIntestazione(riga.trimmed().toUpper());
        byte += file.ByteRiga();
        progresso.StepEseguiti(byte);
    }
    dimenticaFile();

    registro.AggiungiSempre(adesso() + QStringLiteral(" -- ") + tr("Inizio Importazione File:") + u' ' + percorso + kFineRiga);
    // Opened after the header; leaving by an exception without commit lets the transaction end
    // with the rows it holds.
    Importa::Transazione transazione(w_);
    while (file.Leggi(riga)) {
        ++numero;
        // Lines shorter than 11 characters count as skipped, not as read, and are not parsed.
        if (riga.size() < 11) {
            ++conteggio_.saltate;
            continue;
        }
        ++conteggio_.lette;
        byte += file.ByteRiga();
        progresso.StepEseguiti(byte);
        // A line cut by the reader for its length is counted as read and failed without parsing.
        if (file.Troncata()) {
            rigaFallita(conteggio_.fallite, registro, percorso, numero, riga, LettoreRighe::ErroreRigaLunga());
            continue;
        }
        try {
            if (const QString righe = ImportaRigaDati(riga); !righe.isEmpty())
                registro.Aggiungi(righe);
        } catch (const ErroreImportazione &e) {
            rigaFallita(conteggio_.fallite, registro, percorso, numero, riga, e);
        } catch (const DbError &e) {
            // The archive's own faults, and an engine error that ended the
            // transaction, end the file too: no later row could go in.
            if (ErroreArchivio::DellArchivio(e) || sqlite3_get_autocommit(w_.Connessione().handle()))
                throw;
            rigaFallita(conteggio_.fallite, registro, percorso, numero, riga, e);
        }
    }
    // Writes the rows still queued; a failure here throws and the file is not kept.
    transazione.commit();
    dimenticaFile();
    registro.AggiungiSempre(adesso() + QStringLiteral(" -- ") + tr("Fine Importazione File:") + u' ' + percorso +
                            kFineRiga + conteggio_.Riepilogo() + kFineRiga);
    return conteggio_;
}
