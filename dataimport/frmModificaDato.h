#pragma once
// The small editor of one daily value. The key typed in the grid starts a
// new value when it is a digit, "." or ","; Esc brings back the value as it
// was handed in; the close box leaves it unchanged.
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

class frmModificaDato : public QDialog {
    Q_OBJECT
public:
    explicit frmModificaDato(QWidget *parent);

    // Setting it sets the initial value too; after OK it is the typed text.
    void setDato(const QString &valore);
    QString Dato() const { return Dato_; }
    void setDescrizione(const QString &testo) { setWindowTitle(testo); }
    void setCarattere(QChar c) { Carattere_ = QString(c); }

    QLineEdit *txtDato;
    QPushButton *cmdOK;

    void accept() override;
    void reject() override;
    void setVisible(bool visibile) override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    QString Dato_, ValoreIniziale_, Carattere_;
};
