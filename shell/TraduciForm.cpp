/*
 * Translates a form in place. The form's caption and each named action are looked up by object
 * name. Each child widget first gets the texts that are keyed by their current wording (tab
 * captions and tooltips, toolbar tooltips, tree and table column headers). Widgets with a real
 * object name then get their captions, combo items and tooltips keyed by that name. A text is
 * replaced only when Traduzione returns an entry.
 */
#include "shell/TraduciForm.h"
#include "core/Internationalization.h"
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace Internationalization {
namespace {
// An empty name has no key, and Qt's own internal children are named with a "qt_" prefix, so both
// are skipped.
bool conNome(const QObject *o)
{
    const QString n = o->objectName();
    return !n.isEmpty() && !n.startsWith(QLatin1String("qt_"));
}

template <typename Imposta>
void applica(const QString &form, const QString &chiave, const char *proprieta, Imposta imposta)
{
    // A blank key, for example an empty tooltip, is never looked up.
    if (chiave.trimmed().isEmpty())
        return;
    if (const auto t = Traduzione(form, chiave, QLatin1String(proprieta)))
        imposta(*t);
}

void traduciWidget(const QString &form, QWidget *w)
{
    const QString nome = w->objectName();
    // These texts are keyed by their wording, so unnamed widgets get them too, before the name
    // check below.
    if (auto *tab = qobject_cast<QTabWidget *>(w)) {
        for (int i = 0; i < tab->count(); ++i) {
            applica(form, tab->tabText(i), "Caption", [&](const QString &t) { tab->setTabText(i, t); });
            applica(form, tab->tabToolTip(i), "ToolTipText", [&](const QString &t) { tab->setTabToolTip(i, t); });
        }
    } else if (auto *barra = qobject_cast<QToolBar *>(w)) {
        for (QAction *a : barra->actions())
            applica(form, a->toolTip(), "ToolTipText", [&](const QString &t) { a->setToolTip(t); });
    } else if (auto *albero = qobject_cast<QTreeWidget *>(w)) {
        QTreeWidgetItem *intestazione = albero->headerItem();
        for (int c = 0; c < albero->columnCount(); ++c)
            applica(form, intestazione->text(c), "Text", [&](const QString &t) { intestazione->setText(c, t); });
    } else if (auto *tabella = qobject_cast<QTableWidget *>(w)) {
        for (int c = 0; c < tabella->columnCount(); ++c)
            if (QTableWidgetItem *h = tabella->horizontalHeaderItem(c))
                applica(form, h->text(), "Text", [&](const QString &t) { h->setText(t); });
    }
    if (!conNome(w))
        return;
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        for (int i = 0; i < combo->count(); ++i)
            applica(form, nome + u'_' + QString::number(i), "Combo",
                    [&](const QString &t) { combo->setItemText(i, t); });
    } else if (auto *etichetta = qobject_cast<QLabel *>(w)) {
        applica(form, nome, "Caption", [&](const QString &t) { etichetta->setText(t); });
    } else if (auto *pulsante = qobject_cast<QAbstractButton *>(w)) {
        // Buttons and group boxes with blank text, such as icon-only buttons, are not given a
        // caption.
        if (!pulsante->text().trimmed().isEmpty())
            applica(form, nome, "Caption", [&](const QString &t) { pulsante->setText(t); });
    } else if (auto *gruppo = qobject_cast<QGroupBox *>(w)) {
        if (!gruppo->title().trimmed().isEmpty())
            applica(form, nome, "Caption", [&](const QString &t) { gruppo->setTitle(t); });
    } else if (auto *menu = qobject_cast<QMenu *>(w)) {
        applica(form, nome, "Caption", [&](const QString &t) { menu->setTitle(t); });
    }
    // Only a widget that already has a tooltip gets a translated one.
    if (!w->toolTip().trimmed().isEmpty())
        applica(form, nome, "ToolTipText", [&](const QString &t) { w->setToolTip(t); });
}
} // namespace

void TraduciForm(QWidget *Frm)
{
    const QString form = Frm->objectName();
    // The form's own name is both the form key and the key of its window caption.
    applica(form, form, "Caption", [&](const QString &t) { Frm->setWindowTitle(t); });
    // findChildren walks every descendant, not only direct children.
    for (QWidget *w : Frm->findChildren<QWidget *>())
        traduciWidget(form, w);
    // Menu items and commands: keyed by their name like the controls.
    for (QAction *a : Frm->findChildren<QAction *>()) {
        if (!conNome(a))
            continue;
        applica(form, a->objectName(), "Caption", [&](const QString &t) { a->setText(t); });
        applica(form, a->objectName(), "ToolTipText", [&](const QString &t) { a->setToolTip(t); });
    }
}

} // namespace Internationalization
