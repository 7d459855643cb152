// Exchange files: the input is one file waiting in the folder "importa",
// imported as at start-up into an empty archive in memory.
#include "FuzzSupport.h"
#include "core/Progresso.h"
#include "dataimport/CartellaImportazione.h"
#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    Fuzz::Prepara();
    Fuzz::Svuota();
    QDir(Fuzz::Cartella()).mkpath(QStringLiteral("importa"));
    Fuzz::Scrivi(QStringLiteral("importa/prezzi.dat"), Fuzz::Dati(dati, dimensione));
    SqlConnection &db = Fuzz::ArchivioInMemoria();
    ProgressoMuto progresso;
    CartellaImportazione::ImportaCartellaDati(Fuzz::Cartella(), progresso, db);

    Fuzz::ControllaGiorni();
    return 0;
}
