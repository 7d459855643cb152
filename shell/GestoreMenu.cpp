/*
 * Strips the "|#key" suffix from action captions, keeping the key as a property and setting the
 * matching icon from the image list kept by AttachMenus. DetachMenus clears those icons and
 * forgets the list, after which RefreshMenus does nothing.
 */
#include "shell/GestoreMenu.h"
#include "shell/ListaImmagini.h"
#include <QAction>
#include <QCursor>
#include <QDialog>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const char *const proprieta = "chiaveImmagine";
const char *const testoDati = "testoDati";
const QString suffisso = QStringLiteral("|#");

void applica(QWidget *finestra, const ListaImmagini &immagini)
{
    for (QAction *a : finestra->findChildren<QAction *>()) {
        if (a->property(testoDati).toBool())
            continue;
        const QString testo = a->text();
        // The last "|#" wins: for "Salva|#a|#iSalva" the caption becomes "Salva|#a" and the key
        // "iSalva".
        const qsizetype i = testo.lastIndexOf(suffisso);
        if (i < 0)
            continue;
        const QString chiave = testo.mid(i + suffisso.size());
        // Once the suffix is cut, the caption no longer carries it, so a later RefreshMenus leaves
        // this entry alone until its caption is set again with a suffix.
        a->setText(testo.left(i));
        a->setProperty(proprieta, chiave);
        a->setIcon(immagini.Icona(chiave));
    }
}
} // namespace

void GestoreMenu::SegnaTestoDati(QAction *voce) { voce->setProperty(testoDati, true); }

void GestoreMenu::AttachMenus(QWidget *finestra, const ListaImmagini &immagini)
{
    immagini_ = &immagini;
    applica(finestra, immagini);
}

void GestoreMenu::DetachMenus(QWidget *finestra)
{
    for (QAction *a : finestra->findChildren<QAction *>())
        if (!ChiaveImmagine(a).isEmpty())
            a->setIcon(QIcon());
    immagini_ = nullptr;
}

void GestoreMenu::RefreshMenus(QWidget *finestra)
{
    if (immagini_)
        applica(finestra, *immagini_);
}

void GestoreMenu::ShowDesigner(QWidget *finestra)
{
    QDialog d(finestra);
    d.setWindowTitle(QStringLiteral("MenuDesigner"));
    auto *lista = new QTreeWidget(&d);
    lista->setHeaderLabels({QStringLiteral("Menu"), QStringLiteral("Image")});
    for (QAction *a : finestra->findChildren<QAction *>()) {
        // Separators and unnamed actions are left out of the list.
        if (a->isSeparator() || a->objectName().isEmpty())
            continue;
        auto *riga = new QTreeWidgetItem(lista, {a->objectName(), ChiaveImmagine(a)});
        riga->setIcon(1, a->icon());
    }
    auto *l = new QVBoxLayout(&d);
    l->addWidget(lista);
    d.resize(420, 480);
    d.exec();
}

void GestoreMenu::ShowPopupMenu(QWidget *, QMenu *menu, QWidget *)
{
    menu->exec(QCursor::pos());
}

QString GestoreMenu::ChiaveImmagine(const QAction *voce)
{
    return voce->property(proprieta).toString();
}
