#pragma once
// Windows that list data: columns as wide as their header and their contents
// in the current language and font, and an opening size that shows every
// column and a useful number of rows, within the screen.
#include <QSize>
#include <initializer_list>
#include <vector>

class QAbstractItemView;
class QWidget;

namespace FinestraElenco {

// Each visible column as wide as its header and its rows, and never narrower
// than the given width (typical contents of a list still empty).
void AdattaColonne(QAbstractItemView *v, const std::vector<int> &minimi = {});

// The size a list needs to show all its visible columns and the given number
// of rows without scroll bars of its own (the vertical one is kept).
QSize Necessaria(const QAbstractItemView *v, int righe);

struct Spazio {
    QWidget *contenuto;
    QSize necessario;
};
// Sizes the window, laid out by its layout, so that each of its lists (or
// pictures, or texts) gets the space it needs; no larger than the screen
// leaves room for. The user can then make it smaller or larger.
void Apri(QWidget *finestra, std::initializer_list<Spazio> spazi);

} // namespace FinestraElenco
