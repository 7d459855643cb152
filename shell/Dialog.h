#pragma once
// The security chooser: a combo of market groups filters the combo of
// security names. TitoloScelto holds the choice after the dialog hides.
#include <QDialog>

class QComboBox;

class Dialog : public QDialog {
    Q_OBJECT
public:
    explicit Dialog(QWidget *parent = nullptr);
    QString TitoloScelto;
    QComboBox *cbGruppo;
    QComboBox *cbTitolo;
private:
    void CaricaComboTitoli();
};
