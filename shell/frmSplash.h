#pragma once
// The splash window of start-up, and the about box when AboutScreen is set
// before Carica.
#include <QDialog>

class QLabel;
class QPushButton;

class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);
    bool AboutScreen = false;
    // The load: version text, OK button of the about box, captions.
    void Carica();
    static QString TestoVersione(const QString &lingua);

    QLabel *lblVersion;
    QPushButton *cmdOK;
};
