/*
 * Imports one Metastock entry. An entry that MotivoRifiuto refuses returns its translated reason
 * with nothing read. Otherwise the whole price file is read under a wait cursor, and each record
 * goes to Importa::ImportaRecordMetastock inside one transaction, with every record reported as
 * one progress step.
 */
#include "dataimport/ImportaMetastock.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "dataimport/Metastock.h"

QString ImportaMetastock::ImportaVoce(Importa &w, const QString &cartella, const VoceIndiceMetastock &voce,
                                      int16_t codTitolo, const QDate &da, const QDate &al, Progresso &progresso,
                                      ConteggioRighe *conteggio)
{
    if (const QString motivo = Metastock::MotivoRifiuto(voce); !motivo.isEmpty())
        return Internationalization::TraduciMessaggio(motivo);
    FileDatiMetastock dati;
    {
        CursoreAttesa attesa;
        dati = Metastock::LeggiFileDati(Metastock::PercorsoFilePrezzi(cartella, voce.numeroFile));
    }
    progresso.Intervallo(0, static_cast<int64_t>(dati.record.size()));
    Importa::Transazione transazione(w);
    int64_t passo = 0, scritti = 0;
    for (const RecordDatiMetastock &r : dati.record) {
        progresso.StepEseguiti(++passo);
        scritti += w.ImportaRecordMetastock(r, codTitolo, da, al) ? 1 : 0;
    }
    transazione.commit();
    if (conteggio) {
        conteggio->lette += passo;
        conteggio->scritte += scritti;
        // Every record the writer did not keep counts as out of period: 10 read and 7 written add
        // 3.
        conteggio->fuoriPeriodo += passo - scritti;
    }
    return {};
}
