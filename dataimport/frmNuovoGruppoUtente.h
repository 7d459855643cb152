#pragma once
// Asks the name of a new user group, or the new name of an existing one when
// NomeGruppo is given.
#include <QDialog>

class QLineEdit;
class QPushButton;

class frmNuovoGruppoUtente : public QDialog {
    Q_OBJECT
public:
    // An empty NomeGruppo creates a group.
    explicit frmNuovoGruppoUtente(QWidget *parent, const QString &NomeGruppo = QString());

    QLineEdit *txtNomeGruppo;
    QPushButton *cmdOK;

private:
    void conferma();

    QString NomeGruppo_;
};
