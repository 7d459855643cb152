#pragma once
// Securities opened from the docked tree, the way a double-click on their
// leaf under "Tutti" opens them.
#include "shell/frmPrincipale.h"
#include "shell/frmWorkSpace.h"
#include <QStringList>
#include <QTreeWidget>

// Activates the leaf of each name under "Tutti"; returns the names without a leaf.
inline QStringList ApriDallAlbero(frmPrincipale &principale, const QStringList &nomi)
{
    QStringList senzaFoglia;
    frmWorkSpace *albero = principale.WorkSpace();
    QTreeWidgetItem *tutti = albero ? albero->Nodo(QStringLiteral("ALL")) : nullptr;
    for (const QString &nome : nomi) {
        QTreeWidgetItem *foglia = nullptr;
        for (int i = 0; tutti && i < tutti->childCount() && !foglia; ++i)
            if (tutti->child(i)->text(0) == nome)
                foglia = tutti->child(i);
        if (!foglia) {
            senzaFoglia << nome;
            continue;
        }
        tutti->setExpanded(true);
        albero->StockTree->setCurrentItem(foglia);
        emit albero->StockTree->itemDoubleClicked(foglia, 0);
    }
    return senzaFoglia;
}
