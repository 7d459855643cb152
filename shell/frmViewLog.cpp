#include "shell/frmViewLog.h"
#include "shell/TraduciForm.h"
#include <QPlainTextEdit>
#include <QPushButton>

frmViewLog::frmViewLog(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmViewLog"));
    setWindowTitle(QStringLiteral("Log"));
    setFixedSize(655, 298);
    txtLog = new QPlainTextEdit(this);
    txtLog->setObjectName(QStringLiteral("txtLog"));
    txtLog->setReadOnly(true);
    txtLog->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(6.75);
    txtLog->setFont(f);
    txtLog->setGeometry(0, 0, 651, 270);
    auto *cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(300, 276, 57, 21);
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    Internationalization::TraduciForm(this);
}

void frmViewLog::Mostra(QWidget *parent, const QString &log)
{
    frmViewLog v(parent);
    v.txtLog->setPlainText(log);
    v.exec();
}
