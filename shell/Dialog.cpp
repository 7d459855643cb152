/*
 * Builds the security chooser in code: a group combo above a title combo, with OK and Cancel on
 * the right, translated after the layout is set. Picking a group reloads the title list from the
 * archive, and the buttons store or clear TitoloScelto before closing.
 */
#include "shell/Dialog.h"
#include "core/DBDatiQuery.h"
#include "core/Globale.h"
#include "shell/TraduciForm.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

Dialog::Dialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Dialog"));
    setWindowTitle(QStringLiteral("Seleziona Titolo"));
    auto *OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    auto *CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Neither button answers Enter.
    OKButton->setAutoDefault(false);
    CancelButton->setAutoDefault(false);
    auto *lblGruppo = new QLabel(QStringLiteral("Gruppo"), this);
    lblGruppo->setObjectName(QStringLiteral("lblGruppo"));
    lblGruppo->setTextFormat(Qt::PlainText);
    cbGruppo = new QComboBox(this);
    cbGruppo->setObjectName(QStringLiteral("cbGruppo"));
    cbTitolo = new QComboBox(this);
    cbTitolo->setObjectName(QStringLiteral("cbTitolo"));
    cbTitolo->setMinimumWidth(260);
    auto *g = new QGridLayout(this);
    g->addWidget(lblGruppo, 0, 0);
    g->addWidget(cbGruppo, 0, 1);
    g->addWidget(cbTitolo, 1, 0, 1, 2);
    g->addWidget(OKButton, 0, 2);
    g->addWidget(CancelButton, 1, 2);
    setTabOrder(OKButton, CancelButton);
    setTabOrder(CancelButton, cbGruppo);
    setTabOrder(cbGruppo, cbTitolo);

    cbGruppo->addItems(Globale::VociComboMercati());
    // No group is selected at start, so the first load lists every security.
    cbGruppo->setCurrentIndex(-1);
    CaricaComboTitoli();
    Internationalization::TraduciForm(this);
    cbTitolo->setFocus();

    // activated fires only on a user's choice, not on the setCurrentIndex calls made here.
    connect(cbGruppo, &QComboBox::activated, this, [this] {
        CaricaComboTitoli();
        cbTitolo->setFocus();
    });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        TitoloScelto = cbTitolo->currentText();
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        // Cancel leaves TitoloScelto empty, so callers can tell no choice from a choice.
        TitoloScelto.clear();
        reject();
    });
}

void Dialog::CaricaComboTitoli()
{
    cbTitolo->clear();
    // Group names compare without case: "mib" and "MIB" match.
    const QString gruppo = cbGruppo->currentText().toUpper();
    SqlStatement r = DBDati::ApriElencoTitoli();
    while (r.next()) {
        const QVariant nome = r.value(QStringLiteral("desc_titolo"));
        // Rows without a name are never listed, even with no group chosen.
        if (nome.isNull())
            continue;
        const QVariant mercato = r.value(QStringLiteral("Nome_Gruppo_Titolo"));
        // An empty group lists every named security; otherwise a row with a null group never
        // matches.
        if (gruppo.isEmpty() || (!mercato.isNull() && mercato.toString().toUpper() == gruppo))
            cbTitolo->addItem(nome.toString());
    }
    // The title combo starts with nothing chosen after each reload.
    cbTitolo->setCurrentIndex(-1);
}
