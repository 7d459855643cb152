#pragma once
// What every trading system offers: the optimisation over a range of
// periods, the simulation of one parameter set, the storage of one trade,
// the deletion of the stored trades and the price of a signalled trade.
#include "core/Valori.h"
#include <QDate>
#include <QString>
#include <cstdint>

class TradingSystem {
public:
    virtual ~TradingSystem() = default;
    virtual void Ottimizza() = 0;
    virtual void CalcolaTrading() = 0;
    virtual void SalvaTrade(const QDate &DataAcq, const Valore &PrezzoAcq, const QDate &DataVen, const Valore &PrezzoVen,
                            const QString &MotivoVendita = QString()) = 0;
    virtual void EliminaVecchiDati() = 0;
    virtual void CalcolaPrezzoTrading(int16_t IdxStart, QDate &DataTrade, Valore &valoretrading, bool Acquisto) = 0;
};
