/*
 * Asks for a group name and hands it, with the old name, to GruppiUtente::CreaORinomina. That call
 * creates a group or renames one. Its result decides whether the dialog stays open, accepts or
 * rejects.
 */
#include "dataimport/frmNuovoGruppoUtente.h"
#include "core/CompitoLungo.h"
#include "dataimport/AvvisoManutenzione.h"
#include "dataimport/GruppiUtente.h"
#include "dataimport/TraduttoreForm.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmNuovoGruppoUtente::frmNuovoGruppoUtente(QWidget *parent, const QString &NomeGruppo)
    : QDialog(parent), NomeGruppo_(NomeGruppo)
{
    setObjectName(QStringLiteral("frmNuovoGruppoUtente"));
    setWindowTitle(QStringLiteral("Gruppo"));
    auto *lblNomeTitolo = new QLabel(QStringLiteral("Nome del Gruppo"));
    lblNomeTitolo->setTextFormat(Qt::PlainText);
    lblNomeTitolo->setObjectName(QStringLiteral("lblNomeTitolo"));
    txtNomeGruppo = new QLineEdit(NomeGruppo);
    txtNomeGruppo->setObjectName(QStringLiteral("txtNomeGruppo"));
    // The field refuses names longer than GruppiUtente allows, so a too-long name never reaches
    // CreaORinomina.
    txtNomeGruppo->setMaxLength(GruppiUtente::LunghezzaNome);
    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto *riga = new QHBoxLayout;
    riga->addWidget(lblNomeTitolo);
    riga->addWidget(txtNomeGruppo);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(riga);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    connect(cmdOK, &QPushButton::clicked, this, &frmNuovoGruppoUtente::conferma);
    TraduttoreForm::traduci(this);
}

void frmNuovoGruppoUtente::conferma()
{
    // While another long task runs the dialog stays open, and the user can press OK again later.
    if (CompitoLungo::Rifiuta())
        return;
    // A refused name keeps the dialog open with the field focused for correction. A failed write
    // closes it as rejected, so the caller can tell it apart from success.
    switch (GruppiUtente::CreaORinomina(txtNomeGruppo->text(), NomeGruppo_)) {
    case GruppiUtente::EsitoNome::Rifiutato: txtNomeGruppo->setFocus(); break;
    case GruppiUtente::EsitoNome::Scritto: accept(); break;
    case GruppiUtente::EsitoNome::Fallito: reject(); break;
    }
}
