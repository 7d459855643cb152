#pragma once
// For the screenshot scripts: securities opened from the docked tree, the way
// a double-click on their leaf under "Tutti" opens them.
#include <QStringList>

class frmPrincipale;

namespace TitoliCattura {
// Activates the leaf of each name under "Tutti"; returns the names without a leaf.
QStringList ApriDallAlbero(frmPrincipale &principale, const QStringList &nomi);

// VELARIX_CATTURA_TITOLI holds names separated by ";": shortly after the
// start they are opened from the tree, set side by side, and the window
// menu is shown open.
void Prepara(frmPrincipale &principale);
} // namespace TitoliCattura
