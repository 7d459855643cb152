#pragma once
// The 31 images of 16 x 16 pixels shared by the toolbar and the menus,
// addressed by 1-based position or by key. They are drawn here, so the
// program carries no image files.
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

class ListaImmagini {
public:
    ListaImmagini();
    int Count() const { return static_cast<int>(immagini_.size()); }
    QPixmap Immagine(int posizione) const;        // 1-based; null when out of range
    QPixmap Immagine(const QString &chiave) const; // null when the key is unknown
    QIcon Icona(const QString &chiave) const { return QIcon(Immagine(chiave)); }
private:
    std::vector<QPixmap> immagini_;
    QStringList chiavi_;
};
