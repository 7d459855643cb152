/*
 * Shows the securities register in a grid with one row per RegistroTitoli entry: nine visible
 * columns and a hidden tenth that holds the numeric code. Before a group change or a deletion,
 * righeAttuali checks the selected rows against a fresh read of the archive. When a row no longer
 * matches, it reloads the grid and stops the command. Column widths are fitted after each load,
 * and on every resize the spare width is split between the code and the name columns. A running
 * long task blocks both commands.
 */
#include "dataimport/frmTitoli.h"
#include "finestre/FinestraElenco.h"
#include "chart/FinestraPrincipale.h"
#include "core/CompitoLungo.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "dataimport/AvvisoManutenzione.h"
#include "dataimport/RegistroTitoli.h"
#include "dataimport/TraduttoreForm.h"
#include "dataimport/frmChangeGroup.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {
// Index of the hidden column, and also the number of visible columns, so loops below it cover the
// visible ones.
constexpr int colonnaCodice = 9;
constexpr int righeVisibili = 20;

// The first panel of the main window's status bar, when there is one.
void stato(const char *testo)
{
    // The message appears only when Principale returns a window; otherwise nothing is shown.
    if (FinestraPrincipale *p = Principale())
        p->SBGraficoTesto(QStringLiteral("CurrentCursor"), Internationalization::TraduciMessaggio(QString::fromUtf8(testo)));
}

const QString &intestazione()
{
    // One entry per column, separated by '|'. A leading '<' aligns left and '>' aligns right, and
    // the sign is dropped from the header. The trailing '|' leaves an empty tenth entry for the
    // hidden column.
    static const QString f = QStringLiteral(
        "<Cod Titolo|<Descrizione|<Primo Dato|<Ultimo Dato|>N° Dati|<Gruppo 1|<Gruppo 2|<Gruppo 3|<Gruppo 4|");
    return f;
}
} // namespace

frmTitoli::frmTitoli(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTitoli"));
    setWindowTitle(QStringLiteral("Titoli"));
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    dbgTitoli = new QTableWidget(0, 10);
    dbgTitoli->setObjectName(QStringLiteral("dbgTitoli"));
    dbgTitoli->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Contiguous selection keeps the chosen rows in one block, so primo..ultimo are exactly the
    // rows the user picked.
    dbgTitoli->setSelectionMode(QAbstractItemView::ContiguousSelection);
    dbgTitoli->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgTitoli->verticalHeader()->hide();
    dbgTitoli->setColumnHidden(colonnaCodice, true);
    cmdChange = new QPushButton(QStringLiteral("Cambia Gruppo"));
    cmdChange->setObjectName(QStringLiteral("cmdChange"));
    cmdElimina = new QPushButton(QStringLiteral("Elimina Titolo Selezionato"));
    cmdElimina->setObjectName(QStringLiteral("cmdElimina"));
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addWidget(cmdChange);
    pulsanti->addStretch();
    pulsanti->addWidget(cmdElimina);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(dbgTitoli);
    layout->addLayout(pulsanti);
    connect(cmdChange, &QPushButton::clicked, this, &frmTitoli::CambiaGruppo);
    connect(cmdElimina, &QPushButton::clicked, this, &frmTitoli::EliminaTitoli);
    carica();
    FinestraElenco::Apri(this, {{dbgTitoli, FinestraElenco::Necessaria(dbgTitoli, righeVisibili)}});
}

void frmTitoli::carica()
{
    CursoreAttesa attesa;
    // Translated before splitting, so the signs and separators must survive translation.
    const QStringList formato = AvvisoManutenzione::traduci(intestazione()).split(QLatin1Char('|'));
    std::vector<Qt::Alignment> allineamento;
    for (int c = 0; c < dbgTitoli->columnCount(); ++c) {
        // A column with no entry gets left alignment and an empty header.
        const QString f = c < formato.size() ? formato[c] : QString();
        const bool destra = f.startsWith(QLatin1Char('>'));
        allineamento.push_back((destra ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        // Text with no leading sign is kept whole; "<Gruppo 1" becomes "Gruppo 1".
        auto *h = new QTableWidgetItem(f.startsWith(QLatin1Char('<')) || destra ? f.mid(1) : f);
        h->setTextAlignment(allineamento.back());
        dbgTitoli->setHorizontalHeaderItem(c, h);
    }
    dbgTitoli->setRowCount(0);
    stato("Loading Stock...");
    std::vector<RigaRegistro> righe;
    try {
        righe = RegistroTitoli::Carica();
    } catch (const std::exception &e) {
        AvvisoManutenzione::erroreArchivio(e);
    }
    // Covers both an empty archive and a failed read, since an error leaves righe empty.
    if (righe.empty()) {
        AvvisoManutenzione::informa(QStringLiteral("Non ci sono titoli in archivio"));
        cmdElimina->setEnabled(false);
    } else {
        stato("Elaborating...");
    }
    dbgTitoli->setRowCount(static_cast<int>(righe.size()));
    for (int r = 0; r < dbgTitoli->rowCount(); ++r) {
        const RigaRegistro &riga = righe[static_cast<size_t>(r)];
        // The first nine cells come from the entry; the hidden column gets the code, which the
        // commands read back.
        for (int c = 0; c < 9; ++c) {
            auto *cella = new QTableWidgetItem(riga.celle[static_cast<size_t>(c)]);
            cella->setTextAlignment(allineamento[static_cast<size_t>(c)]);
            dbgTitoli->setItem(r, c, cella);
        }
        dbgTitoli->setItem(r, colonnaCodice, new QTableWidgetItem(QString::number(riga.cod)));
    }
    // Empty text clears the status panel.
    stato("");
    TraduttoreForm::traduci(this);
    // Measured after translation, since translated headers change the widths.
    misuraColonne();
}

void frmTitoli::misuraColonne()
{
    // Each column as wide as its header and its rows, the dates, counts and
    // groups at least as wide as a typical value.
    const QFontMetrics fm = dbgTitoli->fontMetrics();
    auto larghezza = [&](const char *campione) { return fm.horizontalAdvance(QLatin1String(campione)); };
    // Sample strings set minimum widths in the grid's current font; a 0 leaves the code and name
    // columns to their content alone.
    const int gruppiCorti = larghezza(" XNSDAQ1 ");
    const int gruppiLunghi = larghezza(" XNSDAQ100XDX ");
    const int data = larghezza(" 99/99/9999  ");
    const int numero = larghezza(" 999,999 ");
    FinestraElenco::AdattaColonne(dbgTitoli, {0, 0, data, data, numero, gruppiLunghi, gruppiLunghi, gruppiCorti,
                                              gruppiCorti});
    // Fitted widths are kept as the base that allarga adds to, so repeated resizes never pile up.
    codice_ = dbgTitoli->columnWidth(0);
    descrizione_ = dbgTitoli->columnWidth(1);
    allarga();
}

void frmTitoli::allarga()
{
    // What the window gives beyond the columns goes to the code and the name.
    int somma = 0;
    for (int c = 2; c < colonnaCodice; ++c)
        somma += dbgTitoli->columnWidth(c);
    // Example: viewport 1000, other columns 600, code 80, name 200 gives resto 120, so the code
    // becomes 110 and the name 290. A narrower viewport gives 0, so neither column drops below its
    // fitted width.
    const int resto = std::max(0, dbgTitoli->viewport()->width() - somma - codice_ - descrizione_);
    dbgTitoli->setColumnWidth(0, codice_ + static_cast<int>(std::lround(resto / 4.0)));
    dbgTitoli->setColumnWidth(1, descrizione_ + static_cast<int>(std::lround(resto * 3 / 4.0)));
}

void frmTitoli::resizeEvent(QResizeEvent *e)
{
    // The base handler runs first so the viewport already has its new width when allarga reads it.
    QDialog::resizeEvent(e);
    allarga();
}

bool frmTitoli::intervalloScelto(int &primo, int &ultimo) const
{
    // Contiguous selection normally gives one range; the loop still takes the outermost rows over
    // all ranges.
    const auto intervalli = dbgTitoli->selectedRanges();
    if (intervalli.isEmpty())
        return false;
    primo = intervalli.first().topRow();
    ultimo = intervalli.first().bottomRow();
    for (const auto &i : intervalli) {
        primo = std::min(primo, i.topRow());
        ultimo = std::max(ultimo, i.bottomRow());
    }
    return true;
}

bool frmTitoli::righeAttuali(int primo, int ultimo)
{
    std::vector<RigaRegistro> ora;
    try {
        ora = RegistroTitoli::Carica();
    } catch (const std::exception &e) {
        AvvisoManutenzione::erroreArchivio(e);
        return false;
    }
    for (int r = primo; r <= ultimo; ++r) {
        // The code comes from the hidden column. A row passes only if the fresh list still holds
        // that code with the same code text and name.
        const auto cod = static_cast<int16_t>(dbgTitoli->item(r, colonnaCodice)->text().toInt());
        const auto riga = std::find_if(ora.begin(), ora.end(), [cod](const RigaRegistro &x) { return x.cod == cod; });
        if (riga != ora.end() && riga->celle[0] == dbgTitoli->item(r, 0)->text() &&
            riga->celle[1] == dbgTitoli->item(r, 1)->text())
            continue;
        // The name is copied before carica replaces the grid items.
        const QString nome = dbgTitoli->item(r, 1)->text();
        carica();
        AvvisoManutenzione::informa(QStringLiteral("Il titolo {1} non esiste più o è stato cambiato in un'altra finestra: "
                                                    "l'elenco dei titoli è stato letto di nuovo. Controllare la scelta e "
                                                    "ripetere il comando."),
                                    nome);
        // False after reloading, because the caller's row indexes no longer refer to the same
        // securities.
        return false;
    }
    return true;
}

void frmTitoli::CambiaGruppo()
{
    if (CompitoLungo::Rifiuta())
        return;
    int primo = 0, ultimo = 0;
    if (!intervalloScelto(primo, ultimo))
        return;
    if (ultimo > primo) {
        // ultimo - primo + 1 counts the rows; rows 3 to 5 report 3.
        AvvisoManutenzione::informa(QStringLiteral("Si cambiano i gruppi di un titolo alla volta: scegliere una sola riga ({1} sono scelte)."),
                                    QString::number(ultimo - primo + 1));
        return;
    }
    if (!righeAttuali(primo, primo))
        return;
    const auto cod = static_cast<int16_t>(dbgTitoli->item(primo, colonnaCodice)->text().toInt());
    // Modal. Afterwards the groups are re-read whatever the user did, and only the four group
    // cells of this row are refreshed.
    frmChangeGroup gruppo(this, cod);
    gruppo.exec();
    try {
        const auto gruppi = RegistroTitoli::Gruppi(cod);
        for (int k = 0; k < 4; ++k)
            dbgTitoli->item(primo, 5 + k)->setText(gruppi[static_cast<size_t>(k)]);
    } catch (const std::exception &e) {
        AvvisoManutenzione::erroreArchivio(e);
    }
}

void frmTitoli::EliminaTitoli()
{
    if (CompitoLungo::Rifiuta())
        return;
    int primo = 0, ultimo = 0;
    if (!intervalloScelto(primo, ultimo) || !righeAttuali(primo, ultimo))
        return;
    // The codes are collected before deletion, because carica rebuilds the grid.
    std::vector<int16_t> codici;
    for (int r = primo; r <= ultimo; ++r)
        codici.push_back(static_cast<int16_t>(dbgTitoli->item(r, colonnaCodice)->text().toInt()));
    try {
        CursoreAttesa attesa;
        RegistroTitoli::Elimina(codici);
    } catch (const std::exception &e) {
        AvvisoManutenzione::erroreArchivio(e);
    }
    // Reloaded even after a failed deletion, so the grid shows what the archive holds.
    carica();
    // Moves to the row just above the deleted block, so deleting rows 4 to 6 selects row 3. When
    // the block started at row 0 nothing is selected.
    if (primo > 0 && primo - 1 < dbgTitoli->rowCount())
        dbgTitoli->setCurrentCell(primo - 1, 0);
}
