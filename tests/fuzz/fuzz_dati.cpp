// Exchange files: the input is one file, read as the start-up import reads
// each file waiting in the folder "importa", into an empty archive in memory.
#include "FuzzSupport.h"
#include "core/Progresso.h"
#include "dataimport/ErroreImportazione.h"
#include "dataimport/ImportaDati.h"
#include "dataimport/RegistroImportazione.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    Fuzz::Prepara();
    Fuzz::Svuota();
    const QString percorso = Fuzz::Scrivi(QStringLiteral("prezzi.dat"), Fuzz::Dati(dati, dimensione));
    Fuzz::ArchivioInMemoria();
    ImportaDati importa(Fuzz::Scrittori());
    RegistroImportazione registro;
    ProgressoMuto progresso;
    try {
        importa.ImportaFileDati(percorso, 0, progresso, registro);
        registro.Testo();
    } catch (const ErroreImportazione &) {
    } catch (const DbError &) {
    }
    Fuzz::ControllaGiorni();
    return 0;
}
