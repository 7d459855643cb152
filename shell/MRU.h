#pragma once
// The securities opened most recently, newest first, at most six, kept in
// the settings under "MRU1" to "MRU6" and shown as numbered File-menu entries.
#include "core/KeyedCollection.h"
#include <QString>
#include <array>

class QAction;

class MRU {
public:
    static constexpr int Massimo = 6;
    // The File-menu entries: the separator above them and the six entries.
    MRU(QAction *separatore, const std::array<QAction *, Massimo> &voci);

    void CaricaMRU();
    void SalvaMRU() const;
    void AggiornaMenuMRU();
    void AggiungiMRU(const QString &nome);
    bool EsisteMRU(const QString &nome) const;
    const KeyedCollection<QString> &Elenco() const { return ElencoMRU; }

private:
    KeyedCollection<QString> ElencoMRU;
    QAction *separatore_;
    std::array<QAction *, Massimo> voci_;
};
