/*
 * Shows one day's label and value rows in a fixed-size tool window whose layout is measured in
 * twips and converted to pixels only when sizing or drawing. Aggiorna stores the rows, measures
 * the widest label and value, sets the value column and window size, then puts the window back
 * beside the chart it was last placed next to, or only keeps it on screen if the user has moved it
 * since. Affianca records the chart frame and the position it chose, and Aggiorna compares against
 * them later. paintEvent draws the header rows in black inside a first frame, then each indicator
 * row in its series colour inside a second frame below it.
 */
#include "chart/frmDati.h"
#include "chart/Contrasto.h"
#include "chart/FinestraPrincipale.h"
#include "chart/SuperficieQt.h"
#include "core/Internationalization.h"
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {
// Converts font-metric pixels into twips, the unit of every layout constant here.
constexpr double TwipsPerPixel = SuperficieQt::TwipsPerPixel;
// Left edge of the labels, in twips.
constexpr int XEtichetta = 50;
constexpr int Spazio = 150;  // between the longest label and the values
constexpr int Margine = 120; // right of the longest value, inside the frame

} // namespace

frmDati::frmDati(QWidget *proprietario)
    : QWidget(proprietario, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint |
                                Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmDati"));
    // paintEvent fills the whole rectangle itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Before any rows arrive, the window has the narrowest width and room for six rows; Aggiorna
    // replaces both once rows come.
    setFixedWidth(Twips::Pixel(LarghezzaInterna));
    setFixedHeight(6 * Twips::Pixel(AltezzaRiga()));
}

int frmDati::AltezzaRiga() const
{
    // Takes the font's pixel height and turns it into twips, rounding to the nearest twip.
    return static_cast<int>(std::lround(fontMetrics().height() * TwipsPerPixel));
}

std::optional<QColor> frmDati::SfondoRiga(const QColor &testo, const QColor &finestra)
{
    // A colour that already has the contrast ratio Contrasto::Leggibile against the background
    // gets no band.
    if (Contrasto::Rapporto(testo, finestra) >= Contrasto::Leggibile)
        return std::nullopt;
    // a light colour on a dark band, a dark one on a white band
    return Contrasto::Luminanza(testo) > 0.18 ? QColor(40, 40, 40) : QColor(Qt::white);
}

// Starts just right of finestra, top-aligned. If it passes the screen's right edge, it moves to
// end one pixel left of finestra. If that passes the left edge, it ends at finestra's right edge
// instead and so overlaps it. Example: screen 0..1919, finestra 1000..1799, width 300: the right
// side would be 1800..2099, too far, so it goes to 700..999.
QRect frmDati::Accanto(const QRect &finestra, QSize dimensione, const QRect &schermo)
{
    QRect r(QPoint(finestra.right() + 1, finestra.top()), dimensione);
    if (r.right() > schermo.right())
        r.moveRight(finestra.left() - 1);
    if (r.left() < schermo.left())
        r.moveRight(std::min(finestra.right(), schermo.right()));
    // The max() keeps the upper bound at or above the lower one, so a window wider or taller than
    // the screen sits at its left or top edge instead of making clamp's range invalid.
    r.moveLeft(std::clamp(r.left(), schermo.left(), std::max(schermo.left(), schermo.right() + 1 - r.width())));
    r.moveTop(std::clamp(r.top(), schermo.top(), std::max(schermo.top(), schermo.bottom() + 1 - r.height())));
    return r;
}

void frmDati::Affianca(const QRect &finestra)
{
    // Uses the screen under the chart's centre. When that point is on no screen, it falls back to
    // the screen this window is on.
    const QScreen *s = QGuiApplication::screenAt(finestra.center());
    if (!s)
        s = screen();
    // the frame the window manager adds, as far as it is known
    const QSize cornice = frameGeometry().size() - size();
    // Adding the frame size means the whole decorated window fits on the screen, not just its
    // client area.
    const QRect r = Accanto(finestra, size() + cornice, s->availableGeometry());
    move(r.topLeft());
    // Remembered so that Aggiorna can tell whether the window still sits where it was put.
    accanto_ = finestra;
    posizionata_ = pos();
}

void frmDati::restaNelloSchermo()
{
    // Only a visible window is moved.
    if (!isVisible())
        return;
    const QRect cornice = frameGeometry();
    const QRect schermo = screen()->availableGeometry();
    QPoint p = cornice.topLeft();
    // Clamps the frame's top-left corner so the whole frame fits the available area. The max()
    // handles a frame bigger than the screen, as in Accanto.
    p.setX(std::clamp(p.x(), schermo.left(), std::max(schermo.left(), schermo.right() + 1 - cornice.width())));
    p.setY(std::clamp(p.y(), schermo.top(), std::max(schermo.top(), schermo.bottom() + 1 - cornice.height())));
    if (p != cornice.topLeft())
        move(p);
}

void frmDati::Aggiorna(const std::optional<RigheFinestraDati> &righe)
{
    // With nullopt, the size is left as it is and paintEvent shows the hint instead of rows.
    righe_ = righe;
    if (righe_) {
        // the values start right of the longest label and the window ends
        // right of the longest value
        const QFontMetrics fm = fontMetrics();
        int etichette = 0, valori = 0;
        for (const auto *gruppo : {&righe_->intestazione, &righe_->indicatori}) {
            for (const RigheFinestraDati::Riga &r : *gruppo) {
                etichette = std::max(etichette, fm.horizontalAdvance(r.etichetta));
                valori = std::max(valori, fm.horizontalAdvance(r.valore));
            }
        }
        // The value column is at least 60% of the narrowest width (2805 / 10 * 6 = 1680 with
        // integer division), or further right when the labels need it. Example: a widest label of
        // 1600 twips gives 50 + 1600 + 150 = 1800.
        colonnaValori_ = std::max(LarghezzaInterna / 10 * 6,
                                  XEtichetta + static_cast<int>(etichette * TwipsPerPixel) + Spazio);
        // Never narrower than LarghezzaInterna. Otherwise the value column plus the widest value
        // plus the right margin.
        const int larghezza =
            std::max(LarghezzaInterna, colonnaValori_ + static_cast<int>(valori * TwipsPerPixel) + Margine);
        const int n = static_cast<int>(righe_->intestazione.size() + righe_->indicatori.size());
        // One row height for each row, plus one extra row.
        const QSize nuova(Twips::Pixel(larghezza), (n + 1) * Twips::Pixel(AltezzaRiga()));
        if (nuova != size()) {
            setFixedSize(nuova);
            // Places the window beside the chart again only when the user has not moved it since
            // Affianca. A window the user has moved is just kept inside its screen.
            if (!accanto_.isNull() && pos() == posizionata_)
                Affianca(accanto_);
            else
                restaNelloSchermo();
        }
    }
    // Repaints in both cases, so clearing the rows shows the hint again.
    update();
}

void frmDati::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Brought to the front on each show so that it is not left behind other windows.
    raise();
}

void frmDati::closeEvent(QCloseEvent *e)
{
    // Closed by the user: the data-window item loses its check mark, so the
    // updates stop and the next cursor move does not show it again.
    if (FinestraPrincipale *p = Principale())
        p->Spunta(FinestraPrincipale::VoceMenu::mnuFinestraDati, false);
    e->accept();
}

void frmDati::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor fondo = palette().color(QPalette::Window);
    p.fillRect(rect(), fondo);
    if (!righe_) {
        // Empty until the pointer is over a chart: the window says so.
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect().adjusted(Twips::Pixel(XEtichetta), 0, -Twips::Pixel(XEtichetta), 0),
                   Qt::AlignCenter | Qt::TextWordWrap,
                   Internationalization::TraduciMessaggio(
                       QStringLiteral("Muovere il puntatore su un grafico per leggerne qui i valori.")));
        return;
    }
    // Every coordinate below is in twips. Twips::Pixel converts each one when drawing.
    const double r = AltezzaRiga();
    const double larghezza = width() * TwipsPerPixel;
    const double altezza = height() * TwipsPerPixel;
    const double v = colonnaValori_;
    const auto testo = [&](double x, double y, const QString &s, uint32_t colore) {
        p.setPen(SuperficieQt::colore(colore));
        // y is the top of the row; adding the ascent turns it into the text baseline.
        p.drawText(QPointF(Twips::Pixel(x), Twips::Pixel(y) + fontMetrics().ascent()), s);
    };
    const auto cornice = [&](double alto, double basso) {
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        // The frame runs from 5 twips in on the left to 25 twips short of the right edge.
        p.drawRect(QRect(QPoint(Twips::Pixel(5), Twips::Pixel(alto)), QPoint(Twips::Pixel(larghezza - 25), Twips::Pixel(basso))));
    };
    double y = 0;
    for (const RigheFinestraDati::Riga &riga : righe_->intestazione) {
        testo(XEtichetta, y, riga.etichetta, 0);
        testo(v, y, riga.valore, 0);
        y += r;
    }
    // The first frame always ends at five rows, whatever the number of header rows.
    cornice(2, 5 * r);
    // The loop adds one row before each indicator, so the first indicator starts at 5.5 rows.
    // alto2 puts the second frame's top just above it.
    y = 4 * r + r / 2;
    const double alto2 = y + r - 25;
    for (const RigheFinestraDati::Riga &riga : righe_->indicatori) {
        y += r;
        // each series keeps its colour; one too close to the background gets a band behind it
        if (const auto banda = SfondoRiga(SuperficieQt::colore(riga.colore), fondo))
            p.fillRect(QRect(QPoint(Twips::Pixel(XEtichetta) - 2, Twips::Pixel(y)),
                             QPoint(Twips::Pixel(larghezza - 25) - 2, Twips::Pixel(y + r) - 1)),
                       *banda);
        testo(XEtichetta, y, riga.etichetta, riga.colore);
        testo(v, y, riga.valore, riga.colore);
    }
    // The second frame ends 25 twips above the bottom edge.
    cornice(alto2, altezza - 25);
}
