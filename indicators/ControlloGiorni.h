#pragma once
// Watches a period box of an add dialog: when the user leaves it with a
// text that is not a usable period, the message is shown and the focus
// returns to the box.
#include <QObject>

class QLineEdit;

class ControlloGiorni : public QObject {
    Q_OBJECT
public:
    explicit ControlloGiorni(QLineEdit *campo);
    // Runs the check now; false (after the message) when the text is refused.
    bool verifica();
    // The check of the OK button: a fraction or a number beyond a period's range.
    bool verificaIntervallo();

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    void rifiuta(const QString &messaggio);
    QLineEdit *campo_;
    bool inCorso_ = false; // the message box itself takes the focus away
};
