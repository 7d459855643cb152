#pragma once
// Records a new split of one security, given as a ratio of share counts or as
// a factor, over the days before the split date.
#include <QDialog>
#include <cstdint>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmSplitAdd : public QDialog {
    Q_OBJECT
public:
    frmSplitAdd(QWidget *parent, int16_t CodiceTitolo);

    QDateEdit *DTPickerDataSplit;
    QDateEdit *DTPickerPrimoValoreSplit;
    QRadioButton *optionTipoSplit[2];
    QLineEdit *txtNumAzioniFinale;
    QLineEdit *txtNumAzioniIniziale;
    QLineEdit *txtFattoreMoltiplicativo;
    QPushButton *cmdOK;
    QPushButton *cmdAnnulla;

private:
    void sceltoTipo();
    void conferma();

    int16_t CodiceTitolo_;
};
