#pragma once
// The parameter dialog of the RSI system.
#include "trading/DialogoTS.h"
#include "trading/RsiTS.h"

class QLineEdit;

class frmRsiTS : public DialogoTS {
    Q_OBJECT
public:
    static frmRsiTS &Istanza();
    static frmRsiTS *Aperto();
    // Opens the dialog with a fresh system, for that security or, when null, for a group run.
    static void Mostra(const Titolo *titolo);

    void setRsiTS(std::unique_ptr<::RsiTS> vNewValue);
    ::RsiTS *sistemaCorrente() const { return ts_.get(); }

    QLineEdit *txtStart, *txtEnd;

protected:
    SistemaTrading &sistema() override { return *ts_; }
    StopLoss &stopLoss() override { return ts_->RSIStopLoss(); }
    void ScriviPeriodi() override;
    void LeggiPeriodi() override;

private:
    frmRsiTS();
    std::unique_ptr<::RsiTS> ts_;
};
