#pragma once
#include "chart/SuperficieQt.h"
#include <QWidget>
#include <functional>

// A control of the chart window that shows a drawing surface: a pane, a value
// strip or the date strip. It keeps its last drawing as an image; elements
// that come and go between drawings (crosshair, cursor line, rubber bands)
// are painted over the image by the overlay, so removing them is a repaint.
class AreaDisegno : public QWidget {
    Q_OBJECT
public:
    explicit AreaDisegno(QWidget *parent = nullptr);

    SuperficieQt &superficie() { return superficie_; }
    // Moves and sizes the control in pixels of its parent; a new size starts a
    // blank drawing of that size, or with conserva the last drawing stretched
    // to it until the next one.
    void posiziona(const QRect &pixel, bool conserva = false);

    // Paints over the drawing at every repaint; unset means nothing.
    std::function<void(QPainter &)> sovrapposizione;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    SuperficieQt superficie_;
};
