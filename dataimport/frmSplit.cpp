/*
 * Lists the recorded splits of one security and lets the user add one through frmSplitAdd or undo
 * the selected one, rebuilding the list after each. RiempiLista fills every row from SplitTitolo.
 * Each row keeps the split's key under Qt::UserRole for undo and one sort key per column under a
 * second role. Clicking a header re-sorts the rows by those keys. Archive errors are shown in a
 * message, not thrown out of the dialog.
 */
#include "dataimport/frmSplit.h"
#include "core/CompitoLungo.h"
#include "finestre/FinestraElenco.h"
#include "core/Globale.h"
#include "dataimport/AvvisoManutenzione.h"
#include "dataimport/SplitTitolo.h"
#include "dataimport/TraduttoreForm.h"
#include "dataimport/frmSplitAdd.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Role for the per-column sort key, kept apart from Qt::UserRole, which column 0 uses for the
// split's key.
constexpr int RuoloOrdinamento = Qt::UserRole + 1;
}

frmSplit::frmSplit(QWidget *parent, int16_t CodiceTitolo) : QDialog(parent), CodiceTitolo_(CodiceTitolo)
{
    setObjectName(QStringLiteral("frmSplit"));
    setWindowTitle(QStringLiteral("Split"));
    auto *lblSplit = new QLabel(QStringLiteral("Elenco degli split per il titolo selezionato"));
    lblSplit->setObjectName(QStringLiteral("lblSplit"));
    lblSplit->setTextFormat(Qt::PlainText);
    ListViewSplit = new QTreeWidget;
    ListViewSplit->setObjectName(QStringLiteral("ListViewSplit"));
    ListViewSplit->setRootIsDecorated(false);
    ListViewSplit->setHeaderLabels({QStringLiteral("Data Split"), QStringLiteral("Rapporto"),
                                    QStringLiteral("Fattore Moltiplicativo"), QStringLiteral("Data Start")});
    // Clickable headers send sectionClicked to ordina; the tree's own sorting is never turned on.
    ListViewSplit->header()->setSectionsClickable(true);
    cmdAddSplit = new QPushButton(QStringLiteral("Nuovo Split"));
    cmdAddSplit->setObjectName(QStringLiteral("cmdAddSplit"));
    cmdUndoSplit = new QPushButton(QStringLiteral("Elimina Split"));
    cmdUndoSplit->setObjectName(QStringLiteral("cmdUndoSplit"));
    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));

    auto *azioni = new QGroupBox(QStringLiteral("Azioni"));
    azioni->setObjectName(QStringLiteral("frameAzioni"));
    auto *layoutAzioni = new QHBoxLayout(azioni);
    layoutAzioni->addWidget(cmdAddSplit);
    layoutAzioni->addWidget(cmdUndoSplit);
    auto *basso = new QHBoxLayout;
    basso->addWidget(azioni);
    basso->addStretch();
    basso->addWidget(cmdOK, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblSplit);
    layout->addWidget(ListViewSplit);
    layout->addLayout(basso);

    connect(cmdAddSplit, &QPushButton::clicked, this, &frmSplit::NuovoSplit);
    connect(cmdUndoSplit, &QPushButton::clicked, this, &frmSplit::EliminaSplit);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ListViewSplit->header(), &QHeaderView::sectionClicked, this, &frmSplit::ordina);

    RiempiLista();
    TraduttoreForm::traduci(this);
    FinestraElenco::AdattaColonne(ListViewSplit);
    // Fitted again here, after translation, because translated header texts can change the widths
    // measured inside RiempiLista.
    FinestraElenco::Apri(this, {{ListViewSplit, FinestraElenco::Necessaria(ListViewSplit, 10)}});
}

void frmSplit::RiempiLista()
{
    ListViewSplit->clear();
    try {
        for (const RigaSplit &r : SplitTitolo(CodiceTitolo_).Elenco()) {
            auto *voce = new QTreeWidgetItem(ListViewSplit, {r.dataSplit, r.rapporto, r.fattore, r.dataStart});
            // The key handed back to Annulla when this row is undone.
            voce->setData(0, Qt::UserRole, r.chiave);
            for (int c = 0; c < 4; ++c)
                voce->setData(c, RuoloOrdinamento, r.ordinamento[static_cast<size_t>(c)]);
        }
    } catch (const std::exception &e) {
        AvvisoManutenzione::erroreArchivio(e);
    }
    FinestraElenco::AdattaColonne(ListViewSplit);
}

void frmSplit::NuovoSplit()
{
    // Modal; the list is rebuilt whether the user confirmed or cancelled.
    frmSplitAdd nuovo(this, CodiceTitolo_);
    nuovo.exec();
    RiempiLista();
}

void frmSplit::EliminaSplit()
{
    if (CompitoLungo::Rifiuta())
        return;
    const QTreeWidgetItem *voce = ListViewSplit->currentItem();
    // A current item can linger with no selection; requiring a selected row keeps an undo off a
    // row the user did not pick.
    if (voce == nullptr || !voce->isSelected())
        return;
    try {
        // The list is rebuilt only when Annulla returns true.
        if (SplitTitolo(CodiceTitolo_).Annulla(voce->data(0, Qt::UserRole).toString()))
            RiempiLista();
    } catch (const std::exception &e) {
        AvvisoManutenzione::erroreArchivio(e);
    }
}

void frmSplit::ordina(int colonna)
{
    // The direction is worked out from the previous column and direction; the column is stored
    // afterwards, so the next click compares against this one.
    crescente_ = Globale::OrdineCrescenteDopoClic(colonnaOrdinata_, crescente_, colonna);
    colonnaOrdinata_ = colonna;
    // The keys come from the values, not from the texts read back.
    QList<QTreeWidgetItem *> voci = ListViewSplit->invisibleRootItem()->takeChildren();
    std::stable_sort(voci.begin(), voci.end(), [&](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        const QString ka = a->data(colonna, RuoloOrdinamento).toString();
        const QString kb = b->data(colonna, RuoloOrdinamento).toString();
        // Keys compare as strings. Descending swaps the arguments instead of negating the test, so
        // equal keys still compare false both ways, as stable_sort requires.
        return crescente_ ? ka < kb : kb < ka;
    });
    ListViewSplit->addTopLevelItems(voci);
}
