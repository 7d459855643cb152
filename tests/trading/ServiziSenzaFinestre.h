#pragma once
// Trading windows' services for tests that open no other window: no
// translation of forms, a silent progress, no charts.
#include "trading/ServiziTS.h"
#include "trading/TradingProva.h"
#include <memory>

class ServiziSenzaFinestre : public ServiziTS {
public:
    void TraduciForm(QWidget *) override {}
    std::unique_ptr<Progresso> ApriProgresso(QWidget *) override { return std::make_unique<ProgressoProva>(); }
    void AggiungiGrafico(const QString &) override {}
};
