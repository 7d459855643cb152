#include "dataimport/Importa_FileASCII.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "dataimport/ErroreImportazione.h"
#include "dataimport/FormatoData.h"
#include "dataimport/LettoreRighe.h"
#include "dataimport/NumeroTesto.h"
#include "dataimport/RegistroImportazione.h"
#include "dataimport/StringaImportazione.h"
#include <QFileInfo>

namespace {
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
    conteggio_ = {};
    LettoreRighe file(percorso);
    QString riga;
    int64_t numero = 0;
    if (s.saltaPrimaRiga && file.Leggi(riga)) {
        numero = 1;
        byte += file.ByteRiga();
        progresso.StepEseguiti(byte);
    }
    const FormatoData formato(s.formatoData, s.separatoreData);
    const StringaImportazione stringa(s.stringaImportazione, s.separatoreCampi);
    const QString fineRiga = QStringLiteral("\r\n");
    RegistroImportazione registro;
    const QString nomeFile = QFileInfo(percorso).fileName();

    Importa::Transazione transazione(w_);
    while (file.Leggi(riga)) {
        ++numero;
        byte += file.ByteRiga();
        progresso.StepEseguiti(byte);
        if (riga.size() < 6)
            continue;
        if (file.Troncata())
            throw LettoreRighe::ErroreRigaLunga();
        ++conteggio_.lette;

        StringaImportazione::Campi campi = stringa.Dividi(riga);
        // A date is checked before the period: one the calendar lacks stops
        // the file instead of landing on a neighbouring day.
        if (campi['D'].trimmed().isEmpty())
            throw ErroreImportazione(ErroreImportazione::MancaDataOChiusura,
                                     Internationalization::TraduciMessaggio(
                                         QStringLiteral("Riga {1} del file {2}: la data è vuota"), QString(),
                                         QString::number(numero), nomeFile));
        const QDate data = formato.Converti(campi['D']);
        if (!data.isValid())
            throw ErroreImportazione(ErroreImportazione::TipoNonCorrispondente,
                                     Internationalization::TraduciMessaggio(QStringLiteral("Data non valida: {1}"), QString(),
                                                                            RegistroImportazione::Citazione(campi['D'])));
        if (data < s.dataDa || data > s.dataAl) {
            ++conteggio_.fuoriPeriodo;
            continue;
        }

        // Prices with the decimal separator turned into ".".
        auto prezzoTesto = [&](char lettera) {
            QString t = campi[lettera];
            if (!s.separatoreDecimale.isEmpty())
                t.replace(s.separatoreDecimale, QStringLiteral("."));
            return t;
        };
        // A close that is not a number, or any field holding a value no
        // number can be, fails the line: a price of 0 would pull every
        // average down. The other fields keep their defaults.
        const QString chiusura = prezzoTesto('C');
        const auto numeroDa = [&](const QString &t) {
            return (prn || NumeroTesto::EUnNumero(t)) && NumeroTesto::Esamina(t) == NumeroTesto::Contenuto::Numero;
        };
        char campoFallito = numeroDa(chiusura) ? 0 : 'C';
        for (char lettera : {'O', 'L', 'H', 'V'})
            if (!campoFallito && NumeroTesto::Esamina(lettera == 'V' ? campi['V'] : prezzoTesto(lettera)) ==
                                     NumeroTesto::Contenuto::NonFinito)
                campoFallito = lettera;
        if (campoFallito) {
            ++conteggio_.fallite;
            const QString testo = campi[campoFallito];
            registro.Aggiungi(
                Internationalization::TraduciMessaggio(QStringLiteral("Errore nella riga {1} del file {2}:"), QString(),
                                                       QString::number(numero), nomeFile) +
                QLatin1Char(' ') +
                Internationalization::TraduciMessaggio(QStringLiteral("Il campo {1} non è un numero: {2}"), QString(),
                                                       QString(QLatin1Char(campoFallito)),
                                                       RegistroImportazione::Citazione(testo)) +
                fineRiga);
            continue;
        }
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
                                     Internationalization::TraduciMessaggio(
                                         QStringLiteral("Volume fuori dall'intervallo possibile il {1}: {2}"), QString(),
                                         RegistroImportazione::Citazione(campi['D']),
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
        ++conteggio_.scritte;
    }
    transazione.commit();
    log = registro.Testo();
}
