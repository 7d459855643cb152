#pragma once
// Import of the price file of one Metastock index entry into a security of
// the archive, as one transaction.
#include "core/Progresso.h"
#include "dataimport/ConteggioRighe.h"
#include "dataimport/Importa.h"
#include "dataimport/VoceIndiceMetastock.h"

class ImportaMetastock {
public:
    // The records of the entry's price file dated in [da, al], with the
    // steps 1..records reported and, when `conteggio` is given, the records
    // read and those outside the period added to it. Returns the message that
    // refuses an entry that is not end-of-day data of 7 values, without
    // reading anything; empty when imported. Throws ErroreImportazione or
    // DbError for a file that cannot be read or a record that cannot be
    // saved; nothing of the file stays then.
    static QString ImportaVoce(Importa &scrittori, const QString &cartella, const VoceIndiceMetastock &voce,
                               int16_t codTitolo, const QDate &da, const QDate &al, Progresso &progresso,
                               ConteggioRighe *conteggio = nullptr);
};
