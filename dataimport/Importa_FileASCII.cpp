#include "dataimport/Importa_FileASCII.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "dataimport/ErroreImportazione.h"
#include "dataimport/FormatoData.h"
#include "dataimport/LettoreRighe.h"
#include "dataimport/NumeroTesto.h"
#include "dataimport/RegistroImportazione.h"
#include "dataimport/StringaImportazione.h"

namespace {
[[noreturn]] void errore(int numero, const char *testo)
{
    throw ErroreImportazione(numero, QString::fromUtf8(testo));
}
} // namespace

void Importa_FileASCII::ControllaStringaImportazione(const QString &stringa, bool multiTitolo)
{
    StringaImportazione::Controlla(stringa, multiTitolo);
}

void Importa_FileASCII::ImportaFileASCII(int16_t &codTitolo, const QString &percorso, int64_t &byte,
                                         const ImpostazioniTesto &s, Progresso &progresso)
{
    QString nome, log;
    importa(false, codTitolo, nome, percorso, byte, s, progresso, log);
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
    LettoreRighe file(percorso);
    QString riga;
    if (s.saltaPrimaRiga && file.Leggi(riga)) {
        byte += file.ByteRiga();
        progresso.StepEseguiti(byte);
    }
    const FormatoData formato(s.formatoData, s.separatoreData);
    const StringaImportazione stringa(s.stringaImportazione, s.separatoreCampi);
    const QString fineRiga = QStringLiteral("\r\n");
    RegistroImportazione registro;

    SqlTransaction transazione(w_.Connessione());
    while (file.Leggi(riga)) {
        byte += file.ByteRiga();
        progresso.StepEseguiti(byte);
        if (riga.size() < 6)
            continue;
        if (file.Troncata())
            throw LettoreRighe::ErroreRigaLunga();

        StringaImportazione::Campi campi = stringa.Dividi(riga);
        // A date is checked before the period: one the calendar lacks stops
        // the file instead of landing on a neighbouring day.
        if (campi['D'].trimmed().isEmpty())
            errore(ErroreImportazione::MancaDataOChiusura, "La Stringa di Importazione deve avere almeno il carattere D e C");
        const QDate data = formato.Converti(campi['D']);
        if (!data.isValid())
            throw ErroreImportazione(ErroreImportazione::TipoNonCorrispondente,
                                     QStringLiteral("Data non valida: ") + RegistroImportazione::Citazione(campi['D']));
        if (data < s.dataDa || data > s.dataAl)
            continue;
        if (campi['C'].trimmed().isEmpty())
            errore(ErroreImportazione::MancaDataOChiusura, "La Stringa di Importazione deve avere almeno il carattere D e C");

        // Prices with the decimal separator turned into ".".
        auto prezzoTesto = [&](char lettera) {
            QString t = campi[lettera];
            if (!s.separatoreDecimale.isEmpty())
                t.replace(s.separatoreDecimale, QStringLiteral("."));
            return t;
        };
        QString chiusura = prezzoTesto('C');
        if (!prn && !NumeroTesto::EUnNumero(chiusura))
            chiusura = QStringLiteral("0");
        auto prezzoODefault = [&](char lettera) {
            const QString t = prezzoTesto(lettera);
            const bool usaChiusura = prn ? campi[lettera].isEmpty() : !NumeroTesto::EUnNumero(t);
            return usaChiusura ? chiusura : t;
        };
        const QString apertura = prezzoODefault('O'), minimo = prezzoODefault('L'), massimo = prezzoODefault('H');
        QString volumeTesto = campi['V'];
        if (prn ? volumeTesto.isEmpty() : !NumeroTesto::EUnNumero(volumeTesto))
            volumeTesto = QStringLiteral("0");
        const std::optional<int32_t> volume = NumeroTesto::Volume(NumeroTesto::Leggi(volumeTesto));
        if (!volume)
            throw ErroreImportazione(ErroreImportazione::Overflow,
                                     QStringLiteral("Volume fuori dall'intervallo possibile il %1: %2")
                                         .arg(RegistroImportazione::Citazione(campi['D']),
                                              RegistroImportazione::Citazione(campi['V'])));

        if (s.multiTitolo) {
            const QString ticker = campi['T'].trimmed();
            if (ticker.isEmpty())
                errore(ErroreImportazione::RigaSenzaTicker, "Una delle righe da importare non contiene il Titolo");
            QString nome = campi['N'].isEmpty() ? campi['T'] : campi['N'];
            if (prn) {
                const int16_t cod = w_.TrovaTitoloTicker(ticker, s.profiloMetastock);
                if (cod == -1) {
                    registro.Aggiungi(RegistroImportazione::Citazione(ticker) + QStringLiteral(" - ") +
                                      Internationalization::TraduciMessaggio(QStringLiteral("Associazione NON ESISTENTE")) +
                                      fineRiga);
                    continue;
                }
                codTitolo = cod;
                nomeTitolo = w_.LeggiDescTitolo(cod);
                registro.Aggiungi(RegistroImportazione::Citazione(ticker) + QStringLiteral(" - ") + nomeTitolo +
                                  QStringLiteral(" OK ") + fineRiga);
            } else {
                const int16_t cod = w_.TrovaTitoloPerTicker(ticker);
                if (cod != -1) {
                    codTitolo = cod;
                } else if (!s.creaTitoli) {
                    errore(ErroreImportazione::TitoloInesistente,
                           "Il codice del titolo trovato nella riga da importare non esiste nell'archivio. Se volete "
                           "creare in automatico i nuovi titoli selezionare l'opzione 'Crea Titolo in automatico'");
                } else {
                    QString t = campi['T'];
                    Importa::Gruppi gruppi{s.gruppo, {}, {}, {}};
                    codTitolo = w_.TrovaCreaTitolo(nome, t, &gruppi);
                }
            }
        }
        const int16_t giorno = w_.TrovaCodGiorno(data);
        w_.SalvaChiusura(codTitolo, giorno, NumeroTesto::Prezzo(NumeroTesto::Leggi(chiusura)), *volume,
                         NumeroTesto::Prezzo(NumeroTesto::Leggi(apertura)), NumeroTesto::Prezzo(NumeroTesto::Leggi(minimo)),
                         NumeroTesto::Prezzo(NumeroTesto::Leggi(massimo)));
    }
    transazione.commit();
    log = registro.Testo();
}
