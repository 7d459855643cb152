#pragma once
// The up-down arrows beside a period box: one day more or less, within 1 to
// 32767.
#include <QWidget>

class QLineEdit;

class FrecceGiorni : public QWidget {
    Q_OBJECT
public:
    FrecceGiorni(QLineEdit *campo, QWidget *padre);
    // As tall as the box, narrow.
    QSize sizeHint() const override;

private:
    void passo(int delta);
    QLineEdit *campo_;
};
