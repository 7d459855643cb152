// Delimited text and PRN files. The first line of the input sets the text
// page: import string|date format|date separator|field separator|decimal
// separator|flags|from|to, where the flags are P (a PRN file), M (many
// securities), S (skip the first line), N (create no security), G (a group
// for created ones); a missing part keeps the page's default. The rest of
// the input is the file, imported into an empty archive in memory.
#include "FuzzSupport.h"
#include "core/Progresso.h"
#include "dataimport/ErroreImportazione.h"
#include "dataimport/ImportaDati.h"
#include "dataimport/Importa_FileASCII.h"
#include <QDate>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    Fuzz::Prepara();
    Fuzz::Svuota();
    QByteArray file = Fuzz::Dati(dati, dimensione);
    const QList<QByteArray> parti = Fuzz::PrimaRiga(file).split('|');
    const auto parte = [&](qsizetype i, QString &campo) {
        if (i < parti.size())
            campo = QString::fromUtf8(parti[i]);
    };
    ImpostazioniTesto s;
    parte(0, s.stringaImportazione);
    parte(1, s.formatoData);
    parte(2, s.separatoreData);
    parte(3, s.separatoreCampi);
    parte(4, s.separatoreDecimale);
    const QByteArray flag = parti.value(5);
    const bool prn = flag.contains('P');
    s.multiTitolo = flag.contains('M');
    s.saltaPrimaRiga = flag.contains('S');
    s.creaTitoli = !flag.contains('N');
    s.gruppo = flag.contains('G') ? QStringLiteral("GRUPPO") : QString();
    s.profiloMetastock = QStringLiteral("SEED");
    // The period as the page's fields give it; a wide one when they do not read.
    s.dataDa = ImportaDati::LeggiData(QString::fromUtf8(parti.value(6)));
    s.dataAl = ImportaDati::LeggiData(QString::fromUtf8(parti.value(7)));
    if (!s.dataDa.isValid() || !s.dataAl.isValid()) {
        s.dataDa = QDate(1900, 1, 1);
        s.dataAl = QDate(2100, 12, 31);
    }

    const QString percorso = Fuzz::Scrivi(prn ? QStringLiteral("prezzi.prn") : QStringLiteral("prezzi.txt"), file);
    Fuzz::ArchivioInMemoria();
    Importa_FileASCII importa(Fuzz::Scrittori());
    ProgressoMuto progresso;
    int16_t codTitolo = 1;
    QString nomeTitolo = QStringLiteral("SEED");
    int64_t byte = 0;
    try {
        Importa_FileASCII::ControllaStringaImportazione(s.stringaImportazione, s.multiTitolo);
        if (prn)
            importa.ImportaFilePRN(codTitolo, nomeTitolo, percorso, byte, s, progresso);
        else
            importa.ImportaFileASCII(codTitolo, percorso, byte, s, progresso);
    } catch (const ErroreImportazione &) {
    } catch (const DbError &) {
    }
    if (byte > static_cast<int64_t>(file.size()))
        Fuzz::Violazione("the progress counted more bytes than the file has");
    Fuzz::ControllaGiorni();
    return 0;
}
