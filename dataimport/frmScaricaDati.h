#pragma once
// One link to the program's data-download page; a click opens it in the
// system browser and closes the window. Shown modeless.
#include <QDialog>

class QLabel;

class frmScaricaDati : public QDialog {
    Q_OBJECT
public:
    explicit frmScaricaDati(QWidget *parent);

    static const char *const Indirizzo;

    QLabel *lblScaricaDati;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    void dimensione(double punti);
};
