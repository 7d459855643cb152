#pragma once
// The four market groups of one security, chosen among the market groups
// of the archive. OK writes them, Annulla leaves them.
#include <QDialog>
#include <QStringList>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QPushButton;

class frmChangeGroup : public QDialog {
    Q_OBJECT
public:
    frmChangeGroup(QWidget *parent, int16_t codtitolo);

    QLineEdit *txtNomeTitolo;
    QComboBox *cbGruppo[4];
    QPushButton *OKButton;
    QPushButton *CancelButton;

private:
    void CaricaGruppi();
    void conferma();

    int16_t codtitolo_;
};
