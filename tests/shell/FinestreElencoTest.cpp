// Windows that list data open large enough to be used and grow with the
// user's resizing, the list growing with them.
#include "AmbienteShell.h"
#include "dataimport/frmSplit.h"
#include "dataimport/frmTitoli.h"
#include "dataimport/frmValoreTitolo.h"
#include "shell/GraficiAperti.h"
#include "shell/frmViewLog.h"
#include "shell/frmWindows.h"
#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableWidget>
#include <QTreeWidget>
#include <functional>
#include <memory>

namespace {

// Makes the protected helper public, so the case lambdas, which are not members, can call it.
class FinestreElenco : public AmbienteShell {
public:
    using AmbienteShell::AggiungiTitoloConDati;
};

struct Caso {
    const char *nome;
    // The window and its list, the archive or the program state filled first.
    std::function<std::pair<std::unique_ptr<QWidget>, QAbstractScrollArea *>(FinestreElenco &)> crea;
    int righe; // rows seen at once, at least
};

// Height of one row of the list.
int riga(QAbstractScrollArea *a)
{
    if (auto *t = qobject_cast<QTableView *>(a))
        return t->rowHeight(0);
    if (auto *v = qobject_cast<QAbstractItemView *>(a))
        return v->sizeHintForRow(0);
    return qobject_cast<QPlainTextEdit *>(a)->fontMetrics().lineSpacing();
}

// Width of all the list's columns; 0 for a text.
int colonne(QAbstractScrollArea *a)
{
    // The total width of the header sections. A list uses its first column's hint, and a text
    // gives 0, so the width check below is skipped for the log.
    if (auto *t = qobject_cast<QTableView *>(a))
        return t->horizontalHeader()->length();
    if (auto *t = qobject_cast<QTreeView *>(a))
        return t->header()->length();
    if (auto *l = qobject_cast<QListView *>(a))
        return l->sizeHintForColumn(0);
    return 0;
}

const Caso casi[] = {
    {"daily values",
     [](FinestreElenco &t) {
         t.AggiungiTitoloConDati(1, QStringLiteral("Alfa"), 60);
         auto f = std::make_unique<frmValoreTitolo>(nullptr, 1);
         QAbstractScrollArea *l = f->dbgValoreTitolo;
         return std::pair<std::unique_ptr<QWidget>, QAbstractScrollArea *>(std::move(f), l);
     },
     15},
    {"register",
     [](FinestreElenco &t) {
         // Forty securities with long names, enough to need scrolling and wide columns.
         for (int c = 101; c <= 140; ++c)
             t.AggiungiTitoloConDati(c, QStringLiteral("Titolo numero %1 della borsa").arg(c), 2);
         auto f = std::make_unique<frmTitoli>(nullptr);
         QAbstractScrollArea *l = f->dbgTitoli;
         return std::pair<std::unique_ptr<QWidget>, QAbstractScrollArea *>(std::move(f), l);
     },
     15},
    {"window list",
     [](FinestreElenco &) {
         for (int c = 1; c <= 30; ++c) {
             const QString nome = QStringLiteral("Un titolo dal nome piuttosto lungo %1").arg(c);
             // Fills the global list of open charts, which is emptied again at the end of each
             // case.
             Globale::ElencoGraficiAperti.Add(nome, nome);
         }
         auto f = std::make_unique<frmWindows>();
         QAbstractScrollArea *l = f->lstWindows;
         return std::pair<std::unique_ptr<QWidget>, QAbstractScrollArea *>(std::move(f), l);
     },
     15},
    {"log",
     [](FinestreElenco &) {
         auto f = std::make_unique<frmViewLog>();
         QString log;
         for (int r = 1; r <= 100; ++r)
             log += QStringLiteral("Riga %1 del file importato: scritta\n").arg(r);
         f->txtLog->setPlainText(log);
         QAbstractScrollArea *l = f->txtLog;
         return std::pair<std::unique_ptr<QWidget>, QAbstractScrollArea *>(std::move(f), l);
     },
     25},
    {"splits",
     [](FinestreElenco &t) {
         // The split list starts empty, so its row count is 0 and the height check is skipped.
         t.AggiungiTitoloConDati(200, QStringLiteral("Beta"));
         auto f = std::make_unique<frmSplit>(nullptr, 200);
         QAbstractScrollArea *l = f->ListViewSplit;
         return std::pair<std::unique_ptr<QWidget>, QAbstractScrollArea *>(std::move(f), l);
     },
     0},
};

TEST_F(FinestreElenco, OpenLargeEnoughAndTheListGrowsWithTheWindow)
{
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // The window is owned by the pair and destroyed at the end of each iteration.
        auto [finestra, lista] = c.crea(*this);
        finestra->show();
        QApplication::processEvents();
        const QWidget *area = lista->viewport();
        if (c.righe > 0)
            EXPECT_GE(area->height(), c.righe * riga(lista));
        // Every column without scrolling, unless the screen has no room.
        const QRect schermo = finestra->screen()->availableGeometry();
        // The window must widen to at least 9/10 of the available width only when the columns do
        // not fit. On a 1920-pixel-wide screen that is 1728.
        if (colonne(lista) > area->width())
            EXPECT_GE(finestra->width(), schermo.width() * 9 / 10);
        EXPECT_LE(finestra->width(), schermo.width());
        EXPECT_LE(finestra->height(), schermo.height());

        const QSize prima = area->size();
        finestra->resize(finestra->size() + QSize(120, 90));
        QApplication::processEvents();
        // The list's viewport must grow by exactly the added 120 by 90, so all the extra room goes
        // to the list.
        EXPECT_EQ(area->size(), prima + QSize(120, 90));
        // Empties the global chart list, so the window-list entries do not carry over into later
        // cases or tests.
        Globale::ElencoGraficiAperti.RemoveAll();
    }
}

} // namespace
