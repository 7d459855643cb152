#include "dataimport/ImportaMetastock.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "dataimport/Metastock.h"

QString ImportaMetastock::ImportaVoce(Importa &w, const QString &cartella, const VoceIndiceMetastock &voce,
                                      int16_t codTitolo, const QDate &da, const QDate &al, Progresso &progresso)
{
    if (const QString motivo = Metastock::MotivoRifiuto(voce); !motivo.isEmpty())
        return Internationalization::TraduciMessaggio(motivo);
    FileDatiMetastock dati;
    {
        CursoreAttesa attesa;
        dati = Metastock::LeggiFileDati(Metastock::PercorsoFilePrezzi(cartella, voce.numeroFile));
    }
    progresso.Intervallo(0, static_cast<int64_t>(dati.record.size()));
    SqlTransaction transazione(w.Connessione());
    int64_t passo = 0;
    for (const RecordDatiMetastock &r : dati.record) {
        progresso.StepEseguiti(++passo);
        w.ImportaRecordMetastock(r, codTitolo, da, al);
    }
    transazione.commit();
    return {};
}
