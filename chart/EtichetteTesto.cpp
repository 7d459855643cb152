/*
 * Routes the events of the note labels and of the price pane through one event filter: the pane's
 * Delete key deletes the selected note, and a label's press, move, release and double click
 * select, drag, resize and open the note whose index the label carries as a property. Mouse
 * positions are turned from label pixels into twips before they reach the note. The zone found
 * while the pointer hovers with no button held sets the cursor, and that cursor shape then decides
 * between move and resize while the left button drags.
 */
#include "chart/EtichetteTesto.h"
#include "chart/FinestraPrincipale.h"
#include "chart/Grafico.h"
#include "chart/SuperficieQt.h"
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {
constexpr auto TwipsPerPixel = static_cast<float>(SuperficieQt::TwipsPerPixel);
// Property name under which collega stores a label's note index; objects without it are left to
// their own handling.
const char *const ProprietaIndice = "indiceTesto";

// Opposite handles share a pointer: zone 1 the move cross, 2 and 6 vertical, 4 and 8 horizontal, 3
// and 7 one diagonal, 5 and 9 the other; any other zone gets the arrow.
Qt::CursorShape puntatore(int32_t zona)
{
    switch (zona) {
    case 1: return Qt::SizeAllCursor;
    case 2: case 6: return Qt::SizeVerCursor;
    case 3: case 7: return Qt::SizeBDiagCursor;
    case 4: case 8: return Qt::SizeHorCursor;
    case 5: case 9: return Qt::SizeFDiagCursor;
    default: return Qt::ArrowCursor;
    }
}
} // namespace

// The price pane must already exist here, since its events are filtered from the start; ClickFocus
// lets a click give it the keyboard, so Delete reaches the filter.
EtichetteTesto::EtichetteTesto(Grafico &g) : QObject(&g), g_(g), pannello_(g.AreaGrafico(1))
{
    pannello_->setFocusPolicy(Qt::ClickFocus);
    pannello_->installEventFilter(this);
}

void EtichetteTesto::collega(QLabel *etichetta, int indice)
{
    etichetta->setProperty(ProprietaIndice, indice);
    etichetta->setMouseTracking(true);
    etichetta->installEventFilter(this);
}

bool EtichetteTesto::eventFilter(QObject *oggetto, QEvent *evento)
{
    // Pane events are checked first: only Delete is consumed, every other pane event goes on to
    // the pane.
    if (oggetto == pannello_) {
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Delete) {
            g_.CancellaTesto();
            return true;
        }
        return false;
    }
    auto *l = qobject_cast<QLabel *>(oggetto);
    if (!l || !l->property(ProprietaIndice).isValid())
        return false;
    const int indice = l->property(ProprietaIndice).toInt();
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
        MouseDown(l, indice, static_cast<QMouseEvent *>(evento));
        return true;
    case QEvent::MouseMove:
        MouseMove(l, indice, static_cast<QMouseEvent *>(evento));
        return true;
    case QEvent::MouseButtonRelease:
        MouseUp(indice, static_cast<QMouseEvent *>(evento));
        return true;
    case QEvent::MouseButtonDblClick:
        g_.ModificaTesto(static_cast<int16_t>(indice));
        return true;
    default:
        return false;
    }
}

void EtichetteTesto::MouseDown(QLabel *, int indice, QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        TestoCollection &testi = g_.testi();
        testi.setSelezionato(static_cast<int16_t>(indice));
        // Focus moves to the pane so that a Delete pressed next removes the note just selected.
        g_.AreaGrafico(1)->setFocus();
        g_.DisegnaTesti();
        // Converted to twips, the unit that MoveStart, Move and Dimension work in.
        const QPointF p = e->position() * TwipsPerPixel;
        testi.Item(QString::number(indice)).MoveStart(static_cast<float>(p.x()), static_cast<float>(p.y()));
        g_.AbilitaMenuCommento(true);
    } else if (e->button() == Qt::RightButton) {
        if (FinestraPrincipale *p = Principale())
            p->MostraMenuContestuale(FinestraPrincipale::MenuContestuale::mnuTesto, &g_);
    }
}

void EtichetteTesto::MouseMove(QLabel *l, int indice, QMouseEvent *e)
{
    TestoCollection &testi = g_.testi();
    const QPointF p = e->position() * TwipsPerPixel;
    const auto x = static_cast<float>(p.x()), y = static_cast<float>(p.y());
    // With no button held only the pointer changes; with no note selected it stays the arrow.
    if (e->buttons() == Qt::NoButton) {
        if (testi.Selezionato() < 0) {
            l->setCursor(Qt::ArrowCursor);
            return;
        }
        zonaTesto_ = testi.Item(QString::number(indice)).WhereIsCursor(x, y);
        l->setCursor(puntatore(zonaTesto_));
        return;
    }
    // Drags with any buttons other than the left one alone are ignored.
    if (e->buttons() != Qt::LeftButton)
        return;
    Testo &t = testi.Item(QString::number(indice));
    Superficie &area = g_.AreaGrafico(1)->superficie();
    // The cursor set while hovering picks the action, so the zone seen before the press holds
    // through the whole drag.
    switch (l->cursor().shape()) {
    case Qt::SizeAllCursor:
        t.Move(x, y, area);
        break;
    case Qt::SizeVerCursor:
    case Qt::SizeHorCursor:
    case Qt::SizeBDiagCursor:
    case Qt::SizeFDiagCursor:
        t.Dimension(x, y, zonaTesto_, area);
        break;
    default:
        break;
    }
}

void EtichetteTesto::MouseUp(int indice, QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // On release the note works out its new place from the pane and the security, then a full pass
    // redraws the chart.
    g_.testi().Item(QString::number(indice)).NewPos(g_.AreaGrafico(1)->superficie(), g_.titolo());
    g_.Ridisegna();
}
