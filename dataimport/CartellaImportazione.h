#pragma once
// The exchange files waiting in the folder "importa" of the program folder:
// the question at start-up and the run that imports them all. The shell
// shows the progress window it passes in and, when the run says so, the log.
#include "core/Progresso.h"
#include "core/BancaDati.h"
#include <QString>

class CartellaImportazione {
public:
    struct Esito {
        bool mostraLog = false;   // the run ended normally: show `log`
        QString log;
        int64_t righeFallite = 0;
        int fileConErrori = 0;    // kept as *.err instead of deleted
        int fileSenzaRighe = 0;   // of those, files with no data row recognised
    };

    static QString Cartella(const QString &cartellaProgramma);

    // Total bytes of the *.dat files waiting; 0 when nothing waits.
    static int64_t DimensioneFileDaImportare(const QString &cartellaProgramma);

    // At start-up: asks whether to import when something waits; true on Yes.
    static bool ControllaDatiDaImportare(const QString &cartellaProgramma);

    // Imports every waiting file into the archive `db` (one transaction per
    // file), deletes each file fully imported, renames a file with failed
    // rows to *.err so that it is not offered again, and tells the user how
    // the run ended. An error ends the run: finished files stay imported, the
    // file in hand and the later ones stay waiting, and no log is shown.
    static Esito ImportaCartellaDati(const QString &cartellaProgramma, Progresso &progresso,
                                     SqlConnection &db = BancaDati());
};
