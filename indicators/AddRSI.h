#pragma once
// The dialog that asks for a new RSI: period and colour. The caller shows it
// modally and reads GetValoriRSI after it hides.
#include "indicators/RSI.h"
#include <QDialog>
#include <functional>
#include <memory>

class ControlloGiorni;
class QLineEdit;
class SceltaColore;

class AddRSI : public QDialog {
    Q_OBJECT
public:
    explicit AddRSI(const std::function<void(QWidget *)> &traduci = {}, QWidget *padre = nullptr);
    ~AddRSI() override;

    // The RSI entered; nullptr after Cancel.
    const RSI *GetValoriRSI() const { return rsi_.get(); }
    SceltaColore &colore() { return *colore_; }

    void accept() override;
    void reject() override;

private:
    std::unique_ptr<RSI> rsi_;
    QLineEdit *txtGiorni_;
    ControlloGiorni *controllo_;
    SceltaColore *colore_;
};
