/*
 * Builds the single alarm window, loads the saved alarm rows into a read-only table and, when the
 * button is pressed, runs the alarm scan, redrawing each row once its scan is done. istanza
 * becomes null when the window deletes itself on close, so Istanza then creates and reloads a new
 * window. During a scan the window is disabled and closeEvent refuses to close, which keeps righe_
 * and the table alive while events are processed.
 */
#include "trading/frmAllarmi.h"
#include "finestre/FinestraElenco.h"
#include "core/Internationalization.h"
#include "trading/ServiziTS.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// QPointer becomes null when the dialog is deleted, which WA_DeleteOnClose does on close.
QPointer<frmAllarmi> istanza;
} // namespace

frmAllarmi::frmAllarmi() : QDialog(FinestreTS::Proprietario())
{
    setObjectName(QStringLiteral("frmAllarmi"));
    setWindowTitle(QStringLiteral("Calcola Allarmi"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    dgAlarm = new QTableWidget(this);
    dgAlarm->setObjectName(QStringLiteral("dgAlarm"));
    dgAlarm->setToolTip(QStringLiteral("Doppio Click per Aprire il Grafico Selezionato"));
    dgAlarm->verticalHeader()->hide();
    dgAlarm->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    dgAlarm->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgAlarm->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One whole row is selected at a time; the double click reads the name column of the current
    // row.
    dgAlarm->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdCalcola = new QPushButton(QStringLiteral("Esegui Calcolo"), this);
    cmdCalcola->setObjectName(QStringLiteral("cmdCalcola"));
    // Not auto-default, so the Enter key does not start a scan by default.
    cmdCalcola->setAutoDefault(false);
    // The list grows with the window; the button stays under its right edge.
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdCalcola);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(dgAlarm, 1);
    layout->addLayout(pulsanti);
    connect(cmdCalcola, &QPushButton::clicked, this, &frmAllarmi::CalcolaAllarmi);
    connect(dgAlarm, &QTableWidget::cellDoubleClicked, this, &frmAllarmi::dgAlarm_DblClick);
    // Loading in the constructor means each new window shows the rows stored at the time it is
    // created.
    Form_Load();
}

frmAllarmi &frmAllarmi::Istanza()
{
    if (!istanza)
        istanza = new frmAllarmi;
    return *istanza;
}

frmAllarmi *frmAllarmi::Aperto() { return istanza.data(); }

void frmAllarmi::Mostra()
{
    frmAllarmi &f = Istanza();
    f.show();
    f.raise();
}

void frmAllarmi::Form_Load()
{
    // The header pattern is translated as one text and split on '|'; each leading '<' marker is
    // then stripped.
    QStringList colonne = Internationalization::TraduciMessaggio(
                              QStringLiteral("<|<Tipo TS|<Titolo|<Giorni|<Data|<Azione"))
                              .split(QLatin1Char('|'));
    for (QString &c : colonne)
        if (c.startsWith(QLatin1Char('<')))
            c.remove(0, 1);
    dgAlarm->setColumnCount(static_cast<int>(colonne.size()));
    dgAlarm->setHorizontalHeaderLabels(colonne);
    // Column 0 holds the type code of the row's system and stays hidden.
    dgAlarm->setColumnHidden(0, true);

    // Table row r shows righe_[r]; MostraRiga relies on the two sharing their indices.
    righe_ = Allarmi::CaricaRighe();
    dgAlarm->setRowCount(static_cast<int>(righe_.size()));
    for (int r = 0; r < dgAlarm->rowCount(); ++r)
        for (int c = 0; c < dgAlarm->columnCount(); ++c)
            dgAlarm->setItem(r, c, new QTableWidgetItem);
    MostraRighe();
    // With no rows there is nothing to scan.
    cmdCalcola->setEnabled(!righe_.empty());
    FinestreTS::TraduciForm(this);
    // Room for the widest texts a scan writes, before it has run.
    const QFontMetrics fm(dgAlarm->font());
    const int margine = 2 * fm.averageCharWidth();
    // A width of 0 for the hidden column, then one sample width per visible column, each with a
    // margin of two average characters.
    std::vector<int> minimi{0};
    for (const char *campione : {"XXXXXXXXXXXXX", "XXXXXXXXXXXXXXXXXXXXXXXXXX", "XXXX,XXXX", "XX/XX/XXXX", "XXXXXXXXXXXXXX"})
        minimi.push_back(fm.horizontalAdvance(QLatin1String(campione)) + margine);
    FinestraElenco::AdattaColonne(dgAlarm, minimi);
    // The window opens sized to show 15 rows of the list.
    FinestraElenco::Apri(this, {{dgAlarm, FinestraElenco::Necessaria(dgAlarm, 15)}});
}

void frmAllarmi::MostraRighe()
{
    for (int r = 0; r < dgAlarm->rowCount(); ++r)
        MostraRiga(r);
}

void frmAllarmi::MostraRiga(int r)
{
    const Allarmi::RigaAllarme &a = righe_[static_cast<size_t>(r)];
    const QString celle[] = {QString::number(a.tipo), a.etichetta, a.nome, a.giorni, a.testoData, a.azione};
    // Six cells in column order, matching the six header entries.
    for (int c = 0; c < 6; ++c)
        dgAlarm->item(r, c)->setText(celle[c]);
    QTableWidgetItem *azione = dgAlarm->item(r, 5);
    // Invariato sets no colour, so the item keeps the one it already has.
    switch (a.colore) {
    case Allarmi::ColoreAzione::Rosso:
        azione->setForeground(QColor(255, 0, 0));
        break;
    case Allarmi::ColoreAzione::Verde:
        azione->setForeground(QColor(0, 255, 0));
        break;
    case Allarmi::ColoreAzione::Blu:
        azione->setForeground(QColor(0, 0, 255));
        break;
    case Allarmi::ColoreAzione::Invariato:
        break;
    }
}

void frmAllarmi::closeEvent(QCloseEvent *e)
{
    // A disabled window means a scan is running.
    if (!isEnabled()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void frmAllarmi::CalcolaAllarmi()
{
    // Returns at once while FinestreTS reports that it is busy.
    if (FinestreTS::Occupato())
        return;
    FinestreTS::Stato(QStringLiteral("CurrentCursor"), QString());
    FinestreTS::Stato(QStringLiteral("TitleValue"), QString());
    // Disabled before any event runs: an Esc or a close queued meanwhile is
    // then refused instead of deleting the window under the scan.
    setEnabled(false);
    const auto riabilita = qScopeGuard([this] { setEnabled(true); });
    std::unique_ptr<Progresso> progresso = FinestreTS::ApriProgresso(nullptr);
    // Lets the progress window appear before the scan takes over.
    QCoreApplication::processEvents();
    // The rows go in order: when a row starts, the one before it is done
    // and is the only one to show again.
    int iniziate = 0;
    // The callback runs when a row's scan starts, and its text goes to the status field as the
    // current item.
    Allarmi::CalcolaAllarmi(righe_, *progresso, [this, &iniziate](const QString &testo) {
        if (iniziate > 0)
            MostraRiga(iniziate - 1);
        ++iniziate;
        FinestreTS::Stato(QStringLiteral("CurrentCursor"), testo);
    });
    // The last row has no following row to trigger its redraw, so it is shown here.
    if (iniziate > 0)
        MostraRiga(iniziate - 1);
}

void frmAllarmi::dgAlarm_DblClick()
{
    const int r = dgAlarm->currentRow();
    // Column 2 holds the security's name; nothing happens when there is no current row.
    if (r < 0 || !dgAlarm->item(r, 2))
        return;
    FinestreTS::AggiungiGrafico(dgAlarm->item(r, 2)->text());
}
