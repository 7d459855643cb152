/*
 * Dialog that edits the user groups of securities, or in OPEN mode only picks one. The upper combo
 * selects a group: its members fill lstTarget and the other securities fill lstSource, which
 * cbGruppo can narrow by market group. Moving items sets Modificato_. Choosing another group,
 * creating one or renaming one first offers to save, and OK saves directly through Applica.
 * Applica checks that the members are still current and then calls GruppiUtente::Salva.
 * GruppoCorrente_ names the group that the pending lists belong to.
 */
#include "dataimport/frmGestioneGruppi.h"
#include "core/CompitoLungo.h"
#include "core/TitoloAttuale.h"
#include "dataimport/AvvisoManutenzione.h"
#include "dataimport/GruppiUtente.h"
#include "dataimport/RegistroTitoli.h"
#include "dataimport/TraduttoreForm.h"
#include "dataimport/frmNuovoGruppoUtente.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <vector>

namespace {
// Makes a button with an object name and a caption; the layout it is added to gives it its parent.
QPushButton *pulsante(const QString &nome, const QString &testo)
{
    auto *p = new QPushButton(testo);
    p->setObjectName(nome);
    return p;
}

// Reads each list entry back as its name plus the security code stored under Qt::UserRole.
std::vector<VoceTitolo> voci(const QListWidget *lista)
{
    std::vector<VoceTitolo> v;
    for (int i = 0; i < lista->count(); ++i)
        v.push_back({lista->item(i)->text(), static_cast<int16_t>(lista->item(i)->data(Qt::UserRole).toInt())});
    return v;
}

void riempi(QListWidget *lista, const std::vector<VoceTitolo> &titoli)
{
    // Replaces the whole list; each code goes into Qt::UserRole as an int.
    lista->clear();
    for (const VoceTitolo &t : titoli) {
        auto *voce = new QListWidgetItem(t.nome, lista);
        voce->setData(Qt::UserRole, static_cast<int>(t.cod));
    }
}
} // namespace

frmGestioneGruppi::frmGestioneGruppi(QWidget *parent, const QString &Modalita) : QDialog(parent), Modalita_(Modalita)
{
    setObjectName(QStringLiteral("frmGestioneGruppi"));
    setWindowTitle(QStringLiteral("Gruppi"));

    cmbGruppoUtente = new QComboBox;
    cmbGruppoUtente->setObjectName(QStringLiteral("cmbGruppoUtente"));
    const QString azioni[] = {QStringLiteral("Crea"), QStringLiteral("Modifica"), QStringLiteral("Elimina")};
    auto *frameSeleziona = new QGroupBox(QStringLiteral("Gruppo "));
    frameSeleziona->setObjectName(QStringLiteral("frameSeleziona"));
    auto *seleziona = new QHBoxLayout(frameSeleziona);
    seleziona->addWidget(cmbGruppoUtente, 1);
    for (int i = 0; i < 3; ++i) {
        // Buttons 0 to 2 create, rename and delete a group, in the order of azioni.
        cmdAzioneGruppo[i] = pulsante(QStringLiteral("cmdAzioneGruppo_") + QString::number(i), azioni[i]);
        seleziona->addWidget(cmdAzioneGruppo[i]);
    }

    auto *lbllstSource = new QLabel(QStringLiteral("Titoli Disponibili"));

    lbllstSource->setTextFormat(Qt::PlainText);
    lbllstSource->setObjectName(QStringLiteral("lbllstSource"));
    lstSource = new QListWidget;
    lstSource->setObjectName(QStringLiteral("lstSource"));
    cbGruppo = new QComboBox;
    cbGruppo->setObjectName(QStringLiteral("cbGruppo"));
    // Slot 0 stays null; only slot 1 (add) and slot 2 (remove) exist.
    cmdExecuteAction[0] = nullptr;
    cmdExecuteAction[1] = pulsante(QStringLiteral("cmdExecuteAction_1"), QStringLiteral("-->"));
    cmdExecuteAction[2] = pulsante(QStringLiteral("cmdExecuteAction_2"), QStringLiteral("<--"));
    auto *lbllstTarget = new QLabel(QStringLiteral("Titoli Selezionati"));
    lbllstTarget->setTextFormat(Qt::PlainText);
    lbllstTarget->setObjectName(QStringLiteral("lbllstTarget"));
    lstTarget = new QListWidget;
    lstTarget->setObjectName(QStringLiteral("lstTarget"));
    cmdOK = pulsante(QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdAnnulla = pulsante(QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"));
    cmdApplica = pulsante(QStringLiteral("cmdApplica"), QStringLiteral("Applica"));

    auto *spostamenti = new QVBoxLayout;
    spostamenti->addStretch();
    spostamenti->addWidget(cmdExecuteAction[1]);
    spostamenti->addWidget(cmdExecuteAction[2]);
    spostamenti->addStretch();
    auto *comandi = new QVBoxLayout;
    comandi->addWidget(cmdOK);
    comandi->addWidget(cmdAnnulla);
    comandi->addWidget(cmdApplica);
    comandi->addStretch();
    auto *griglia = new QGridLayout;
    griglia->addWidget(lbllstSource, 0, 0);
    griglia->addWidget(lstSource, 1, 0);
    griglia->addWidget(cbGruppo, 2, 0);
    griglia->addLayout(spostamenti, 1, 1);
    griglia->addWidget(lbllstTarget, 0, 2);
    griglia->addWidget(lstTarget, 1, 2);
    griglia->addLayout(comandi, 1, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frameSeleziona);
    layout->addLayout(griglia);

    // activated fires only on a user choice, so CaricaGruppiUtente calls sceltoGruppo itself after
    // refilling the combo.
    connect(cmbGruppoUtente, &QComboBox::activated, this, &frmGestioneGruppi::sceltoGruppo);
    // Any change of cbGruppo's index reloads lstSource, so code that refills cbGruppo blocks its
    // signals first.
    connect(cbGruppo, &QComboBox::currentIndexChanged, this, &frmGestioneGruppi::CaricaTitoliDisponibili);
    connect(cmdAzioneGruppo[0], &QPushButton::clicked, this, &frmGestioneGruppi::Crea);
    connect(cmdAzioneGruppo[1], &QPushButton::clicked, this, &frmGestioneGruppi::Modifica);
    connect(cmdAzioneGruppo[2], &QPushButton::clicked, this, &frmGestioneGruppi::Elimina);
    connect(cmdExecuteAction[1], &QPushButton::clicked, this, &frmGestioneGruppi::Aggiungi);
    connect(cmdExecuteAction[2], &QPushButton::clicked, this, &frmGestioneGruppi::Rimuovi);
    // Each move button is enabled only while its list has a selection.
    connect(lstSource, &QListWidget::itemSelectionChanged, this,
            [this] { cmdExecuteAction[1]->setEnabled(!lstSource->selectedItems().isEmpty()); });
    connect(lstTarget, &QListWidget::itemSelectionChanged, this,
            [this] { cmdExecuteAction[2]->setEnabled(!lstTarget->selectedItems().isEmpty()); });
    connect(lstSource, &QListWidget::itemDoubleClicked, this, [this] {
        // In OPEN mode a double click moves nothing.
        if (!aperturaSoltanto())
            Aggiungi();
    });
    connect(lstTarget, &QListWidget::itemDoubleClicked, this, [this] {
        if (!aperturaSoltanto())
            Rimuovi();
    });
    connect(cmdApplica, &QPushButton::clicked, this, &frmGestioneGruppi::Applica);
    connect(cmdOK, &QPushButton::clicked, this, &frmGestioneGruppi::conferma);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);

    cmdExecuteAction[1]->setEnabled(false);
    cmdExecuteAction[2]->setEnabled(false);
    cmdApplica->setEnabled(false);
    // OPEN mode hides every editing control, leaving the group chooser, both lists, OK and
    // Annulla.
    if (aperturaSoltanto())
        for (QWidget *w : std::initializer_list<QWidget *>{cmdAzioneGruppo[0], cmdAzioneGruppo[1], cmdAzioneGruppo[2],
                                                          cmdExecuteAction[1], cmdExecuteAction[2], cmdApplica, cbGruppo})
            w->hide();
    // Loading the groups also selects the first one and fills its lists.
    CaricaGruppiUtente();
    TraduttoreForm::traduci(this);
}

bool frmGestioneGruppi::aperturaSoltanto() const { return Modalita_ == QLatin1String("OPEN"); }

void frmGestioneGruppi::CaricaGruppiUtente()
{
    {
        // No signal of the chooser fires while it is being refilled.
        const QSignalBlocker blocco(cmbGruppoUtente);
        cmbGruppoUtente->clear();
        try {
            cmbGruppoUtente->addItems(GruppiUtente::Elenco());
        } catch (const std::exception &e) {
            cmbGruppoUtente->clear(); // an unreadable list leaves the chooser empty, and says why
            AvvisoManutenzione::erroreArchivio(e);
        }
    }
    // Selecting the first group goes through sceltoGruppo, which first offers to save any changes
    // still pending under GruppoCorrente_.
    if (cmbGruppoUtente->count() > 0) {
        cmbGruppoUtente->setCurrentIndex(0);
        sceltoGruppo();
    } else {
        // No group left to show: nothing pending can be saved anywhere.
        lstSource->clear();
        lstTarget->clear();
        cbGruppo->clear();
        GruppoCorrente_.clear();
        Modificato_ = false;
        cmdApplica->setEnabled(false);
    }
}

void frmGestioneGruppi::sceltoGruppo()
{
    // Pending changes are offered for saving while GruppoCorrente_ still names their group, before
    // it is replaced below.
    ChiediSalvataggio();
    lstSource->clear();
    lstTarget->clear();
    // cbGruppo is refilled without triggering CaricaTitoliDisponibili, because the lists are
    // loaded directly below.
    const QSignalBlocker blocco(cbGruppo);
    cbGruppo->clear();
    GruppoCorrente_ = cmbGruppoUtente->currentText();
    if (GruppoCorrente_.isEmpty())
        return;
    try {
        riempi(lstTarget, GruppiUtente::Membri(GruppoCorrente_));
        cmdExecuteAction[2]->setEnabled(false);
        Modificato_ = false;
        cmdApplica->setEnabled(false);
        // The empty market text is the same one that CaricaTitoliDisponibili passes when no market
        // is chosen.
        riempi(lstSource, GruppiUtente::Disponibili(QString(), voci(lstTarget)));
        cmdExecuteAction[1]->setEnabled(false);
        cbGruppo->addItems(RegistroTitoli::VociGruppi());
        // Index -1 means no market is preselected, which CaricaTitoliDisponibili treats like the
        // empty entry.
        cbGruppo->setCurrentIndex(-1);
    } catch (const std::exception &e) {
        AvvisoManutenzione::erroreArchivio(e);
    }
}

void frmGestioneGruppi::CaricaTitoliDisponibili()
{
    // Index 0 is the empty entry of VociGruppi and -1 is no choice; both pass an empty market.
    const QString mercato = cbGruppo->currentIndex() <= 0 ? QString() : cbGruppo->currentText();
    try {
        // The current, still unsaved members are passed, not the stored ones.
        riempi(lstSource, GruppiUtente::Disponibili(mercato, voci(lstTarget)));
    } catch (const std::exception &e) {
        AvvisoManutenzione::erroreArchivio(e);
    }
    // The rebuilt list has no selection, so the add button is disabled.
    cmdExecuteAction[1]->setEnabled(false);
}

void frmGestioneGruppi::ChiediSalvataggio()
{
    // A refusal leaves Modificato_ set; sceltoGruppo clears it when it loads a group.
    if (Modificato_ && AvvisoManutenzione::chiedi(QStringLiteral("Salvo le impostazioni?")))
        Applica();
}

void frmGestioneGruppi::segnaModificato()
{
    Modificato_ = true;
    cmdApplica->setEnabled(true);
}

void frmGestioneGruppi::Aggiungi()
{
    QListWidgetItem *voce = lstSource->currentItem();
    if (voce != nullptr && voce->isSelected()) {
        // At MassimoMembri the item stays in lstSource and a message explains why.
        if (lstTarget->count() < GruppiUtente::MassimoMembri) {
            auto *nuova = new QListWidgetItem(voce->text(), lstTarget);
            nuova->setData(Qt::UserRole, voce->data(Qt::UserRole));
            // The item is moved: takeItem detaches it from lstSource and delete frees it.
            delete lstSource->takeItem(lstSource->row(voce));
        } else {
            AvvisoManutenzione::informa(QStringLiteral("Un gruppo contiene al massimo {1} titoli: toglierne uno prima di aggiungerne un altro."),
                                        QString::number(GruppiUtente::MassimoMembri));
        }
    }
    // The window is marked changed even when nothing moved, for example with no selected item or a
    // full group.
    segnaModificato();
}

void frmGestioneGruppi::Rimuovi()
{
    QListWidgetItem *voce = lstTarget->currentItem();
    if (voce != nullptr && voce->isSelected()) {
        delete lstTarget->takeItem(lstTarget->row(voce));
        // The removed security comes back through a reload of lstSource with the current market
        // choice.
        CaricaTitoliDisponibili();
    }
    segnaModificato();
}

bool frmGestioneGruppi::Applica()
{
    // During a long task nothing is saved, and returning false keeps the dialog open through
    // conferma.
    if (CompitoLungo::Rifiuta())
        return false;
    // A member deleted in another window may have left its code to a new
    // security: it leaves the list, and the user saves again.
    std::vector<TitoloAttuale::Voce> membri;
    for (int i = 0; i < lstTarget->count(); ++i) {
        const QListWidgetItem *m = lstTarget->item(i);
        membri.push_back({m->text(), static_cast<int16_t>(m->data(Qt::UserRole).toInt())});
    }
    // The list is walked backwards, so for ascending indexes each removal keeps the indexes still
    // to come valid.
    const bool attuali = TitoloAttuale::ControllaElenco(membri, [this](const std::vector<size_t> &andati) {
        for (auto k = andati.rbegin(); k != andati.rend(); ++k)
            delete lstTarget->takeItem(static_cast<int>(*k));
        CaricaTitoliDisponibili();
    });
    // Returning false here keeps Modificato_ set and the dialog open.
    if (!attuali)
        return false;
    if (!GruppoCorrente_.isEmpty()) {
        try {
            if (!GruppiUtente::Salva(GruppoCorrente_, voci(lstTarget)))
                AvvisoManutenzione::informa(QStringLiteral("Il gruppo non è stato salvato: nessuna modifica è stata scritta."));
        } catch (const std::exception &e) {
            AvvisoManutenzione::erroreArchivio(e);
        }
    }
    // The changed state is cleared once this point is reached, whether Salva returned false, threw
    // or succeeded, and OK then closes the window.
    Modificato_ = false;
    cmdApplica->setEnabled(false);
    return true;
}

void frmGestioneGruppi::Crea()
{
    if (CompitoLungo::Rifiuta())
        return;
    ChiediSalvataggio();
    // The creation dialog runs modally, and the group list is reloaded afterwards whatever the
    // dialog returned.
    frmNuovoGruppoUtente nuovo(this);
    nuovo.exec();
    CaricaGruppiUtente();
}

void frmGestioneGruppi::Modifica()
{
    if (CompitoLungo::Rifiuta())
        return;
    ChiediSalvataggio();
    const QString scelto = cmbGruppoUtente->currentText();
    if (scelto.isEmpty())
        return;
    frmNuovoGruppoUtente rinomina(this, scelto);
    // Changes still pending follow the group under its new name.
    if (rinomina.exec() == QDialog::Accepted && GruppoCorrente_ == scelto)
        GruppoCorrente_ = rinomina.txtNomeGruppo->text().trimmed();
    // Reloading selects the first group, and sceltoGruppo then offers to save the pending changes
    // under GruppoCorrente_, which is now the new name when the current group was renamed.
    CaricaGruppiUtente();
}

void frmGestioneGruppi::Elimina()
{
    if (CompitoLungo::Rifiuta())
        return;
    // Deletion asks no save question first; pending changes of another group are offered when the
    // reload below selects a group.
    const QString scelto = cmbGruppoUtente->currentText();
    if (scelto.isEmpty())
        return;
    if (AvvisoManutenzione::chiedi(QStringLiteral("Sei sicuro di voler cancellare il gruppo?"))) {
        GruppiUtente::Elimina(scelto);
        // A deleted group is not written back by changes still pending.
        if (GruppoCorrente_ == scelto)
            Modificato_ = false;
    }
    CaricaGruppiUtente();
}

void frmGestioneGruppi::conferma()
{
    // In OPEN mode, OK only records the chosen group name in GruppoUtenteSelezionato_ and saves
    // nothing.
    if (aperturaSoltanto())
        GruppoUtenteSelezionato_ = cmbGruppoUtente->currentText();
    else if (!Applica())
        return; // the changes stay in the window
    accept();
}
