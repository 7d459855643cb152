#pragma once
// The data window: a small floating tool window, owned by the main window,
// that lists the cursor day's date and prices and each indicator's value on
// that day, drawn as text rows between two frames. The chart writes it on
// every cursor move while the main window's data-window item is checked.
#include "chart/RigheFinestraDati.h"
#include <QColor>
#include <QWidget>
#include <optional>

class frmDati : public QWidget {
    Q_OBJECT
public:
    // Narrowest inner width, in twips.
    static constexpr int LarghezzaInterna = 2805;

    explicit frmDati(QWidget *proprietario = nullptr);

    // Clears the window; with rows, shows them and fits the window to them.
    void Aggiorna(const std::optional<RigheFinestraDati> &righe);
    const std::optional<RigheFinestraDati> &righe() const { return righe_; }

    // Height of one row in twips (the text height of "XXX").
    int AltezzaRiga() const;
    // Where the values start, in twips from the left edge.
    int ColonnaValori() const { return colonnaValori_; }

    // Moves the window beside a chart window (its frame in screen pixels).
    void Affianca(const QRect &finestra);
    // Where a window of that size goes beside finestra: to its right, else to
    // its left, else over its right edge; top-aligned, always inside schermo.
    static QRect Accanto(const QRect &finestra, QSize dimensione, const QRect &schermo);
    // The backdrop that makes text of that colour legible on the window's
    // background; none when it already is.
    static std::optional<QColor> SfondoRiga(const QColor &testo, const QColor &finestra);

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    // Keeps the window inside the screen it is on.
    void restaNelloSchermo();

    std::optional<RigheFinestraDati> righe_;
    // The chart window it was last placed beside and where it went; a window
    // still there is placed again when it changes size.
    QRect accanto_;
    QPoint posizionata_;
    int colonnaValori_ = LarghezzaInterna / 10 * 6;
};
