#pragma once
// The parameter dialog of the simple moving-average system.
#include "trading/DialogoTS.h"
#include "trading/SimpleTS.h"

class QLineEdit;

class STS : public DialogoTS {
    Q_OBJECT
public:
    // The program-wide dialog, created on first use.
    static STS &Istanza();
    // The loaded dialog; null when none is.
    static STS *Aperto();
    // Opens the dialog with a fresh system, for that security or, when null,
    // for a group run; shown modeless, owned by the main window.
    static void Mostra(const Titolo *titolo);

    void setSimpleTS(std::unique_ptr<::SimpleTS> vNewValue);
    ::SimpleTS *sistemaCorrente() const { return ts_.get(); }

    QLineEdit *txtStart, *txtEnd;

protected:
    SistemaTrading &sistema() override { return *ts_; }
    StopLoss &stopLoss() override { return ts_->STSStopLoss(); }
    void ScriviPeriodi() override;
    void LeggiPeriodi() override;

private:
    STS();
    std::unique_ptr<::SimpleTS> ts_;
};
