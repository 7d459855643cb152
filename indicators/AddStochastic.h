#pragma once
// The dialog that asks for a new fast or slow stochastic oscillator: the %K,
// %D and slowing periods and the two colours. The caller sets the kind with
// TipoStocastico, shows it modally and reads GetValoriStochastic.
#include "indicators/Stochastic.h"
#include <QDialog>
#include <functional>
#include <memory>

class ControlloGiorni;
class QGroupBox;
class QLineEdit;
class SceltaColore;
class FrecceGiorni;

class AddStochastic : public QDialog {
    Q_OBJECT
public:
    explicit AddStochastic(const std::function<void(QWidget *)> &traduci = {}, QWidget *padre = nullptr);
    ~AddStochastic() override;

    // 3 fast, 1 slow: sets the oscillator's kind and adapts the form.
    void TipoStocastico(int32_t v);
    // The oscillator entered; nullptr after Cancel.
    const Stochastic *GetValoriStochastic() const { return stochastic_.get(); }
    SceltaColore &coloreK() { return *coloreK_; }
    SceltaColore &coloreD() { return *coloreD_; }

    void accept() override;
    void reject() override;

private:
    std::unique_ptr<Stochastic> stochastic_;
    QGroupBox *frame_;
    QLineEdit *txtGiorni_, *txtGiorniD_, *txtSlowingPeriod_;
    FrecceGiorni *frecceSlowing_;
    ControlloGiorni *controlloK_, *controlloD_, *controlloS_;
    SceltaColore *coloreK_, *coloreD_;
};
