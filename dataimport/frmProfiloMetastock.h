#pragma once
// Asks for the name of a Metastock import profile and creates it, or renames
// the profile whose name was given.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmProfiloMetastock : public QDialog {
    Q_OBJECT
public:
    explicit frmProfiloMetastock(QWidget *parent);

    // The profile to rename; without it "OK" creates a new one.
    void NomeProfilo(const QString &nome);

    void cmdOK_Click();

    QLabel *lblNomeTitolo;
    QLineEdit *txtNomeProfilo;
    QPushButton *cmdOK;

private:
    QString vecchioNome_;
};
