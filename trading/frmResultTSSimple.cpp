/*
 * Shows the stored results of one security's trading-system runs in one program-wide window: the
 * run parameters, one summary row for each period tried, and the trades of the selected period.
 * MostraRisultatiTS sets the security and calls Carica, which rebuilds all three grids from
 * RisultatiTS. Moving to another summary row loads that period's trades. Rows that RisultatiTS
 * flags are drawn in red. When there is nothing to show, the window is closed instead of shown.
 */
#include "trading/frmResultTSSimple.h"
#include "finestre/FinestraElenco.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "trading/RisultatiTS.h"
#include "trading/ServiziTS.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QPointer<frmResultTSSimple> istanza;
// Rows the window opens with: every period tried of a usual run, and a
// period's trades.
constexpr int righePeriodi = 15, righeOperazioni = 10;

// A grid with the header pattern "<A|<B|...", translated as one text.
void ImpostaIntestazione(QTableWidget *g, const QString &modello)
{
    // The whole pattern is translated at once; a leading '<', '>' or '^' marker is then stripped
    // from each name.
    QStringList colonne = Internationalization::TraduciMessaggio(modello).split(QLatin1Char('|'));
    for (QString &c : colonne)
        if (c.startsWith(QLatin1Char('<')) || c.startsWith(QLatin1Char('>')) || c.startsWith(QLatin1Char('^')))
            c.remove(0, 1);
    // Clears the old rows, so a reload starts from an empty grid.
    g->setRowCount(0);
    g->setColumnCount(static_cast<int>(colonne.size()));
    g->setHorizontalHeaderLabels(colonne);
    for (int c = 0; c < g->columnCount(); ++c)
        g->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void AggiungiRiga(QTableWidget *g, const QStringList &celle)
{
    const int r = g->rowCount();
    g->insertRow(r);
    // Cells beyond the column count are dropped; a row with fewer cells leaves the rest without
    // items, and ColoraRiga skips those.
    for (int c = 0; c < celle.size() && c < g->columnCount(); ++c)
        g->setItem(r, c, new QTableWidgetItem(celle[c]));
}

QTableWidget *Griglia(QWidget *padre, const char *nome)
{
    auto *g = new QTableWidget(padre);
    g->setObjectName(QString::fromLatin1(nome));
    g->verticalHeader()->hide();
    // Rows as tall as their text, as in a grid of figures.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}
} // namespace

frmResultTSSimple::frmResultTSSimple() : QDialog(FinestreTS::Proprietario())
{
    setObjectName(QStringLiteral("frmResultTSSimple"));
    setWindowTitle(QStringLiteral("Risultato Simple TS"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    dgDatiTS = Griglia(this, "dgDatiTS");
    dgResult = Griglia(this, "dgResult");
    dgOperazioni = Griglia(this, "dgOperazioni");
    // The parameters on the left keep their width; the periods above and the
    // trades below share what the window gives.
    auto *destra = new QVBoxLayout;
    destra->addWidget(dgResult, 1);
    destra->addWidget(dgOperazioni, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dgDatiTS);
    layout->addLayout(destra, 1);
    // The lambda ignores the cell arguments; the handler reads the current row itself.
    connect(dgResult, &QTableWidget::currentCellChanged, this, [this] { dgResult_RowColChange(); });
}

frmResultTSSimple &frmResultTSSimple::Istanza()
{
    if (!istanza)
        istanza = new frmResultTSSimple;
    return *istanza;
}

frmResultTSSimple *frmResultTSSimple::Aperto() { return istanza.data(); }

void frmResultTSSimple::MostraRisultatiTS(int16_t cod, const QString &nome, int16_t tipo)
{
    frmResultTSSimple &f = Istanza();
    {
        // The hourglass covers only the setting of the values; Carica shows its own around the
        // filling of the grids.
        CursoreAttesa attesa;
        f.ImpostaValori(cod, nome, tipo);
    }
    // A request while the window is open shows the new security.
    f.Carica();
    // RisultatiTS::Carica has already reported an empty result, so the window is closed instead of
    // shown.
    if (f.IsToUnload) {
        f.close();
        return;
    }
    f.show();
    f.raise();
    f.activateWindow();
}

void frmResultTSSimple::ImpostaValori(int16_t CT, const QString &T, int16_t TipoTS)
{
    cod_ = CT;
    nome_ = T;
    tipo_ = TipoTS;
}

void frmResultTSSimple::Carica()
{
    ImpostaIntestazione(dgDatiTS, QStringLiteral("<Nome Parametro|<Valore Parametro"));
    ImpostaIntestazione(dgResult, QStringLiteral("<Giorni|<Risultato|<N° Operaz.|<Tot.Profitto|") +
                                      QStringLiteral("<N° Op.Positive|<% Op.Positive|<Tot. Perdita|") +
                                      QStringLiteral("<N° Op.Negative|<Media Profitto|<Media Perdita"));
    ImpostaIntestazione(dgOperazioni,
                        QStringLiteral("<Data Acquisto|<Valore Acquisto|<Data Vendita|<Valore Vendita|<% Profitto|"
                                       "<Risultato|<Note"));
    // The message of an empty result comes without the hourglass.
    const RisultatiTS::Risultati r = RisultatiTS::Carica(cod_, nome_, tipo_);
    IsToUnload = r.IsToUnload;
    if (!IsToUnload) {
        CursoreAttesa attesa;
        for (const RisultatiTS::RigaGriglia &p : r.parametri)
            AggiungiRiga(dgDatiTS, p.celle);
        // caricamento_ makes the handler ignore current-cell changes while rows are added;
        // rigaSelezionata_ set to -1 lets the first real selection load its trades even when it is
        // row 0.
        caricamento_ = true;
        rigaSelezionata_ = -1;
        for (const RisultatiTS::RigaGriglia &s : r.sommario) {
            AggiungiRiga(dgResult, s.celle);
            if (s.rossa)
                ColoraRiga(dgResult, dgResult->rowCount() - 1);
        }
        caricamento_ = false;
        dgResult->setCurrentCell(0, 0);
        // The direct call covers the case where no change signal arrived; when one did, the
        // equal-row test makes this call do nothing, and with an empty summary the current row is
        // -1.
        dgResult_RowColChange();
    }
    FinestreTS::TraduciForm(this);
    Disponi();
}

void frmResultTSSimple::dgResult_RowColChange()
{
    const int riga = dgResult->currentRow();
    // Skips changes during loading, changes with no current row, and moves within the same row,
    // such as a change of column.
    if (caricamento_ || riga < 0 || riga == rigaSelezionata_)
        return;
    rigaSelezionata_ = riga;
    CaricaOperazioni();
}

void frmResultTSSimple::CaricaOperazioni()
{
    dgOperazioni->setRowCount(0);
    // Column 0 holds the period, which RisultatiTS uses to find that period's trades.
    const QTableWidgetItem *giorni = dgResult->item(rigaSelezionata_, 0);
    if (!giorni)
        return;
    for (const RisultatiTS::RigaGriglia &t : RisultatiTS::CaricaOperazioni(nome_, tipo_, giorni->text())) {
        AggiungiRiga(dgOperazioni, t.celle);
        if (t.rossa)
            ColoraRiga(dgOperazioni, dgOperazioni->rowCount() - 1);
    }
    if (dgOperazioni->rowCount() > 0)
        dgOperazioni->setCurrentCell(0, 1);
    FinestraElenco::AdattaColonne(dgOperazioni);
}

void frmResultTSSimple::ColoraRiga(QTableWidget *griglia, int riga)
{
    for (int c = 0; c < griglia->columnCount(); ++c)
        if (QTableWidgetItem *i = griglia->item(riga, c))
            i->setForeground(QColor(255, 0, 0));
}

void frmResultTSSimple::Disponi()
{
    for (QTableWidget *g : {dgDatiTS, dgResult, dgOperazioni})
        FinestraElenco::AdattaColonne(g);
    // The parameter grid gets exactly the width its columns need, and the grids on the right share
    // the rest.
    dgDatiTS->setFixedWidth(FinestraElenco::Necessaria(dgDatiTS, 0).width());
    // A window already open keeps the size the user gave it.
    if (!isVisible())
        FinestraElenco::Apri(this, {{dgResult, FinestraElenco::Necessaria(dgResult, righePeriodi)},
                                    {dgOperazioni, FinestraElenco::Necessaria(dgOperazioni, righeOperazioni)}});
}
