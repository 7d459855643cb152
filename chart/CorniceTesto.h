#pragma once
#include <QWidget>

// The outline of a note being moved or resized: a thin rectangle over the
// price pane that lets the mouse through. Moving it away leaves the pane's
// drawing as it was.
class CorniceTesto : public QWidget {
    Q_OBJECT
public:
    explicit CorniceTesto(QWidget *pannello);

protected:
    void paintEvent(QPaintEvent *) override;
};
