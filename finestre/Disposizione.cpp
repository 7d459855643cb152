/*
 * Builds dialog layouts from Qt box layouts and sizes controls from the current style and font
 * instead of fixed pixels. casella turns a text width into the size the style gives a line edit,
 * and SoloFrecce, LarghezzaCifre and Campione fix widths or sizes from it. Riga, Colonna and
 * OkAnnulla make rows and button columns. AdattaAlContenuto wraps the finished content in a
 * fixed-size layout with a spacer that a SpazioTitolo keeps as wide as LarghezzaTitolo reports.
 * The window's layout must exist before the SpazioTitolo is made, since each update invalidates
 * that layout.
 */
#include "finestre/Disposizione.h"
#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionSpinBox>

namespace Disposizione {
namespace {
// The size a box asks for to show a text this many pixels wide.
QSize casella(const QWidget *w, int larghezzaTesto)
{
    QStyleOptionFrame o;
    o.initFrom(w);
    o.lineWidth = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, w);
    // QLineEdit's own text margins: 2 pixels each side.
    const QSize testo(larghezzaTesto + 4, w->fontMetrics().height());
    // The style adds its frame and padding around the text size; callers fix a width or a height
    // from the result.
    return w->style()->sizeFromContents(QStyle::CT_LineEdit, &o, testo, w);
}

// Shared by Riga and Colonna: zero margins, so a nested layout adds no inset of its own, and
// widgets are added in list order.
QBoxLayout *fila(QBoxLayout *l, std::initializer_list<QWidget *> controlli)
{
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : controlli)
        l->addWidget(w);
    return l;
}
// Keeps a spacer as wide as the window's title: the window manager cuts a
// title wider than its window.
class SpazioTitolo : public QObject {
public:
    // Parented to the window, so it lives as long as the window does; the spacer is sized here
    // once for the title already set.
    SpazioTitolo(QWidget *finestra, QSpacerItem *spazio) : QObject(finestra), spazio_(spazio)
    {
        finestra->installEventFilter(this);
        aggiorna(finestra);
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::WindowTitleChange)
            aggiorna(static_cast<QWidget *>(o));
        return false;
    }

private:
    void aggiorna(QWidget *finestra)
    {
        spazio_->changeSize(LarghezzaTitolo(finestra), 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        // changeSize alone does not make the layout recompute; invalidating it lets the fixed-size
        // window take the new width.
        finestra->layout()->invalidate();
    }
    QSpacerItem *spazio_;
};
} // namespace

void AdattaAlContenuto(QWidget *finestra, QLayout *contenuto)
{
    auto *l = new QVBoxLayout(finestra);
    l->addLayout(contenuto);
    auto *spazio = new QSpacerItem(0, 0);
    l->addSpacerItem(spazio);
    // The window always takes the layout's size hint and the user cannot resize it.
    l->setSizeConstraint(QLayout::SetFixedSize);
    new SpazioTitolo(finestra, spazio);
}

int LarghezzaTitolo(const QWidget *finestra)
{
    QFont grassetto = finestra->font();
    grassetto.setBold(true);
    const QFontMetrics fm(grassetto);
    // Example: a 200-pixel title with a 16-pixel font height gives 200 + 96 = 296.
    return fm.horizontalAdvance(finestra->windowTitle()) + 6 * fm.height();
}

QBoxLayout *Riga(std::initializer_list<QWidget *> controlli, int spazio)
{
    QBoxLayout *l = fila(new QHBoxLayout, controlli);
    l->setSpacing(spazio);
    return l;
}

QBoxLayout *Colonna(std::initializer_list<QWidget *> pulsanti, bool inBasso)
{
    auto *l = new QVBoxLayout;
    // A stretch above pushes the buttons to the bottom; one below keeps them at the top.
    if (inBasso)
        l->addStretch();
    fila(l, pulsanti);
    if (!inBasso)
        l->addStretch();
    return l;
}

QBoxLayout *OkAnnulla(QDialog *dialogo, bool inBasso)
{
    auto *ok = new QPushButton(QStringLiteral("OK"), dialogo);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    auto *annulla = new QPushButton(QStringLiteral("Annulla"), dialogo);
    annulla->setObjectName(QStringLiteral("CancelButton"));
    QObject::connect(ok, &QPushButton::clicked, dialogo, &QDialog::accept);
    QObject::connect(annulla, &QPushButton::clicked, dialogo, &QDialog::reject);
    return Colonna({ok, annulla}, inBasso);
}

void SoloFrecce(QAbstractSpinBox *frecce)
{
    QStyleOptionSpinBox o;
    o.initFrom(frecce);
    o.frame = true;
    o.buttonSymbols = QAbstractSpinBox::UpDownArrows;
    o.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
    // The arrows sit at the right edge whatever the width: what lies right
    // of their left side is all they need.
    o.rect = QRect(0, 0, 200, casella(frecce, 0).height());
    const QRect su = frecce->style()->subControlRect(QStyle::CC_SpinBox, &o, QStyle::SC_SpinBoxUp, frecce);
    // Example: with the 200-pixel rect, right() is 199; an up arrow starting at x 183 gives a
    // width of 17.
    frecce->setFixedWidth(o.rect.right() - su.left() + 1);
}

void LarghezzaCifre(QLineEdit *c, int cifre)
{
    c->setFixedWidth(casella(c, c->fontMetrics().horizontalAdvance(QString(cifre, QLatin1Char('0')))).width());
}

void Campione(QFrame *campione)
{
    const int alto = casella(campione, 0).height();
    campione->setFixedSize(alto * 4 / 3, alto);
}
} // namespace Disposizione
