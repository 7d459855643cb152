#pragma once
// The splits of one security as the split windows show and change them:
// the list rows, a new split checked and recorded, a recorded split undone.
// Refusals and outcomes are told to the user through the message interface.
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

struct RigaSplit {
    QString chiave; // "KEY_" and the split date as yyyyMMdd
    QString dataSplit, rapporto, fattore, dataStart;
    // The sort keys of the columns (Globale::ChiaveData, ChiaveNumero), from
    // the values themselves; empty for a blank cell.
    std::array<QString, 4> ordinamento;
};

struct NuovoSplit {
    QDate dataSplit;
    QDate dataPrimoValore; // 1/1/1900: from the first stored day
    bool rapporto = true;  // share counts, else the factor
    QString numAzioniFinale, numAzioniIniziale, fattore;
};

class SplitTitolo {
public:
    explicit SplitTitolo(int16_t codiceTitolo) : cod_(codiceTitolo) {}

    std::vector<RigaSplit> Elenco() const;

    enum class Esito { Rifiutato, Registrato, NessunaRiga };
    // Rifiutato leaves the archive as it was and the dialog open.
    Esito Registra(const NuovoSplit &split) const;

    // Undoes the split of a list key and deletes its record; false when the
    // split is not there any more.
    bool Annulla(const QString &chiave) const;

    static QString Chiave(const QDate &data);
    static QDate DataDaChiave(const QString &chiave);
    // The factor as the list writes it: its single-precision value with its
    // own shortest digits, in the user's locale.
    static QString TestoFattore(double fattore);
    // The default factor text, in the user's locale.
    static QString FattorePredefinito();

private:
    int16_t cod_;
};
