#pragma once
// What an import did with the rows of its files, so that a run that wrote
// little or nothing can say why.
#include <QString>
#include <cstdint>

struct ConteggioRighe {
    int64_t lette = 0;        // data rows read
    int64_t fuoriPeriodo = 0; // dated outside the chosen period
    int64_t fallite = 0;      // refused and logged
    int64_t scritte = 0;      // saved into the archive
    int64_t saltate = 0;      // empty (separators alone) or too short to be a row
    int64_t senzaAssociazione = 0; // PRN rows whose ticker has no association
    // Prices stored as whole numbers with grouping marks ("1,125" as 1125),
    // and the first of them with its line, for the summary.
    int64_t prezziRaggruppati = 0;
    QString esempioRaggruppato;
    // The exchange files have no period to choose, and rows of many
    // securities: their summary names the securities and the days stored
    // instead of the rows outside the period.
    bool conPeriodo = true;
    int64_t titoli = 0;
    int64_t giorni = 0;

    // The counts as translated sentences (the rarer ones only when not 0);
    // grouped prices are named with their example, as they most often mean
    // that the decimal separator chosen is not the file's.
    QString Riepilogo() const;
    // The words for a run that wrote no row, with the counts and, when the
    // period left rows out, what to change.
    QString NessunaRiga() const;
    // The words for a run that wrote rows, with the counts.
    QString Terminata() const;
};
