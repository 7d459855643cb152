/*
 * Dialog that reassigns the four market groups of one security. The constructor builds the labels,
 * a read-only name box and four combos, and fills the combos from VociGruppi. It then selects in
 * each combo the entry that matches the stored group. OK passes the four current texts to
 * RegistroTitoli::ImpostaGruppi and closes the dialog only if that write does not throw.
 */
#include "dataimport/frmChangeGroup.h"
#include "core/CompitoLungo.h"
#include "core/DBDatiQuery.h"
#include "dataimport/AvvisoManutenzione.h"
#include "dataimport/RegistroTitoli.h"
#include "dataimport/TraduttoreForm.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmChangeGroup::frmChangeGroup(QWidget *parent, int16_t codtitolo) : QDialog(parent), codtitolo_(codtitolo)
{
    setObjectName(QStringLiteral("frmChangeGroup"));
    setWindowTitle(QStringLiteral("Cambia Gruppo"));
    // Removes the minimize and maximize buttons from the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    auto *griglia = new QGridLayout;
    const QString etichette[] = {QStringLiteral("Titolo"), QStringLiteral("Gruppo"), QStringLiteral("Gruppo 2"),
                                 QStringLiteral("Gruppo 3"), QStringLiteral("Gruppo 4")};
    for (int i = 0; i < 5; ++i) {
        auto *l = new QLabel(etichette[i]);
        l->setTextFormat(Qt::PlainText);
        // Each label gets a distinct object name that carries its row, from lblNomeTitolo_0 to
        // lblNomeTitolo_4.
        l->setObjectName(QStringLiteral("lblNomeTitolo_") + QString::number(i));
        griglia->addWidget(l, i, 0);
    }
    txtNomeTitolo = new QLineEdit;
    txtNomeTitolo->setObjectName(QStringLiteral("txtNomeTitolo"));
    txtNomeTitolo->setReadOnly(true);
    griglia->addWidget(txtNomeTitolo, 0, 1);
    for (int k = 0; k < 4; ++k) {
        // Combo k sits in grid row k + 1, below the name row.
        cbGruppo[k] = new QComboBox;
        cbGruppo[k]->setObjectName(QStringLiteral("cbGruppo_") + QString::number(k));
        griglia->addWidget(cbGruppo[k], k + 1, 1);
    }
    OKButton = new QPushButton(QStringLiteral("OK"));
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Annulla"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(OKButton);
    pulsanti->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(griglia);
    layout->addLayout(pulsanti);
    connect(OKButton, &QPushButton::clicked, this, &frmChangeGroup::conferma);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    try {
        // The combos must be filled before the stored groups are matched against their entries.
        CaricaGruppi();
        auto st = DBDati::ApriTitolo(codtitolo_);
        // A code with no row leaves the name empty and each combo on its first entry, which
        // addItems selects in an empty combo.
        if (st.next()) {
            txtNomeTitolo->setText(st.value(QStringLiteral("desc_yahoo")).toString());
            static const char *const colonne[] = {"nome_gruppo_titolo", "nome_gruppo_titolo_2", "nome_gruppo_titolo_3",
                                                  "nome_gruppo_titolo_4"};
            for (int k = 0; k < 4; ++k) {
                QStringList voci;
                // Each combo's own entries are passed, so the index found is valid for that combo.
                for (int i = 0; i < cbGruppo[k]->count(); ++i)
                    voci << cbGruppo[k]->itemText(i);
                cbGruppo[k]->setCurrentIndex(
                    RegistroTitoli::TrovaIndiceGruppo(st.value(QLatin1String(colonne[k])), voci));
            }
        }
    } catch (const std::exception &e) {
        // A failed read reports the error, and the dialog still opens.
        AvvisoManutenzione::erroreArchivio(e);
    }
    // Translation runs last, after the archive texts have been set.
    TraduttoreForm::traduci(this);
}

void frmChangeGroup::CaricaGruppi()
{
    const QStringList voci = RegistroTitoli::VociGruppi();
    for (QComboBox *c : cbGruppo)
        c->addItems(voci);
}

void frmChangeGroup::conferma()
{
    // While a long task is running, OK does nothing and the dialog stays open.
    if (CompitoLungo::Rifiuta())
        return;
    try {
        // Choosing the empty first entry clears that group.
        RegistroTitoli::ImpostaGruppi(codtitolo_, {cbGruppo[0]->currentText(), cbGruppo[1]->currentText(),
                                                   cbGruppo[2]->currentText(), cbGruppo[3]->currentText()});
        accept();
    } catch (const std::exception &e) {
        AvvisoManutenzione::erroreArchivio(e);
    }
}
