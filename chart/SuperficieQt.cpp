/*
 * Carries out the Superficie drawing calls on a QImage held at 96 dpi. A position in the surface's
 * scale goes through TwipsX or TwipsY and is divided by 15 twips per pixel (px, py). A drawing
 * call with a NaN position is skipped; the rest are floored and clamped to whole pixels. The
 * QPainter opens on the first drawing call and is ended before the image is read, filled or
 * replaced. Font metrics are cached until the size or the font changes. A colour is either RGB
 * with red in the low byte or a palette code.
 */
#include "chart/SuperficieQt.h"
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {
// True when every position can be placed: a NaN (a value no scale can
// place) is skipped, not converted.
bool collocabili(std::initializer_list<double> posizioni)
{
    // An infinity passes this test, and pixel() then clamps it.
    return std::none_of(posizioni.begin(), posizioni.end(), [](double p) { return std::isnan(p); });
}

// Pixel index of a position in pixels, kept within a range QPainter handles.
int pixel(double p)
{
    // The clamp keeps the int conversion in range. Floor, unlike a plain cast, sends -0.5 to pixel
    // -1 rather than 0, so positions just left of or above the image stay outside it.
    return static_cast<int>(std::floor(std::clamp(p, -1.0e6, 1.0e6)));
}

// Any code other than the four broken styles, including unknown values, draws a solid line.
Qt::PenStyle stilePenna(int16_t stile)
{
    switch (stile) {
    case Superficie::Tratteggio: return Qt::DashLine;
    case Superficie::Punteggiata: return Qt::DotLine;
    case Superficie::TrattoPunto: return Qt::DashDotLine;
    case Superficie::TrattoPuntoPunto: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

QImage nuovaImmagine(QSize pixel)
{
    // expandedTo turns a zero or negative size into 1 x 1, so the image is never null.
    QImage img(pixel.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // 96 dpi, so that point sizes give the pixel sizes of a normal screen
    img.setDotsPerMeterX(3780);
    // 3780 dots per metre divided by 39.37 inches per metre is about 96 dpi.
    img.setDotsPerMeterY(3780);
    return img;
}
} // namespace

QColor SuperficieQt::colore(uint32_t rgb)
{
    // With the high bit clear the three low bytes are red, green and blue. With it set, only the
    // low byte picks a palette role, and every unlisted byte gives Button; 0x8000000F, for
    // example, gives Button.
    if (!(rgb & 0x80000000u))
        return QColor(Rosso(rgb), Verde(rgb), Blu(rgb));
    const QPalette tavolozza = QGuiApplication::palette();
    switch (rgb & 0xFFu) {
    case 0x05: return tavolozza.color(QPalette::Base);
    case 0x08: return tavolozza.color(QPalette::Text);
    case 0x12: return tavolozza.color(QPalette::ButtonText);
    default: return tavolozza.color(QPalette::Button);
    }
}

SuperficieQt::SuperficieQt(QSize pixel) : immagine_(nuovaImmagine(pixel))
{
    // A new RGB32 image holds undefined pixels until it is filled.
    immagine_.fill(colore(BackColor()));
}

SuperficieQt::~SuperficieQt() { chiudiPittore(); }

void SuperficieQt::ridimensiona(QSize pixel, bool conserva)
{
    pixel = pixel.expandedTo(QSize(1, 1));
    // The same size returns before anything is touched, so the drawing, the open painter and the
    // metrics all stay.
    if (pixel == immagine_.size())
        return;
    // The open painter targets the old image, so it must end before that image is replaced.
    chiudiPittore();
    QImage nuova = nuovaImmagine(pixel);
    if (conserva) {
        QPainter p(&nuova);
        // The whole old image is drawn into the new rect, stretching it; this local painter ends
        // at the closing brace, before the move.
        p.drawImage(nuova.rect(), immagine_);
    } else {
        nuova.fill(colore(BackColor()));
    }
    immagine_ = std::move(nuova);
    // The metrics were built on the old image as their paint device, so metriche() rebuilds them
    // on the next use.
    metriche_.reset();
}

const QImage &SuperficieQt::immagine()
{
    // Ending the painter makes sure everything drawn so far is in immagine_ before the caller
    // reads it.
    chiudiPittore();
    return immagine_;
}

QPainter &SuperficieQt::pittore()
{
    if (!pittore_) {
        // Created on the first drawing call after a close. Antialiasing is off so lines land on
        // whole pixels, and the current font is set for Stampa.
        pittore_ = std::make_unique<QPainter>(&immagine_);
        pittore_->setRenderHint(QPainter::Antialiasing, false);
        pittore_->setFont(font());
    }
    return *pittore_;
}

void SuperficieQt::chiudiPittore()
{
    if (pittore_) {
        pittore_->end();
        pittore_.reset();
    }
}

QFont SuperficieQt::font() const
{
    QFont f(FontName());
    // A size of zero or below would not be accepted as a point size, so it becomes 1 point.
    f.setPointSizeF(FontSize() > 0 ? FontSize() : 1.0);
    return f;
}

void SuperficieQt::fontCambiato()
{
    // An open painter takes the new font at once; a closed one gets it from font() when it next
    // opens.
    metriche_.reset();
    if (pittore_)
        pittore_->setFont(font());
}

const QFontMetricsF &SuperficieQt::metriche() const
{
    if (!metriche_)
        metriche_ = std::make_unique<QFontMetricsF>(font(), const_cast<QImage *>(&immagine_));
    return *metriche_;
}

QPen SuperficieQt::penna(uint32_t c) const
{
    QPen p(colore(c));
    // A width of 1 or less becomes 0, Qt's cosmetic one-pixel pen.
    p.setWidth(DrawWidth() > 1 ? DrawWidth() : 0);
    p.setStyle(stilePenna(DrawStyle()));
    return p;
}

void SuperficieQt::Cls()
{
    // The painter closes before the fill, so the next drawing call opens a fresh one on the
    // cleared image.
    chiudiPittore();
    immagine_.fill(colore(BackColor()));
}

void SuperficieQt::Line(double x1, double y1, double x2, double y2, uint32_t c)
{
    if (!collocabili({px(x1), py(y1), px(x2), py(y2)}))
        return;
    QPainter &p = pittore();
    p.setPen(penna(c));
    const QPoint a(pixel(px(x1)), pixel(py(y1)));
    const QPoint b(pixel(px(x2)), pixel(py(y2)));
    // A segment whose ends round to the same pixel is drawn as a point.
    if (a == b)
        p.drawPoint(a);
    else
        p.drawLine(a, b);
}

void SuperficieQt::Box(double x1, double y1, double x2, double y2, uint32_t c, bool pieno)
{
    if (!collocabili({px(x1), py(y1), px(x2), py(y2)}))
        return;
    QPainter &p = pittore();
    // Min and max accept corners in any order; a scale that grows upwards swaps the py order.
    const int l = pixel(std::min(px(x1), px(x2)));
    const int r = pixel(std::max(px(x1), px(x2)));
    const int t = pixel(std::min(py(y1), py(y2)));
    const int b = pixel(std::max(py(y1), py(y2)));
    if (pieno) {
        // A QRect built from two points includes both corners, so the fill covers l..r; the
        // outline rect of width r - l with a one-pixel pen also spans l..r. With l=10 and r=12,
        // both cover pixels 10 to 12.
        p.fillRect(QRect(QPoint(l, t), QPoint(r, b)), colore(c));
        return;
    }
    p.setPen(penna(c));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(l, t, r - l, b - t));
}

void SuperficieQt::Stampa(double x, double y, const QString &testo)
{
    if (!collocabili({px(x), py(y)}))
        return;
    QPainter &p = pittore();
    p.setPen(colore(ForeColor()));
    // (x, y) is the top-left corner of the text, while drawText takes the baseline, so the font
    // ascent is added.
    p.drawText(QPointF(pixel(px(x)), pixel(py(y)) + metriche().ascent()), testo);
}

void SuperficieQt::Cerchio(double x, double y, double raggio, uint32_t c, uint32_t riempimento)
{
    if (!collocabili({px(x), py(y), px(x + raggio)}))
        return;
    QPainter &p = pittore();
    p.setPen(penna(c));
    p.setBrush(colore(riempimento));
    // The radius is measured across only and used for both axes, so the circle is round in pixels
    // whatever the vertical scale.
    const double r = std::fabs(px(x + raggio) - px(x));
    p.drawEllipse(QPointF(pixel(px(x)), pixel(py(y))), r, r);
    // The brush is cleared so that later drawing which sets no brush does not fill.
    p.setBrush(Qt::NoBrush);
}

double SuperficieQt::LarghezzaTestoTwips(const QString &testo) const
{
    // Pixel widths times 15 give twips.
    return metriche().horizontalAdvance(testo) * TwipsPerPixel;
}

double SuperficieQt::AltezzaTestoTwips(const QString &) const
{
    // The text is ignored: the result is the height of one line of the current font.
    return metriche().height() * TwipsPerPixel;
}
