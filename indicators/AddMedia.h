#pragma once
// The dialog that asks for a new moving average: period, kind and colour.
// The caller shows it modally and reads GetValoriMedia after it hides.
#include "indicators/MediaMobile.h"
#include <QDialog>
#include <functional>
#include <memory>

class ControlloGiorni;
class QComboBox;
class QLineEdit;
class SceltaColore;

class AddMedia : public QDialog {
    Q_OBJECT
public:
    // traduci translates the form's captions (the shell's form translation).
    explicit AddMedia(const std::function<void(QWidget *)> &traduci = {}, QWidget *padre = nullptr);
    ~AddMedia() override;

    // The average entered; nullptr after Cancel.
    const MediaMobile *GetValoriMedia() const { return media_.get(); }
    SceltaColore &colore() { return *colore_; }

    void accept() override;
    void reject() override;

private:
    std::unique_ptr<MediaMobile> media_;
    QLineEdit *txtGiorni_;
    QComboBox *cbTipo_;
    ControlloGiorni *controllo_;
    SceltaColore *colore_;
};
