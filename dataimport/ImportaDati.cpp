#include "dataimport/ImportaDati.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "dataimport/ErroreImportazione.h"
#include "dataimport/LettoreRighe.h"
#include "dataimport/NumeroTesto.h"
#include <QDateTime>
#include <QLocale>
#include <array>
#include <sqlite3.h>

namespace {
const char kLettere[] = "DNTGVCOLH";
const QString kFineRiga = QStringLiteral("\r\n");

QString adesso() { return QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat); }
QString tr(const char *testo) { return Internationalization::TraduciMessaggio(QString::fromUtf8(testo)); }
} // namespace

struct ImportaDati::Campi {
    std::array<QString, 9> valore;
    std::array<bool, 9> presente{};
    static int indice(QChar lettera)
    {
        for (int i = 0; i < 9; ++i)
            if (lettera == QLatin1Char(kLettere[i]))
                return i;
        return -1;
    }
    bool ha(char lettera) const { return presente[static_cast<size_t>(indice(QLatin1Char(lettera)))]; }
    const QString &operator[](char lettera) const
    {
        const int i = indice(QLatin1Char(lettera));
        if (!presente[static_cast<size_t>(i)])
            throw ErroreImportazione(ErroreImportazione::ChiamataNonValida,
                                     QStringLiteral("Manca il campo %1").arg(QLatin1Char(lettera)));
        return valore[static_cast<size_t>(i)];
    }
};

QDate ImportaDati::LeggiData(const QString &testo)
{
    const QString t = testo.trimmed();
    QDate data = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (data.isValid())
        return data;
    // The short format, with one or two digits for day and month, and the
    // year with four digits or two (below 71 in this century, as the text
    // imports read them).
    QString formato = QLocale().dateFormat(QLocale::ShortFormat);
    formato.replace(QLatin1String("dd"), QLatin1String("d")).replace(QLatin1String("MM"), QLatin1String("M"));
    if (!formato.contains(QLatin1String("yyyy"))) {
        QString quattro = formato;
        quattro.replace(QLatin1String("yy"), QLatin1String("yyyy"));
        data = QDate::fromString(t, quattro);
        if (data.isValid())
            return data;
        data = QDate::fromString(t, formato); // two digits read as 19yy
        if (data.isValid() && data.year() < 1971)
            data = data.addYears(100);
        return data;
    }
    return QDate::fromString(t, formato);
}

ImportaDati::Campi ImportaDati::DividiRigaDati(const QString &riga) const
{
    Campi campi;
    const QStringList parti = riga.split(u',');
    if (parti.size() > intestazione_.size())
        throw ErroreImportazione(ErroreImportazione::ChiamataNonValida,
                                 QStringLiteral("La riga ha più campi dell'intestazione"));
    for (int i = 0; i < parti.size(); ++i) {
        const int k = Campi::indice(intestazione_[i]);
        if (k < 0)
            continue; // a letter outside the nine: its column is not read
        if (campi.presente[static_cast<size_t>(k)])
            throw ErroreImportazione(457, QStringLiteral("La lettera %1 compare due volte nell'intestazione")
                                              .arg(intestazione_[i]));
        campi.valore[static_cast<size_t>(k)] = parti[i];
        campi.presente[static_cast<size_t>(k)] = true;
    }
    return campi;
}

QString ImportaDati::ImportaRigaDati(const QString &riga)
{
    // Everything is read and checked before anything is written.
    const Campi campi = DividiRigaDati(riga);
    const QString &testoData = campi['D'];
    const QString &nome = campi['N'];
    const QString &ticker = campi['T'];
    const double volumeLetto = NumeroTesto::Leggi(campi['V']);
    const int64_t chiusura = NumeroTesto::Prezzo(NumeroTesto::Leggi(campi['C']));
    const int64_t apertura = NumeroTesto::Prezzo(NumeroTesto::Leggi(campi['O']));
    const int64_t minimo = NumeroTesto::Prezzo(NumeroTesto::Leggi(campi['L']));
    const int64_t massimo = NumeroTesto::Prezzo(NumeroTesto::Leggi(campi['H']));

    QString log;
    int32_t volume = 2147483647;
    if (volumeLetto > 2147483647.0) {
        log = Internationalization::TraduciMessaggio(
                  QStringLiteral("Titolo: {1} Data:{2}. Volume Impostato al massimo valore possibile"), QString(), nome,
                  testoData) + kFineRiga;
    } else {
        const std::optional<int32_t> v = NumeroTesto::Volume(volumeLetto);
        if (!v)
            throw ErroreImportazione(ErroreImportazione::Overflow, QStringLiteral("Volume fuori dall'intervallo possibile"));
        volume = *v;
    }

    QDate data;
    auto giorno = codiciGiornoFile_.constFind(testoData);
    if (giorno == codiciGiornoFile_.constEnd()) {
        data = LeggiData(testoData);
        if (!data.isValid())
            throw ErroreImportazione(ErroreImportazione::TipoNonCorrispondente,
                                     QStringLiteral("Data non valida: ") + testoData);
    }

    // Groups: "N/A" means none and is never registered as a market group.
    Importa::Gruppi gruppi;
    const bool conGruppi = campi.ha('G');
    if (conGruppi) {
        const QString &testoGruppi = campi['G'];
        const QStringList parti = testoGruppi.split(QStringLiteral("*@*"));
        for (int i = 0; i < 4 && i < parti.size(); ++i)
            gruppi[static_cast<size_t>(i)] = parti[i].toUpper() == QLatin1String("N/A") ? QString() : parti[i];
        if (!ultimiGruppiValidi_ || testoGruppi != ultimiGruppi_) {
            for (const QString &g : gruppi)
                w_.AggiungiGruppoMercato(g);
            ultimiGruppi_ = testoGruppi;
            ultimiGruppiValidi_ = true;
        }
    }

    const int16_t codGiorno = giorno != codiciGiornoFile_.constEnd() ? giorno.value() : w_.TrovaCodGiorno(data);
    codiciGiornoFile_.insert(testoData, codGiorno);

    int16_t codTitolo = ultimoCodTitolo_;
    if (!ultimoValido_ || nome != ultimoNome_ || ticker != ultimoTicker_) {
        QString n = nome, t = ticker;
        codTitolo = w_.TrovaCreaTitolo(n, t, conGruppi ? &gruppi : nullptr);
        ultimoNome_ = nome;
        ultimoTicker_ = ticker;
        ultimoCodTitolo_ = codTitolo;
        ultimoValido_ = true;
    }
    w_.SalvaChiusura(codTitolo, codGiorno, chiusura, volume, apertura, minimo, massimo);
    return log;
}

ImportaDati::Esito ImportaDati::ImportaFileDati(const QString &percorso, int64_t byteGiaImportati, Progresso &progresso)
{
    CursoreAttesa attesa;
    LettoreRighe file(percorso);
    Esito esito;
    int64_t byte = byteGiaImportati;

    intestazione_.clear();
    QString riga;
    if (file.Leggi(riga)) {
        intestazione_ = riga.trimmed().toUpper();
        byte += file.ByteRiga();
        progresso.StepEseguiti(byte);
    }
    codiciGiornoFile_.clear();
    ultimoValido_ = ultimiGruppiValidi_ = false;

    esito.log = adesso() + QStringLiteral(" -- ") + tr("Inizio Importazione File: ") + percorso + kFineRiga;
    SqlTransaction transazione(w_.Connessione());
    while (file.Leggi(riga)) {
        if (riga.size() < 11)
            continue;
        byte += file.ByteRiga();
        progresso.StepEseguiti(byte);
        try {
            esito.log += ImportaRigaDati(riga);
        } catch (const std::exception &e) {
            int numero = 0;
            QString descrizione;
            if (const auto *ei = dynamic_cast<const ErroreImportazione *>(&e)) {
                numero = ei->numero();
                descrizione = ei->descrizione();
            } else if (const auto *ed = dynamic_cast<const DbError *>(&e)) {
                numero = ed->numero();
                descrizione = ed->descrizione();
                // An engine error that ended the transaction ends the file too.
                if (sqlite3_get_autocommit(w_.Connessione().handle()))
                    throw;
            } else {
                throw;
            }
            ++esito.righeFallite;
            esito.log += tr("Errore nella Riga : ") + riga + kFineRiga;
            esito.log += tr("Riga non importata. Codice errore: ") + QString::number(numero) + QStringLiteral(":") +
                         descrizione + kFineRiga;
        }
    }
    transazione.commit();
    codiciGiornoFile_.clear();
    ultimoValido_ = ultimiGruppiValidi_ = false;
    esito.log += adesso() + QStringLiteral(" -- ") + tr("Fine Importazione File: ") + percorso + kFineRiga;
    return esito;
}
