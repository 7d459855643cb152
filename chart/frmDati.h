#pragma once
// The data window: a small floating tool window, owned by the main window,
// that lists the cursor day's date and prices and each indicator's value on
// that day, drawn as text rows between two frames. The chart writes it on
// every cursor move while the main window's data-window item is checked.
#include "chart/RigheFinestraDati.h"
#include <QWidget>
#include <optional>

class frmDati : public QWidget {
    Q_OBJECT
public:
    // Inner width as designed, in twips.
    static constexpr int LarghezzaInterna = 2805;

    explicit frmDati(QWidget *proprietario = nullptr);

    // Clears the window; with rows, shows them and fits the height to them.
    void Aggiorna(const std::optional<RigheFinestraDati> &righe);
    const std::optional<RigheFinestraDati> &righe() const { return righe_; }

    // Height of one row in twips (the text height of "XXX").
    int AltezzaRiga() const;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    std::optional<RigheFinestraDati> righe_;
};
