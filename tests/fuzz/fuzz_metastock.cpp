// Metastock folders. The input is unpacked into a folder of the scratch
// area as a run of files, each one byte of kind, two bytes of length (low
// byte first) and that many bytes of content (cut at the input's end). Kinds
// 0, 1, 2 are MASTER, EMASTER, XMASTER (4, 5, 6 the same in lower case),
// 255 a file F<n>.MWD whose number n follows in two bytes before the
// length, any other kind k a file F<k-6>.DAT. The folder is then listed as
// the import dialog lists it and every entry imported into security 1 of an
// empty archive in memory.
#include "FuzzSupport.h"
#include "core/Formato.h"
#include "core/Progresso.h"
#include "dataimport/ErroreImportazione.h"
#include "dataimport/ImportaMetastock.h"
#include "dataimport/Metastock.h"
#include <algorithm>

namespace {
void scompatta(const uint8_t *dati, size_t dimensione)
{
    static const char *const indici[] = {"MASTER", "EMASTER", "XMASTER", "", "master", "emaster", "xmaster"};
    size_t i = 0;
    const auto parola = [&]() {
        const int v = dati[i] | (dati[i + 1] << 8);
        i += 2;
        return v;
    };
    while (i + 3 <= dimensione) {
        const int tipo = dati[i++];
        QString nome;
        if (tipo == 255) {
            if (i + 4 > dimensione)
                break;
            nome = QStringLiteral("F%1.MWD").arg(parola());
        } else if (tipo < 7) {
            nome = QString::fromLatin1(indici[tipo]);
        } else {
            nome = QStringLiteral("F%1.DAT").arg(tipo - 6);
        }
        const size_t lunghezza = std::min<size_t>(static_cast<size_t>(parola()), dimensione - i);
        if (!nome.isEmpty())
            Fuzz::Scrivi(nome, QByteArray(reinterpret_cast<const char *>(dati + i), static_cast<qsizetype>(lunghezza)));
        i += lunghezza;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    Fuzz::Prepara();
    Fuzz::Svuota();
    scompatta(dati, dimensione);
    IndiceMetastock indice;
    try {
        indice = Metastock::LeggiCartella(Fuzz::Cartella());
    } catch (const ErroreImportazione &) {
        return 0;
    }
    Fuzz::ArchivioInMemoria();
    Importa &scrittori = Fuzz::Scrittori();
    ProgressoMuto progresso;
    for (const VoceIndiceMetastock &voce : indice.voci) {
        Formato::DataBreve(Metastock::ConvertiDataMetastock(voce.primaData));
        Formato::DataBreve(Metastock::ConvertiDataMetastock(voce.ultimaData));
        try {
            ImportaMetastock::ImportaVoce(scrittori, indice.cartella, voce, 1, QDate(1900, 1, 1), QDate(2100, 12, 31),
                                          progresso);
        } catch (const ErroreImportazione &) {
        } catch (const DbError &) {
        }
    }
    Fuzz::ControllaGiorni();
    return 0;
}
