#pragma once
// The up-down arrows beside a period box: one day more or less, within 1 to
// 32767.
#include <QWidget>

class QBoxLayout;
class QLineEdit;

class FrecceGiorni : public QWidget {
    Q_OBJECT
public:
    FrecceGiorni(QLineEdit *campo, QWidget *padre);

    // A period box named `nome`, five digits wide, with arrows named
    // `nomeFrecce` beside it, and the row that holds the two.
    struct Campo {
        QLineEdit *campo;
        FrecceGiorni *frecce;
        QBoxLayout *riga;
    };
    static Campo Crea(QWidget *padre, const QString &nome, const QString &nomeFrecce);
    // As tall as the box, narrow.
    QSize sizeHint() const override;

private:
    void passo(int delta);
    QLineEdit *campo_;
};
