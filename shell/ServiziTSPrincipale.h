#pragma once
// The main window's side of the trading windows: form translation, the
// progress window with its cancel button, the active chart and the opening
// of a chart.
#include "trading/ServiziTS.h"

class frmPrincipale;

class ServiziTSPrincipale : public ServiziTS {
public:
    explicit ServiziTSPrincipale(frmPrincipale &principale) : principale_(principale) {}

    void TraduciForm(QWidget *form) override;
    std::unique_ptr<Progresso> ApriProgresso(QWidget *owner) override;
    void AggiungiGrafico(const QString &nome) override;
    bool Occupato() override;

private:
    frmPrincipale &principale_;
};
