/*
 * Shows the price rows of one security in a six-column grid and lets the user edit the open,
 * close, low, high and volume cells. A printable key on a cell opens frmModificaDato seeded with
 * that key. An accepted, changed value goes into the in-memory row, is flagged as modified and
 * widens the range of touched rows. Salva hands the rows and that range to ValoriTitolo and
 * disables itself when the save succeeds.
 */
#include "dataimport/frmValoreTitolo.h"
#include "core/CompitoLungo.h"
#include "finestre/FinestraElenco.h"
#include "core/Messaggi.h"
#include "dataimport/AvvisoManutenzione.h"
#include "dataimport/TraduttoreForm.h"
#include "dataimport/frmModificaDato.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <limits>

namespace {
// Start values for an empty range: every real row index is below the first and above the second,
// so the first edit sets both through min and max.
constexpr int nessunaRigaSopra = std::numeric_limits<int>::max();
constexpr int nessunaRigaSotto = -1;

// Indexed by column; column 0 is the date, which is never edited, so its entry is empty.
const char *const didascalie[] = {"", "Valore Apertura", "Valore Chiusura", "Valore Minimo", "Valore Massimo",
                                  "Valore Volume"};
} // namespace

frmValoreTitolo::frmValoreTitolo(QWidget *parent, int16_t CodiceTitolo)
    : QDialog(parent), CodiceTitolo_(CodiceTitolo), primaRiga_(nessunaRigaSopra), ultimaRiga_(nessunaRigaSotto)
{
    setObjectName(QStringLiteral("frmValoreTitolo"));
    dbgValoreTitolo = new QTableWidget(0, 6);
    dbgValoreTitolo->setObjectName(QStringLiteral("dbgValoreTitolo"));
    dbgValoreTitolo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgValoreTitolo->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgValoreTitolo->verticalHeader()->hide();
    dbgValoreTitolo->installEventFilter(this);
    cmdSave = new QPushButton(QStringLiteral("Salva"));
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdAnnulla = new QPushButton(QStringLiteral("Annulla"));
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addWidget(cmdSave);
    pulsanti->addStretch();
    pulsanti->addWidget(cmdAnnulla);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(dbgValoreTitolo);
    layout->addLayout(pulsanti);
    connect(cmdSave, &QPushButton::clicked, this, &frmValoreTitolo::Salva);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    carica();
    FinestraElenco::Apri(this, {{dbgValoreTitolo, FinestraElenco::Necessaria(dbgValoreTitolo, 20)}});
}

void frmValoreTitolo::carica()
{
    {
        // The block scope ends the wait cursor before the empty-data message below.
        CursoreAttesa attesa;
        const QStringList formato =
            AvvisoManutenzione::traduci(QStringLiteral("<Data|>Apertura|>Chiusura|>Minimo|>Massimo|>Volume"))
                .split(QLatin1Char('|'));
        // Stops at six headers even if translation yields more entries, and leaves the rest unset
        // if it yields fewer.
        for (int c = 0; c < 6 && c < formato.size(); ++c) {
            auto *h = new QTableWidgetItem(formato[c].mid(1));
            h->setTextAlignment((formato[c].startsWith(QLatin1Char('>')) ? Qt::AlignRight : Qt::AlignLeft)
                                | Qt::AlignVCenter);
            dbgValoreTitolo->setHorizontalHeaderItem(c, h);
        }
        try {
            // An archive error leaves the title unset and righe_ as it was, so the grid gets no
            // rows.
            const ValoriTitolo valori(CodiceTitolo_);
            setWindowTitle(AvvisoManutenzione::traduci(QStringLiteral("Dati del Titolo:")) + QLatin1Char(' ')
                           + valori.Nome());
            righe_ = valori.Carica();
        } catch (const std::exception &e) {
            AvvisoManutenzione::erroreArchivio(e);
        }
        dbgValoreTitolo->setRowCount(static_cast<int>(righe_.size()));
        for (int r = 0; r < dbgValoreTitolo->rowCount(); ++r)
            for (int c = 0; c < 6; ++c) {
                auto *cella = new QTableWidgetItem(righe_[static_cast<size_t>(r)].celle[static_cast<size_t>(c)]);
                cella->setTextAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
                dbgValoreTitolo->setItem(r, c, cella);
            }
    }
    if (righe_.empty())
        AvvisoManutenzione::informa(QStringLiteral("Non ci sono dati per il titolo specificato"));
    // Nothing has been edited yet.
    cmdSave->setEnabled(false);
    TraduttoreForm::traduci(this);
    // Each column as wide as its header and its rows, and at least as wide
    // as a typical value.
    const QFontMetrics fm = dbgValoreTitolo->fontMetrics();
    // Sample strings set the minimum widths of the date, price and volume columns.
    const int prezzo = fm.horizontalAdvance(QStringLiteral("XXXXX,XXX"));
    FinestraElenco::AdattaColonne(dbgValoreTitolo, {fm.horizontalAdvance(QStringLiteral("X99/99/9999X")), prezzo, prezzo,
                                                    prezzo, prezzo, fm.horizontalAdvance(QStringLiteral("X.XXX.XXX.XXX.XXX"))});
}

bool frmValoreTitolo::eventFilter(QObject *o, QEvent *e)
{
    if (o == dbgValoreTitolo && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        const QString testo = k->text();
        // Only a single printable character starts an edit, so arrows, Tab and Enter keep
        // navigating. The character becomes the first one typed in the editor.
        if (testo.size() == 1 && testo[0].isPrint() && dbgValoreTitolo->currentItem() != nullptr) {
            ModificaValore(dbgValoreTitolo->currentRow(), dbgValoreTitolo->currentColumn(), testo[0]);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void frmValoreTitolo::ModificaValore(int riga, int colonna, QChar carattere)
{
    // The date column and rows outside righe_ are ignored.
    if (colonna < 1 || colonna > 5 || riga < 0 || riga >= static_cast<int>(righe_.size()))
        return;
    RigaValori &r = righe_[static_cast<size_t>(riga)];
    QString &cella = r.celle[static_cast<size_t>(colonna)];
    frmModificaDato editor(this);
    editor.setDescrizione(AvvisoManutenzione::traduci(QLatin1String(didascalie[colonna])) + QLatin1Char(' ')
                          + r.celle[0]);
    // The editor starts from ValoreIniziale, which may differ from the text shown in the cell.
    const QString iniziale = ValoriTitolo::ValoreIniziale(r, colonna);
    editor.setDato(iniziale);
    editor.setCarattere(carattere);
    // Closed as it was opened: the cell keeps its stored value.
    if (editor.exec() != QDialog::Accepted || editor.Dato() == iniziale)
        return;
    // Only the row, its flag and the grid text change; nothing reaches the archive until Salva.
    cella = editor.Dato();
    r.modificata[static_cast<size_t>(colonna)] = true;
    dbgValoreTitolo->item(riga, colonna)->setText(cella);
    cmdSave->setEnabled(true);
    // Editing rows 7 and then 3 leaves the range 3..7, and Salva receives the whole span,
    // including the untouched rows between.
    primaRiga_ = std::min(primaRiga_, riga);
    ultimaRiga_ = std::max(ultimaRiga_, riga);
}

void frmValoreTitolo::Salva()
{
    if (CompitoLungo::Rifiuta())
        return;
    try {
        CursoreAttesa attesa;
        // On false or an error the button stays enabled for another try. The range is not reset
        // after saving, so a later save also covers earlier edits.
        if (!ValoriTitolo(CodiceTitolo_).Salva(righe_, primaRiga_, ultimaRiga_))
            return;
    } catch (const std::exception &e) {
        AvvisoManutenzione::erroreArchivio(e);
        return;
    }
    cmdSave->setEnabled(false);
}
