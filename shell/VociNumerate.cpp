/*
 * Fills the six fixed menu entries from a list of names and hides the entries that are not needed,
 * along with the separator when the list is empty.
 */
#include "shell/VociNumerate.h"
#include "shell/GestoreMenu.h"
#include <QAction>

void MostraVociNumerate(QAction *separatore, const std::array<QAction *, 6> &voci,
                        const KeyedCollection<QString> &nomi)
{
    const int n = nomi.Count();
    separatore->setVisible(n > 0);
    // With two names, entries 1 and 2 show "&1 …" and "&2 …", and entries 3 to 6 are hidden.
    for (int i = 1; i <= static_cast<int>(voci.size()); ++i) {
        QAction *voce = voci[static_cast<size_t>(i - 1)];
        GestoreMenu::SegnaTestoDati(voce);
        // A name's ampersands are doubled so that they show.
        if (i <= n)
            voce->setText(QStringLiteral("&%1 %2").arg(i).arg(QString(nomi.Item(i)).replace(u'&', QLatin1String("&&"))));
        voce->setVisible(i <= n);
    }
}
