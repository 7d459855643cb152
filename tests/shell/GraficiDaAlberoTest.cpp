#include "AmbienteShell.h"
#include "core/DBDatiScrittura.h"
#include "shell/GraficoAttivo.h"
#include "AlberoTitoli.h"
#include "shell/frmPrincipale.h"
#include "shell/frmWorkSpace.h"
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTreeWidget>

// Two securities opened from the tree: two chart windows, every leaf of
// both marked open and both names in the window menu and in the recent list,
// an ampersand of a name shown as such.
TEST_F(AmbienteShell, TwoSecuritiesOpenedFromTheTreeShowEverywhere)
{
    AggiungiMercato("AZIONI");
    AggiungiTitoloConDati(1, "Alfa");
    AggiungiTitoloConDati(2, "S&P 500");
    DBDati::ImpostaMercatiTitolo("AZIONI", QString(), QString(), QString(), 2);
    frmPrincipale &w = ApriPrincipale();
    w.show();

    EXPECT_EQ(ApriDallAlbero(w, {"Alfa", "S&P 500", "Gamma"}), QStringList{"Gamma"});

    QStringList finestre;
    for (QMdiSubWindow *s : w.AreaGrafici()->subWindowList())
        if (Grafico *g = GraficoDi(s))
            finestre << g->nometitolo();
    EXPECT_EQ(finestre, QStringList({"Alfa", "S&P 500"}));
    EXPECT_EQ(w.GraficoCorrente()->nometitolo(), "S&P 500");

    QStringList aperte;
    for (QTreeWidgetItemIterator it(w.WorkSpace()->StockTree); *it; ++it)
        if (frmWorkSpace::Chiave(*it).startsWith("LEAF"))
            aperte << QStringLiteral("%1 %2").arg(frmWorkSpace::Chiave(*it)).arg(frmWorkSpace::ImmagineNodo(*it) ==
                                                                                   frmWorkSpace::TitoloAperto);
    aperte.sort();
    EXPECT_EQ(aperte, QStringList({"LEAF_ALL_1 1", "LEAF_ALL_2 1", "LEAF_MER_2 1"}));

    QStringList voci;
    for (QAction *a : w.mnuWindows->actions())
        if (a->isVisible() && a->objectName().startsWith("mnuFinestre_"))
            voci << a->text() + (a->isChecked() ? " *" : "");
    EXPECT_EQ(voci, QStringList({"&1 Alfa", "&2 S&&P 500 *"}));
    EXPECT_EQ(w.mnuMRU[0]->text(), "&1 S&&P 500");

    // The leaf of an open chart brings it forward without a second window.
    EXPECT_EQ(ApriDallAlbero(w, {"Alfa"}), QStringList());
    EXPECT_EQ(w.AreaGrafici()->subWindowList().size(), 2);
    EXPECT_EQ(w.GraficoCorrente()->nometitolo(), "Alfa");

    // The recent entry reopens the security by its own name.
    w.mnuFinestre[1]->trigger();
    w.AreaGrafici()->activeSubWindow()->close();
    w.mnuMRU[0]->trigger();
    EXPECT_EQ(w.GraficoCorrente()->nometitolo(), "S&P 500");
}
