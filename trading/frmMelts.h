#pragma once
// The parameter dialog of the two moving-average system: a range for the
// short average and the last period of the long one.
#include "trading/DialogoTS.h"
#include "trading/MelTS.h"
#include <array>

class QLineEdit;

class frmMelts : public DialogoTS {
    Q_OBJECT
public:
    static frmMelts &Istanza();
    static frmMelts *Aperto();
    // Opens the dialog with a fresh system, for that security or, when null, for a group run.
    static void Mostra(const Titolo *titolo);

    void setMelTS(std::unique_ptr<::MelTS> vNewValue);
    ::MelTS *sistemaCorrente() const { return ts_.get(); }

    QLineEdit *txtStart;              // short average, first period
    std::array<QLineEdit *, 2> txtEnd; // short average's and long average's last period

protected:
    SistemaTrading &sistema() override { return *ts_; }
    StopLoss &stopLoss() override { return ts_->MeltsStopLoss(); }
    void ScriviPeriodi() override;
    void LeggiPeriodi() override;

private:
    frmMelts();
    std::unique_ptr<::MelTS> ts_;
};
