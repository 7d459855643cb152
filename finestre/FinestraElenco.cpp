#include "finestre/FinestraElenco.h"
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTreeView>
#include <algorithm>

namespace {
// Before its window is shown every child counts as hidden: only one hidden
// on purpose is left out.
bool visibile(const QWidget *w) { return w && !(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)); }

QHeaderView *intestazione(const QAbstractItemView *v)
{
    if (auto *t = qobject_cast<const QTableView *>(v))
        return t->horizontalHeader();
    if (auto *t = qobject_cast<const QTreeView *>(v))
        return t->header();
    return nullptr;
}

int righeModello(const QAbstractItemView *v) { return v->model() ? v->model()->rowCount(v->rootIndex()) : 0; }
} // namespace

void FinestraElenco::AdattaColonne(QAbstractItemView *v, const std::vector<int> &minimi)
{
    QHeaderView *h = intestazione(v);
    if (!h || !v->model())
        return;
    v->ensurePolished();
    h->ensurePolished();
    for (int c = 0; c < v->model()->columnCount(v->rootIndex()); ++c) {
        if (h->isSectionHidden(c))
            continue;
        int larghezza = std::max(v->sizeHintForColumn(c), visibile(h) ? h->sectionSizeHint(c) : 0);
        if (static_cast<size_t>(c) < minimi.size())
            larghezza = std::max(larghezza, minimi[static_cast<size_t>(c)]);
        h->resizeSection(c, larghezza);
    }
}

QSize FinestraElenco::Necessaria(const QAbstractItemView *v, int righe)
{
    const QHeaderView *h = intestazione(v);
    const int cornice = 2 * v->frameWidth();
    int larghezza = cornice + v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v);
    int altezza = cornice;
    if (h) {
        larghezza += h->length();
        if (visibile(h))
            altezza += h->sizeHint().height();
    } else {
        larghezza += v->sizeHintForColumn(0);
    }
    int riga = 0;
    if (auto *t = qobject_cast<const QTableView *>(v)) {
        riga = t->verticalHeader()->defaultSectionSize();
        if (visibile(t->verticalHeader()))
            larghezza += t->verticalHeader()->sizeHint().width();
    } else if (righeModello(v) > 0) {
        riga = v->sizeHintForRow(0);
    }
    if (riga <= 0)
        riga = v->fontMetrics().height() + 4;
    return QSize(larghezza, altezza + righe * riga);
}

void FinestraElenco::Apri(QWidget *finestra, std::initializer_list<Spazio> spazi)
{
    finestra->ensurePolished();
    // For a moment each content asks the layout for what it needs.
    std::vector<QSize> minimi;
    for (const Spazio &s : spazi) {
        minimi.push_back(s.contenuto->minimumSize());
        s.contenuto->setMinimumSize(s.necessario.expandedTo(minimi.back()));
    }
    if (finestra->layout())
        finestra->layout()->activate();
    const QSize voluta = finestra->sizeHint();
    auto m = minimi.begin();
    for (const Spazio &s : spazi)
        s.contenuto->setMinimumSize(*m++);
    if (finestra->layout())
        finestra->layout()->activate();
    // Room for the title bar and the borders the window manager adds.
    const int titolo = 2 * finestra->fontMetrics().height();
    const QSize spazio = finestra->screen()->availableGeometry().size() - QSize(titolo / 2, titolo + titolo / 2);
    finestra->resize(voluta.boundedTo(spazio).expandedTo(finestra->minimumSizeHint()));
    // A hidden window lays its contents out again only when shown: done now,
    // so that what it holds has its size before then.
    if (QLayout *l = finestra->layout()) {
        l->invalidate();
        l->activate();
    }
}
