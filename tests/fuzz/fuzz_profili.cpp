// Profile files (Profiles.ini, PrnProfiles.ini): the input is the file.
// Every profile it holds is applied to the text pages as each page applies
// it, and the pages' date format and import string are then put to use.
#include "FuzzSupport.h"
#include "dataimport/ErroreImportazione.h"
#include "dataimport/FileProfili.h"
#include "dataimport/FormatoData.h"
#include "dataimport/StringaImportazione.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    Fuzz::Prepara();
    Fuzz::Svuota();
    const QString percorso = Fuzz::Scrivi(QStringLiteral("Profiles.ini"), Fuzz::Dati(dati, dimensione));
    KeyedCollection<ProfiloImportazione> profili;
    QStringList nomi;
    if (!FileProfili::CaricaProfili(percorso, profili, nomi)) {
        if (profili.Count() != 0)
            Fuzz::Violazione("a refused profile file left profiles behind");
        return 0;
    }
    if (nomi.size() != profili.Count())
        Fuzz::Violazione("the names listed differ from the profiles read");
    for (int i = 1; i <= profili.Count(); ++i) {
        for (int pagina = 0; pagina < 2; ++pagina) {
            ImpostazioniTesto pagine[2];
            try {
                profili.Item(i).Applica(pagine, pagina);
                const ImpostazioniTesto &s = pagine[pagina];
                StringaImportazione::Controlla(s.stringaImportazione, s.multiTitolo);
                const StringaImportazione stringa(s.stringaImportazione, s.separatoreCampi);
                const StringaImportazione::Campi campi =
                    stringa.Dividi(QStringLiteral("SEED,01/02/2003,1.5,2,1,1.75,1000"));
                FormatoData(s.formatoData, s.separatoreData).Converti(campi['D']);
            } catch (const ErroreImportazione &) {
            }
        }
    }
    return 0;
}
