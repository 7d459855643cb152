#pragma once
// Stand-ins for services that land from other work; replaced on rebase.
#include "core/DBDati.h"
#include "core/Internationalization.h"
#include "core/KeyedCollection.h"
#include <QLabel>
#include <QMdiSubWindow>
#include <QString>
#include <QWidget>

namespace Internationalization {
inline void TraduciForm(QWidget *) {}
} // namespace Internationalization
inline bool PrincipaleMaximize = false;
inline bool CompactDB = false;
inline void CaricaImpostazioni() {}
inline void SalvaImpostazioni() {}
inline KeyedCollection<QString> &ElencoGraficiAperti()
{
    static KeyedCollection<QString> elenco;
    return elenco;
}
inline void CaricaEtichetteTradotte() {}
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
