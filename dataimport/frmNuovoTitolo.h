#pragma once
// Creates a security by hand from its ticker code and its name, before its
// prices are imported from a text file.
#include <QDialog>

class QLineEdit;
class QPushButton;

class frmNuovoTitolo : public QDialog {
    Q_OBJECT
public:
    explicit frmNuovoTitolo(QWidget *parent);

    QLineEdit *txtCodTitolo;
    QLineEdit *txtNomeTitolo;
    QPushButton *cmdOK;
    QPushButton *cmdAnnulla;

private:
    void conferma();
};
