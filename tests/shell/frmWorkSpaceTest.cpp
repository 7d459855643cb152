#include "AmbienteShell.h"
#include "core/DBDatiScrittura.h"
#include "shell/frmPrincipale.h"
#include "shell/frmWorkSpace.h"
#include "shell/GraficoAttivo.h"
#include <QMdiArea>
#include <QTreeWidget>

namespace {
QStringList foglie(const frmWorkSpace &t, const QString &nome, int immagine)
{
    QStringList chiavi;
    for (QTreeWidgetItemIterator it(t.StockTree); *it; ++it)
        if ((*it)->text(0) == nome && frmWorkSpace::ImmagineNodo(*it) == immagine)
            chiavi << frmWorkSpace::Chiave(*it);
    chiavi.sort();
    return chiavi;
}
} // namespace

TEST_F(AmbienteShell, StockTreeListsSecuritiesUnderAllTheirGroupsAndMarksOpenCharts)
{
    AggiungiMercato("AZIONI");
    AggiungiMercato("Estero");
    AggiungiTitoloConDati(1, "Alfa");
    AggiungiTitoloConDati(2, "Beta..");
    AggiungiTitolo(3, "Gamma", QString());
    DBDati::ImpostaMercatiTitolo("AZIONI", "Estero", QString(), QString(), 1);
    DBDati::ImpostaMercatiTitolo("AZIONI", QString(), QString(), QString(), 2);
    DBDati::AggiungiGruppoUtente("Preferiti");
    DBDati::AggiungiGruppoUtente("Zeta");
    DBDati::AggiungiTitoloGruppoUtente("Zeta", 1);

    frmPrincipale &w = ApriPrincipale();
    w.show();
    frmWorkSpace *t = w.WorkSpace();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->StockTree->topLevelItemCount(), 3);
    EXPECT_EQ(frmWorkSpace::Chiave(t->StockTree->topLevelItem(1)), "MERCATI");
    EXPECT_EQ(t->Nodo(frmWorkSpace::ChiaveMercato("Estero"))->text(0), "Estero");
    EXPECT_EQ(t->Nodo("ALL")->childCount(), 3);
    // The second user group counts as 2 even though the first has no members.
    const QStringList alfa = {"LEAF_ALL_1", "LEAF_GRP_2_1", "LEAF_MER2_1", "LEAF_MER_1"};
    EXPECT_EQ(foglie(*t, "Alfa", frmWorkSpace::TitoloChiuso), alfa);

    // Opening marks every leaf of the security, closing unmarks them.
    w.AggiungiGrafico("Alfa");
    EXPECT_EQ(foglie(*t, "Alfa", frmWorkSpace::TitoloAperto), alfa);
    // A name stored with two trailing dots is marked by the name without them.
    t->StockTreeOpenStock("Beta");
    EXPECT_EQ(foglie(*t, "Beta..", frmWorkSpace::TitoloAperto), QStringList({"LEAF_ALL_2", "LEAF_MER_2"}));
    t->StockTreeCloseStock("Beta");
    EXPECT_EQ(foglie(*t, "Beta..", frmWorkSpace::TitoloAperto), QStringList());

    // The leaf of an open chart brings it up and opens no second window.
    t->StockTree->itemDoubleClicked(t->Nodo("LEAF_GRP_2_1"), 0);
    EXPECT_EQ(w.GraficoCorrente()->nometitolo(), "Alfa");
    EXPECT_EQ(w.AreaGrafici()->subWindowList().size(), 1);
    // Folders only open and close.
    t->StockTree->itemDoubleClicked(t->Nodo("MERCATI"), 0);
    EXPECT_EQ(w.AreaGrafici()->subWindowList().size(), 1);

    t->MyRefresh();
    EXPECT_EQ(foglie(*t, "Alfa", frmWorkSpace::TitoloAperto), alfa);
    w.AreaGrafici()->activeSubWindow()->close();
    EXPECT_EQ(foglie(*t, "Alfa", frmWorkSpace::TitoloChiuso), alfa);
}

TEST_F(AmbienteShell, GroupsNamedLikeFixedNodesOrLeavesKeepTheirOwnSecurities)
{
    // Market groups named like the roots or like a leaf, and user groups alike.
    const QStringList nomi = {"All", "mercati", "GRUPPI", "LEAF_ALL_1"};
    for (const QString &n : nomi) {
        AggiungiMercato(n);
        DBDati::AggiungiGruppoUtente(n);
    }
    AggiungiTitoloConDati(1, "Alfa");
    AggiungiTitoloConDati(2, "Beta");
    DBDati::ImpostaMercatiTitolo("All", "mercati", "GRUPPI", "LEAF_ALL_1", 2);
    DBDati::AggiungiTitoloGruppoUtente("All", 2);

    frmPrincipale &w = ApriPrincipale();
    w.show();
    frmWorkSpace *t = w.WorkSpace();
    ASSERT_NE(t, nullptr);
    // Every security once under the root of all, the groups under their roots.
    EXPECT_EQ(t->Nodo("ALL")->childCount(), 2);
    EXPECT_EQ(t->Nodo("MERCATI")->childCount(), nomi.size());
    EXPECT_EQ(t->Nodo("GRUPPI")->childCount(), nomi.size());
    for (const QString &n : nomi) {
        QTreeWidgetItem *mercato = t->Nodo(frmWorkSpace::ChiaveMercato(n));
        ASSERT_NE(mercato, nullptr) << n.toStdString();
        EXPECT_EQ(mercato->parent(), t->Nodo("MERCATI"));
        ASSERT_EQ(mercato->childCount(), 1) << n.toStdString();
        EXPECT_EQ(mercato->child(0)->text(0), "Beta");
        EXPECT_EQ(t->Nodo(frmWorkSpace::ChiaveGruppoUtente(n))->parent(), t->Nodo("GRUPPI"));
    }
    // A group node is a folder: a double click opens no chart.
    t->StockTree->itemDoubleClicked(t->Nodo(frmWorkSpace::ChiaveMercato("LEAF_ALL_1")), 0);
    t->StockTree->itemDoubleClicked(t->Nodo(frmWorkSpace::ChiaveGruppoUtente("LEAF_ALL_1")), 0);
    EXPECT_TRUE(w.AreaGrafici()->subWindowList().isEmpty());
}

TEST_F(AmbienteShell, StockListEntryDocksAndUndocksTheTree)
{
    frmPrincipale &w = ApriPrincipale();
    ASSERT_NE(w.WorkSpace(), nullptr);
    w.mnuStockList->trigger(); // clears the mark: the tree goes
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w.mnuStockList->isChecked());
    EXPECT_EQ(w.WorkSpace(), nullptr);
    w.mnuStockList->trigger();
    EXPECT_TRUE(w.mnuStockList->isChecked());
    EXPECT_NE(w.WorkSpace(), nullptr);
}
