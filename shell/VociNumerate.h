#pragma once
// Numbered menu entries that show a list of names ("&1 name", ...): the
// recent securities of the File menu and the open charts of the window menu.
#include "core/KeyedCollection.h"
#include <QString>
#include <array>

class QAction;

// Shows the first six names in voci, hides the rest, and shows the separator
// above them only when there is a name.
void MostraVociNumerate(QAction *separatore, const std::array<QAction *, 6> &voci,
                        const KeyedCollection<QString> &nomi);
