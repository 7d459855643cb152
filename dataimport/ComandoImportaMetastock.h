#pragma once
// The imports of the Metastock page of the import dialog: one index entry
// into the chosen security, or many entries each into the security its
// ticker or name chooses. Each price file goes in as one transaction.
#include "dataimport/ConteggioRighe.h"
#include "dataimport/FinestreImportazione.h"
#include "dataimport/IndiceMetastock.h"
#include <QDate>
#include <functional>
#include <vector>

class ComandoImportaMetastock {
public:
    // `voce` is a position in indice.voci, -1 when no entry is chosen;
    // `titolo` the chosen security's name, empty when none. True when imported.
    static bool ImportaSingolo(const QString &da, const QString &al, const IndiceMetastock &indice, int voce,
                               const QString &titolo, const FinestreImportazione &finestre);

    // `scelte` are the selected lines in list order as (line, position in
    // indice.voci); `righe` the number of lines; `codiceTitolo` the security
    // an entry goes into, -1 when none, which ends the run. The entries'
    // progress shows in `apriProgressoVoci`, each file's in
    // finestre.apriProgresso; both offer Cancel, which ends the run after the
    // file in hand and says what was kept. True when the run went to its end.
    static bool ImportaMultiplo(const QString &da, const QString &al, const IndiceMetastock &indice,
                                const std::vector<std::pair<int, int>> &scelte, int righe,
                                const std::function<int16_t(const VoceIndiceMetastock &)> &codiceTitolo,
                                const std::function<std::unique_ptr<Progresso>()> &apriProgressoVoci,
                                const FinestreImportazione &finestre);

private:
    enum class Esito { Completato, Annullato, Fallito };
    // `importate` counts the entries whose file was stored; `motivo` says,
    // translated, why a run ended before its end (Fallito).
    static Esito importaScelte(const IndiceMetastock &indice, const std::vector<std::pair<int, int>> &scelte, int righe,
                               const std::function<int16_t(const VoceIndiceMetastock &)> &codiceTitolo,
                               const std::function<std::unique_ptr<Progresso>()> &apriProgressoVoci,
                               const FinestreImportazione &finestre, const QDate &dataDa, const QDate &dataAl,
                               ConteggioRighe &totale, int &importate, QString &motivo);
};
