/*
 * Builds a one-field dialog that names a Metastock import profile. NomeProfilo, called before
 * exec, decides whether OK adds a new profile or renames the one it was given. cmdOK_Click does
 * nothing while a long task runs. It rejects a blank name with a message and keeps the dialog
 * open; otherwise it writes through DBDati and closes with accept.
 */
#include "dataimport/frmProfiloMetastock.h"
#include "core/CompitoLungo.h"
#include "core/DBDatiScrittura.h"
#include "dataimport/AvvisoManutenzione.h"
#include "dataimport/TraduttoreForm.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Type tag passed with both the add and the rename, so the profile is filed among the Metastock
// ones.
const QString tipo = QStringLiteral("Metastock");
}

frmProfiloMetastock::frmProfiloMetastock(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmProfiloMetastock"));
    setWindowTitle(QStringLiteral("Profilo Metastock"));
    lblNomeTitolo = new QLabel(QStringLiteral("Nome Profilo"));
    lblNomeTitolo->setObjectName(QStringLiteral("lblNomeTitolo"));
    lblNomeTitolo->setTextFormat(Qt::PlainText);
    txtNomeProfilo = new QLineEdit;
    txtNomeProfilo->setObjectName(QStringLiteral("txtNomeProfilo"));
    txtNomeProfilo->setMaxLength(50);
    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    auto *layout = new QGridLayout(this);
    layout->addWidget(lblNomeTitolo, 0, 0);
    layout->addWidget(txtNomeProfilo, 0, 1);
    layout->addWidget(cmdOK, 1, 1, Qt::AlignRight);
    connect(cmdOK, &QPushButton::clicked, this, &frmProfiloMetastock::cmdOK_Click);
    TraduttoreForm::traduci(this);
}

void frmProfiloMetastock::NomeProfilo(const QString &nome)
{
    // An empty stored name means creation, so calling this with "" acts as if it had never been
    // called.
    vecchioNome_ = nome;
    txtNomeProfilo->setText(nome);
}

void frmProfiloMetastock::cmdOK_Click()
{
    if (CompitoLungo::Rifiuta())
        return;
    // Trimmed, so "  A  " is stored as "A" and a name made only of spaces counts as empty.
    const QString nome = txtNomeProfilo->text().trimmed();
    if (nome.isEmpty()) {
        AvvisoManutenzione::informa(QStringLiteral("Il Nome del Profilo non puo' essere vuoto"));
        txtNomeProfilo->setFocus();
        return;
    }
    // The archive's answer is not shown: a name in use simply changes nothing.
    if (vecchioNome_.isEmpty())
        DBDati::AggiungiProfilo(nome, tipo);
    else
        DBDati::RinominaProfilo(nome, vecchioNome_, tipo);
    accept();
}
