/*
 * Lets a script open securities as a user would, by selecting and double-clicking their leaves in
 * the docked tree, then tiling the windows and opening the window menu.
 */
#include "shell/TitoliCattura.h"
#include "shell/frmPrincipale.h"
#include "shell/frmWorkSpace.h"
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

namespace TitoliCattura {

QStringList ApriDallAlbero(frmPrincipale &principale, const QStringList &nomi)
{
    QStringList senzaFoglia;
    frmWorkSpace *albero = principale.WorkSpace();
    QTreeWidgetItem *tutti = albero ? albero->Nodo(QStringLiteral("ALL")) : nullptr;
    for (const QString &nome : nomi) {
        QTreeWidgetItem *foglia = nullptr;
        // Each name takes the first direct child of the node whose text matches. With no tree or
        // no node, every name is returned.
        for (int i = 0; tutti && i < tutti->childCount() && !foglia; ++i)
            if (tutti->child(i)->text(0) == nome)
                foglia = tutti->child(i);
        if (!foglia) {
            senzaFoglia << nome;
            continue;
        }
        tutti->setExpanded(true);
        albero->StockTree->setCurrentItem(foglia);
        // Emitting the tree's own signal runs the same handler that a real double-click runs.
        emit albero->StockTree->itemDoubleClicked(foglia, 0);
    }
    return senzaFoglia;
}

void Prepara(frmPrincipale &principale)
{
    // Empty parts are dropped, so "A;;B;" yields A and B.
    const QStringList nomi = qEnvironmentVariable("VELARIX_CATTURA_TITOLI").split(u';', Qt::SkipEmptyParts);
    if (nomi.isEmpty())
        return;
    // With the main window as context, the timer does not fire after that window is gone. The
    // names are captured by copy.
    QTimer::singleShot(300, &principale, [&principale, nomi] {
        for (const QString &nome : ApriDallAlbero(principale, nomi))
            std::fprintf(stderr, "velarix: no leaf for \"%s\" in the securities tree\n", qPrintable(nome));
        principale.mnuWindowsTileV->trigger(); // both charts in sight
        principale.menuBar()->setActiveAction(principale.mnuWindows->menuAction());
    });
}

} // namespace TitoliCattura
