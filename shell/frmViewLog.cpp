/*
 * Builds a modal, read-only viewer for a log: a wrapping text area above a centred OK button that
 * accepts the dialog. Mostra creates the dialog on the stack, fills it and runs exec, so it lives
 * only until the user closes it.
 */
#include "shell/frmViewLog.h"
#include "finestre/FinestraElenco.h"
#include "shell/TraduciForm.h"
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// What the window opens with: a log line of an import, and enough of them.
constexpr int colonneLog = 110, righeLog = 30;
} // namespace

frmViewLog::frmViewLog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmViewLog"));
    setWindowTitle(QStringLiteral("Log"));
    txtLog = new QPlainTextEdit(this);
    txtLog->setObjectName(QStringLiteral("txtLog"));
    txtLog->setReadOnly(true);
    txtLog->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A small font, so that long import lines fit in a modest window.
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(6.75);
    txtLog->setFont(f);
    auto *cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // The text grows with the window; the button stays centred under it.
    auto *pulsante = new QHBoxLayout;
    pulsante->addStretch();
    pulsante->addWidget(cmdOK);
    pulsante->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtLog, 1);
    layout->addLayout(pulsante);
    Internationalization::TraduciForm(this);
    const QFontMetrics fm(f);
    // The text area asks for 110 average character widths by 30 line spacings of its own font;
    // with a 4-pixel average character that is 440 pixels wide.
    FinestraElenco::Apri(this, {{txtLog, QSize(colonneLog * fm.averageCharWidth(), righeLog * fm.lineSpacing())}});
}

void frmViewLog::Mostra(QWidget *parent, const QString &log)
{
    // exec blocks until OK or Esc, and the dialog is destroyed when Mostra returns.
    frmViewLog v(parent);
    v.txtLog->setPlainText(log);
    v.exec();
}
