#pragma once
// Stand-ins for services that land from other work; replaced on rebase.
#include <QLabel>
#include <QMdiSubWindow>
#include <QString>
#include <QWidget>

inline void ControllaDatiDaImportare() {}
// Chart windows until the chart window lands: a label with the name.
inline QWidget *CreaGraficoProvvisorio(const QString &nome)
{
    auto *l = new QLabel(nome);
    l->setTextFormat(Qt::PlainText);
    l->setProperty("nometitolo", nome);
    l->setWindowTitle(nome);
    return l;
}
inline QString NomeGrafico(const QMdiSubWindow *w) { return w->widget() ? w->widget()->property("nometitolo").toString() : QString(); }
inline void RidisegnaGrafico(QMdiSubWindow *) {}
