#pragma once
// Shows the log an import run collected, until the user closes it.
#include <QDialog>

class QPlainTextEdit;

class frmViewLog : public QDialog {
    Q_OBJECT
public:
    explicit frmViewLog(QWidget *parent = nullptr);
    // Shows log modally, owned by parent.
    static void Mostra(QWidget *parent, const QString &log);
    QPlainTextEdit *txtLog;
};
