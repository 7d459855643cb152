/*
 * Draws each icon of the list at construction as a 16 by 16 antialiased pixmap on a transparent
 * ground, from a table of keys and painting functions. Images are found by 1-based position or by
 * key; the unnamed entries are reachable only by position.
 */
#include "shell/ListaImmagini.h"
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {
// Palette shared by the drawings; helpers set their own pen and brush, since state left by one
// call carries into the next within a drawing.
const QColor nero(0, 0, 0);
const QColor rosso(200, 30, 30);
const QColor verde(20, 140, 40);
const QColor blu(30, 70, 190);
const QColor giallo(235, 190, 40);
const QColor grigio(110, 110, 110);

using Disegno = std::function<void(QPainter &)>;

// Blank page with a grey border, the base of the page-shaped icons.
void foglio(QPainter &p)
{
    p.setPen(grigio);
    p.setBrush(Qt::white);
    p.drawRect(3, 1, 10, 13);
}

// A candle at column x: the wick runs from y1 to y2 one pixel right of x, and the body is two
// pixels wide from c1 down c2 - c1 pixels, filled with colore; for example, c1 4 and c2 9 give a
// body of 5.
void candela(QPainter &p, int x, int y1, int y2, int c1, int c2, const QColor &colore)
{
    p.setPen(nero);
    p.drawLine(x + 1, y1, x + 1, y2);
    p.setBrush(colore);
    p.drawRect(x, c1, 2, c2 - c1);
}

// Green plus in the lower right corner, laid over a drawing for add commands; meno is its remove
// counterpart.
void piu(QPainter &p)
{
    p.setPen(QPen(verde, 2));
    p.drawLine(12, 9, 12, 15);
    p.drawLine(9, 12, 15, 12);
}

void meno(QPainter &p)
{
    p.setPen(QPen(rosso, 2));
    p.drawLine(9, 12, 15, 12);
}

// Wave from the left edge near the middle up to the top right, stroked without fill; piu or meno
// is drawn over it for the indicator icons.
void curva(QPainter &p, const QColor &colore)
{
    QPainterPath c(QPointF(1, 11));
    c.cubicTo(5, 2, 8, 14, 14, 4);
    p.setPen(QPen(colore, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(c);
}

// Two window outlines, each with a blue title strip two pixels high just inside its top edge.
void finestre(QPainter &p, const QRect &a, const QRect &b)
{
    for (const QRect &r : {a, b}) {
        p.setPen(grigio);
        p.setBrush(Qt::white);
        p.drawRect(r);
        p.fillRect(r.x() + 1, r.y() + 1, r.width() - 1, 2, blu);
    }
}

// Positions 1 to 31 of the list, with their keys.
const std::vector<std::pair<QString, Disegno>> &disegni()
{
    // Built once on first use; the order sets each image's position, so inserting an entry shifts
    // the position of every later one.
    static const std::vector<std::pair<QString, Disegno>> d = {
        {"iSalva", [](QPainter &p) {
             p.setPen(nero); p.setBrush(blu); p.drawRect(1, 1, 13, 13);
             p.fillRect(4, 2, 8, 5, Qt::white); p.fillRect(5, 10, 6, 4, grigio);
         }},
        {"iOpen", [](QPainter &p) {
             p.setPen(nero); p.setBrush(giallo);
             p.drawPolygon(QPolygon({QPoint(1, 4), QPoint(6, 4), QPoint(7, 6), QPoint(14, 6), QPoint(14, 13), QPoint(1, 13)}));
             p.setBrush(QColor(250, 220, 110));
             p.drawPolygon(QPolygon({QPoint(3, 8), QPoint(15, 8), QPoint(13, 13), QPoint(1, 13)}));
         }},
        {QString(), [](QPainter &p) { foglio(p); }},
        {"iStampa", [](QPainter &p) {
             p.setPen(nero); p.setBrush(Qt::white); p.drawRect(4, 1, 8, 6);
             p.setBrush(grigio); p.drawRect(1, 6, 14, 6);
             p.setBrush(Qt::white); p.drawRect(4, 10, 8, 5);
         }},
        {"iCandele", [](QPainter &p) {
             candela(p, 2, 2, 12, 4, 9, Qt::white);
             candela(p, 7, 4, 15, 7, 13, nero);
             candela(p, 12, 1, 9, 2, 6, Qt::white);
         }},
        {"iChiusura", [](QPainter &p) {
             p.setPen(QPen(blu, 1.5));
             p.drawPolyline(QPolygon({QPoint(1, 12), QPoint(5, 7), QPoint(8, 10), QPoint(11, 4), QPoint(15, 6)}));
         }},
        {"iIstogramma", [](QPainter &p) {
             p.setPen(Qt::NoPen); p.setBrush(blu);
             p.drawRect(1, 9, 3, 6); p.drawRect(5, 5, 3, 10); p.drawRect(9, 7, 3, 8); p.drawRect(13, 2, 2, 13);
         }},
        {"iOpenClose", [](QPainter &p) {
             p.setPen(nero);
             // Each array holds x, the wick top and bottom, and the open and close heights: the
             // open tick points left of the wick and the close tick right.
             for (auto [x, a, b, o, c] : {std::array{3, 2, 12, 4, 9}, std::array{8, 5, 15, 13, 7}, std::array{13, 1, 9, 7, 3}}) {
                 p.drawLine(x, a, x, b); p.drawLine(x - 2, o, x, o); p.drawLine(x, c, x + 2, c);
             }
         }},
        {QString(), [](QPainter &p) { foglio(p); p.setPen(grigio); p.drawLine(5, 5, 11, 5); p.drawLine(5, 8, 11, 8); }},
        {"iMirino", [](QPainter &p) {
             p.setPen(rosso); p.setBrush(Qt::NoBrush); p.drawEllipse(3, 3, 10, 10);
             p.drawLine(8, 0, 8, 15); p.drawLine(0, 8, 15, 8);
         }},
        {"iHelp", [](QPainter &p) {
             p.setPen(Qt::NoPen); p.setBrush(blu); p.drawEllipse(1, 1, 14, 14);
             // The font is changed on this icon's painter only; each pixmap gets a new QPainter.
             p.setPen(Qt::white); QFont f = p.font(); f.setPixelSize(12); f.setBold(true); p.setFont(f);
             p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, "?");
         }},
        {"iTileHor", [](QPainter &p) { finestre(p, QRect(1, 1, 14, 6), QRect(1, 8, 14, 6)); }},
        {"iTileVer", [](QPainter &p) { finestre(p, QRect(1, 1, 6, 14), QRect(8, 1, 6, 14)); }},
        {"iCascade", [](QPainter &p) { finestre(p, QRect(1, 1, 9, 8), QRect(5, 6, 9, 8)); }},
        {"iWeb", [](QPainter &p) {
             p.setPen(blu); p.setBrush(QColor(200, 225, 250)); p.drawEllipse(1, 1, 14, 14);
             p.setBrush(Qt::NoBrush); p.drawEllipse(5, 1, 6, 14); p.drawLine(1, 8, 15, 8);
             p.drawLine(3, 4, 13, 4); p.drawLine(3, 12, 13, 12);
         }},
        {"iRefresh", [](QPainter &p) {
             // Qt arc angles are in sixteenths of a degree: the arc starts at the top and runs 270
             // degrees, leaving the upper right quarter open for the arrowhead.
             p.setPen(QPen(verde, 2)); p.setBrush(Qt::NoBrush); p.drawArc(2, 2, 12, 12, 90 * 16, 270 * 16);
             p.setPen(Qt::NoPen); p.setBrush(verde);
             p.drawPolygon(QPolygon({QPoint(8, 0), QPoint(12, 2), QPoint(8, 5)}));
         }},
        {"iText", [](QPainter &p) {
             p.setPen(nero); QFont f = p.font(); f.setPixelSize(14); f.setBold(true); p.setFont(f);
             p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, "A");
         }},
        {"iNuovoTrend", [](QPainter &p) {
             p.setPen(QPen(rosso, 2)); p.drawLine(1, 14, 14, 2);
             p.setPen(nero); p.setBrush(Qt::white); p.drawRect(0, 12, 3, 3); p.drawRect(12, 0, 3, 3);
         }},
        {"iRsiDel", [](QPainter &p) { curva(p, QColor(150, 0, 150)); meno(p); }},
        {"iVolume", [](QPainter &p) {
             p.setPen(Qt::NoPen); p.setBrush(grigio);
             // Bar heights cycle through 4, 8 and 12 pixels by i % 3, each bar resting on the
             // bottom row: i = 2 gives height 12 starting at y 3.
             for (int i = 0; i < 5; ++i) p.drawRect(1 + 3 * i, 15 - (i % 3 + 1) * 4, 2, (i % 3 + 1) * 4);
         }},
        {"iRsiAdd", [](QPainter &p) { curva(p, QColor(150, 0, 150)); piu(p); }},
        {"iMediaMobileDel", [](QPainter &p) { curva(p, blu); meno(p); }},
        {"iMediaMobileAdd", [](QPainter &p) { curva(p, blu); piu(p); }},
        {"iStochasticDel", [](QPainter &p) { curva(p, verde); curva(p, rosso); meno(p); }},
        {"iStochasticAdd", [](QPainter &p) { curva(p, verde); piu(p); }},
        {"iMACD", [](QPainter &p) {
             p.setPen(grigio); p.drawLine(0, 8, 15, 8);
             p.setPen(Qt::NoPen); p.setBrush(blu);
             p.drawRect(2, 4, 2, 4); p.drawRect(6, 2, 2, 6); p.setBrush(rosso); p.drawRect(10, 8, 2, 5); p.drawRect(13, 8, 2, 3);
         }},
        {"iOBV", [](QPainter &p) {
             p.setPen(QPen(verde, 1.5));
             p.drawPolyline(QPolygon({QPoint(1, 14), QPoint(4, 11), QPoint(7, 12), QPoint(10, 6), QPoint(14, 2)}));
             p.setPen(grigio); p.drawLine(0, 15, 15, 15);
         }},
        {"iPriceOscillator", [](QPainter &p) {
             QPainterPath s(QPointF(0, 8));
             // Two S-curves across the width, each crossing the middle line at y 8; control points
             // outside the 16-pixel square pull the peaks toward the top and bottom edges.
             s.cubicTo(4, -2, 4, 18, 8, 8); s.cubicTo(12, -2, 12, 18, 16, 8);
             p.setPen(QPen(QColor(200, 100, 0), 1.5)); p.setBrush(Qt::NoBrush); p.drawPath(s);
         }},
        {"iBollingerBands", [](QPainter &p) {
             curva(p, blu);
             // The translations place the grey copies 3 pixels above and below the blue one: -3,
             // then +6 from there.
             p.translate(0, -3); curva(p, grigio); p.translate(0, 6); curva(p, grigio);
         }},
        {"iEditStockData", [](QPainter &p) {
             p.setPen(grigio); p.setBrush(Qt::white); p.drawRect(1, 1, 12, 13);
             for (int y = 4; y < 14; y += 3) p.drawLine(1, y, 13, y);
             p.setPen(QPen(rosso, 2)); p.drawLine(8, 14, 15, 7);
         }},
        {"iImportVLRX", [](QPainter &p) {
             foglio(p);
             p.setPen(QPen(verde, 2)); p.drawLine(8, 3, 8, 11);
             p.drawLine(5, 8, 8, 11); p.drawLine(11, 8, 8, 11);
         }},
    };
    return d;
}
} // namespace

ListaImmagini::ListaImmagini()
{
    // Keys and pixmaps are appended side by side, so index i of chiavi_ and of immagini_ name the
    // same image, empty keys included.
    for (const auto &[chiave, disegno] : disegni()) {
        QPixmap pm(16, 16);
        // The transparent fill is needed because the content of a new QPixmap is undefined.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        disegno(p);
        p.end();
        immagini_.push_back(pm);
        chiavi_ << chiave;
    }
}

QPixmap ListaImmagini::Immagine(int posizione) const
{
    // Positions are 1-based: 0, negatives and anything above Count give an empty pixmap.
    if (posizione < 1 || posizione > Count())
        return {};
    return immagini_[static_cast<size_t>(posizione - 1)];
}

QPixmap ListaImmagini::Immagine(const QString &chiave) const
{
    // An empty key never matches, so the unnamed entries at positions 3 and 9 are reached only by
    // position; a duplicate key would return its first entry.
    const int i = chiave.isEmpty() ? -1 : static_cast<int>(chiavi_.indexOf(chiave));
    return i < 0 ? QPixmap() : immagini_[static_cast<size_t>(i)];
}
