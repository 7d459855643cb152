#pragma once
// Icons beside menu entries and context menus. An entry whose caption ends
// with "|#" and an image key shows that image; the suffix itself is never
// shown. The key stays readable as the action's "chiaveImmagine" property.
#include <QString>

class ListaImmagini;
class QAction;
class QMenu;
class QWidget;

class GestoreMenu {
public:
    // Gives every entry of the window's menus with a key suffix its image.
    void AttachMenus(QWidget *finestra, const ListaImmagini &immagini);
    void DetachMenus(QWidget *finestra);
    // After captions or visibility changed: new suffixes get their images.
    void RefreshMenus(QWidget *finestra);
    // Lists the window's entries and the images they carry.
    void ShowDesigner(QWidget *finestra);
    // Opens the menu at the mouse; the chosen entry runs its own command.
    void ShowPopupMenu(QWidget *proprietario, QMenu *menu, QWidget *richiedente);

    static QString ChiaveImmagine(const QAction *voce);
    // An entry whose caption is data (a security's name) is never read for a
    // key suffix: a name holding "|#" shows as it is.
    static void SegnaTestoDati(QAction *voce);

private:
    const ListaImmagini *immagini_ = nullptr;
};
