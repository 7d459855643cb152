#pragma once
// Every caption a window shows: its title, tooltips, label, button and frame
// texts, and the column headers of its lists and grids.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QTableWidget>
#include <QTreeWidget>

inline QStringList testiFinestra(QWidget *form)
{
    QStringList t{form->windowTitle()};
    for (QWidget *w : form->findChildren<QWidget *>()) {
        t << w->toolTip();
        if (auto *l = qobject_cast<QLabel *>(w))
            t << l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            t << b->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            t << g->title();
        if (auto *a = qobject_cast<QTreeWidget *>(w))
            for (int c = 0; c < a->columnCount(); ++c)
                t << a->headerItem()->text(c);
        if (auto *g = qobject_cast<QTableWidget *>(w))
            for (int c = 0; c < g->columnCount(); ++c)
                if (g->horizontalHeaderItem(c) != nullptr)
                    t << g->horizontalHeaderItem(c)->text();
    }
    return t;
}
