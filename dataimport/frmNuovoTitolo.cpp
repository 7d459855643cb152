/*
 * Collects a code and a name for a new security and creates it through Importa on the BancaDati
 * archive. OK goes to conferma, which first refuses while another long task runs. It then requires
 * both fields to be non-blank before writing. Annulla rejects without touching the archive.
 */
#include "dataimport/frmNuovoTitolo.h"
#include "core/BancaDati.h"
#include "core/CompitoLungo.h"
#include "dataimport/AvvisoManutenzione.h"
#include "dataimport/Importa.h"
#include "dataimport/TraduttoreForm.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmNuovoTitolo::frmNuovoTitolo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNuovoTitolo"));
    setWindowTitle(QStringLiteral("Nuovo Titolo"));
    auto *lblCodTitolo = new QLabel(QStringLiteral("Cod Titolo"));
    lblCodTitolo->setTextFormat(Qt::PlainText);
    lblCodTitolo->setObjectName(QStringLiteral("lblCodTitolo"));
    auto *lblNomeTitolo = new QLabel(QStringLiteral("Nome Titolo"));
    lblNomeTitolo->setTextFormat(Qt::PlainText);
    lblNomeTitolo->setObjectName(QStringLiteral("lblNomeTitolo"));
    txtCodTitolo = new QLineEdit;
    txtCodTitolo->setObjectName(QStringLiteral("txtCodTitolo"));
    txtCodTitolo->setMaxLength(10);
    txtNomeTitolo = new QLineEdit;
    txtNomeTitolo->setObjectName(QStringLiteral("txtNomeTitolo"));
    txtNomeTitolo->setMaxLength(75);
    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdAnnulla = new QPushButton(QStringLiteral("Annulla"));
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    // Without this, Annulla would become the default button when it has focus, and Enter would
    // cancel instead of confirming.
    cmdAnnulla->setAutoDefault(false);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdAnnulla);
    auto *layout = new QGridLayout(this);
    layout->addWidget(lblCodTitolo, 0, 0);
    layout->addWidget(txtCodTitolo, 0, 1);
    layout->addWidget(lblNomeTitolo, 1, 0);
    layout->addWidget(txtNomeTitolo, 1, 1);
    layout->addLayout(pulsanti, 2, 0, 1, 2);
    connect(cmdOK, &QPushButton::clicked, this, &frmNuovoTitolo::conferma);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    TraduttoreForm::traduci(this);
}

void frmNuovoTitolo::conferma()
{
    if (CompitoLungo::Rifiuta())
        return;
    // Trimming makes a field of only spaces count as empty. The untrimmed text is what gets
    // written below.
    if (txtCodTitolo->text().trimmed().isEmpty()) {
        AvvisoManutenzione::informa(QStringLiteral("Il codice è un campo obbligatorio"));
        txtCodTitolo->setFocus();
        return;
    }
    if (txtNomeTitolo->text().trimmed().isEmpty()) {
        AvvisoManutenzione::informa(QStringLiteral("Il nome è un campo obbligatorio"));
        txtNomeTitolo->setFocus();
        return;
    }
    QString codice = txtCodTitolo->text();
    QString nome = txtNomeTitolo->text();
    // An archive error is reported to the user here instead of propagating out of the click
    // handler.
    try {
        Importa(BancaDati()).CreaTitolo(codice, nome);
    } catch (const std::exception &e) {
        AvvisoManutenzione::erroreArchivio(e);
    }
    // Reached after success and after a reported error alike, so the dialog always closes as
    // accepted once both fields pass.
    accept();
}
