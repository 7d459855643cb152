/*
 * Keeps a note's box on the pane and its label in step with its pixel size. Pixel sizes are turned
 * into twips (15 to the pixel) and then into pane units by the ratio of the scale to the surface
 * size. Disegna records the box corner it drew (boxLeft_, boxTop_) and the box height in value
 * units. A drag runs MoveStart, then any number of Move or Dimension calls, then NewPos. MoveStart
 * copies the corner from the last Disegna, so the note must have been drawn first. During a drag a
 * CorniceTesto widget shows the outline, and NewPos writes it back into the anchor and size.
 */
#include "chart/Testo.h"
#include "chart/CoordinateGrafico.h"
#include "chart/CorniceTesto.h"
#include "chart/SuperficieQt.h"
#include "core/Impostazioni.h"
#include "core/Titolo.h"
#include "core/Twips.h"
#include <QLabel>
#include <cmath>

namespace {
constexpr double TwipsPerPixel = SuperficieQt::TwipsPerPixel;

// Pane units of a distance in twips, across and upwards.
double unitaX(const Superficie &a, double twips)
{
    // A zero-size surface gives 0 rather than a division by zero. With a scale width of 20000 over
    // 9000 twips (600 pixels), 3000 twips (200 pixels) is about 6667 units. The sign follows
    // ScaleWidth or ScaleHeight, which is why ConvertedHeight comes out negative.
    return a.LarghezzaTwips() == 0 ? 0 : twips * a.ScaleWidth() / a.LarghezzaTwips();
}
double unitaY(const Superficie &a, double twips)
{
    return a.AltezzaTwips() == 0 ? 0 : twips * a.ScaleHeight() / a.AltezzaTwips();
}
QColor qcolore(int32_t rgb)
{
    // Red sits in the low byte; the masks drop the sign of a negative value.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}
} // namespace

Testo::Testo() : coloresfondo(Globale::CommentiBackColor), colore(Globale::CommentiForeColor) {}

// label_ and cornice_ are QPointers, so a widget already destroyed with its parent reads as null
// here.
Testo::~Testo() { delete cornice_; }

void Testo::setText(const QString &t)
{
    text_ = t;
    // Text set before a label is attached is copied into it by setLabel.
    if (label_)
        label_->setText(t);
}

void Testo::setLabel(QLabel *L)
{
    label_ = L;
    if (!L)
        return;
    // Plain text keeps the note's characters from being read as rich text. With no background
    // fill, the box painted on the pane shows through the label.
    L->setTextFormat(Qt::PlainText);
    L->setWordWrap(true);
    L->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    L->setAutoFillBackground(false);
    L->setText(text_);
    QFont f(Globale::CommentiFontName);
    // 8.25 points is used when the setting is zero or below.
    f.setPointSizeF(Globale::CommentiFontSize > 0 ? Globale::CommentiFontSize : 8.25);
    f.setBold(Globale::CommentiFontBold);
    f.setItalic(Globale::CommentiFontItalic);
    L->setFont(f);
    L->setVisible(true);
}

void Testo::setCancellato(bool v)
{
    cancellato_ = v;
    // Only true hides the label. A note restored with false is shown again by its next Disegna.
    if (v && label_)
        label_->hide();
}

void Testo::SpegniLabel()
{
    if (label_)
        label_->hide();
}

float Testo::PosYIfVisible(const Titolo &T, bool &IsVisible) const
{
    IsVisible = !cancellato_;
    const int32_t idx = T.Data2IdxEnhanced(PosX);
    // The upper bound is inclusive: StartDay 10 with 50 visible days accepts days 10 to 60.
    if (idx >= T.StartDay() && idx <= T.StartDay() + T.DayVisible())
        return PosY;
    IsVisible = false;
    return 0;
}

void Testo::Disegna(Superficie &AreaGrafico, const Titolo &T)
{
    if (cancellato_)
        return;
    Superficie &a = AreaGrafico;
    // A Width of 200 pixels is 3000 twips, which is then converted to pane units; the box follows
    // the pixel size, not the zoom.
    const double w = unitaX(a, Width * TwipsPerPixel);
    const double h = unitaY(a, Height * TwipsPerPixel);
    // Kept for MinAndMax, which adds it to PosY to find the note's bottom.
    convertedHeight_ = static_cast<float>(h);
    boxLeft_ = CoordinateGrafico(T).Idx2X(T.Data2IdxEnhanced(PosX));
    boxTop_ = PosY;
    a.Box(boxLeft_, boxTop_, boxLeft_ + w, boxTop_ + h, static_cast<uint32_t>(coloresfondo), true);

    if (label_) {
        // Pane units go to twips and then to pixels, and the label takes the box's pixel size, so
        // it lies exactly over the box.
        label_->setGeometry(Twips::Pixel(a.TwipsX(boxLeft_)), Twips::Pixel(a.TwipsY(boxTop_)), Width, Height);
        QPalette pal = label_->palette();
        pal.setColor(QPalette::WindowText, qcolore(colore));
        label_->setPalette(pal);
        label_->show();
        // Raised above its sibling widgets so that no other child of the pane covers it.
        label_->raise();
    }

    if (!Selected)
        return;
    const uint32_t rosso = Superficie::RGB(255, 0, 0);
    const double l = boxLeft_, t = boxTop_, r = boxLeft_ + w, b = boxTop_ + h;
    a.Line(l, t, r, t, rosso);
    a.Line(r, t, r, b, rosso);
    a.Line(r, b, l, b, rosso);
    a.Line(l, b, l, t, rosso);
    // The handles are 6 pixels square, converted to pane units. The corner handles sit inside the
    // corners and the side handles are centred on each side.
    const double ex = unitaX(a, 6 * TwipsPerPixel), ey = unitaY(a, 6 * TwipsPerPixel);
    const double mx = (l + r) / 2, my = (t + b) / 2;
    const double mezzoX = ex / 2, mezzoY = ey / 2;
    a.Box(l, t, l + ex, t + ey, rosso, true);                   // NW
    a.Box(r - ex, t, r, t + ey, rosso, true);                   // NE
    a.Box(l, b - ey, l + ex, b, rosso, true);                   // SW
    a.Box(r - ex, b - ey, r, b, rosso, true);                   // SE
    a.Box(mx - mezzoX, t, mx + mezzoX, t + ey, rosso, true);    // N
    a.Box(mx - mezzoX, b - ey, mx + mezzoX, b, rosso, true);    // S
    a.Box(l, my - mezzoY, l + ex, my + mezzoY, rosso, true);    // W
    a.Box(r - ex, my - mezzoY, r, my + mezzoY, rosso, true);    // E
}

// The point becomes pixels from the label's corner. The bands 3 pixels either side of the centre
// lines are tested before the corners, so in those bands an edge gives N, S, W or E. With W=200
// and H=100, (100, 3) gives 2, (100, 50) gives 1 and (2, 98) gives 7; any other point gives 1.
int16_t Testo::WhereIsCursor(float x2check, float y2check) const
{
    if (!Selected)
        return 0;
    const int px = static_cast<int>(std::floor(x2check / TwipsPerPixel));
    const int py = static_cast<int>(std::floor(y2check / TwipsPerPixel));
    const int W = Width, H = Height;
    const double mx = W / 2.0, my = H / 2.0;
    const auto tra = [](double v, double da, double a) { return v >= da && v <= a; };
    if (tra(px, mx - 3, mx + 3)) {
        if (tra(py, 0, 6))
            return 2;
        if (tra(py, H - 6, H))
            return 6;
        return 1;
    }
    if (tra(py, my - 3, my + 3)) {
        if (tra(px, 0, 6))
            return 8;
        if (tra(px, W - 6, W))
            return 4;
        return 1;
    }
    const bool sinistra = tra(px, 0, 6), destra = tra(px, W - 6, W);
    const bool sopra = tra(py, 0, 6), sotto = tra(py, H - 6, H);
    if (sinistra && sopra)
        return 9;
    if (sinistra && sotto)
        return 7;
    if (destra && sopra)
        return 3;
    if (destra && sotto)
        return 5;
    return 1;
}

void Testo::MoveStart(float x, float y)
{
    inizioX_ = x;
    inizioY_ = y;
    // The corner comes from the last Disegna, in pane units, and the size is in pixels.
    contorno_ = {boxLeft_, boxTop_, static_cast<float>(Width), static_cast<float>(Height)};
}

void Testo::Move(float x, float y, Superficie &AreaGrafico)
{
    // Only the movement since the previous call is added, because the start point is then moved up
    // to the current point.
    contorno_.left += static_cast<float>(unitaX(AreaGrafico, x - inizioX_));
    contorno_.top += static_cast<float>(unitaY(AreaGrafico, y - inizioY_));
    inizioX_ = x;
    inizioY_ = y;
    DisegnaCornice(AreaGrafico);
}

void Testo::Dimension(float x, float y, int32_t Poscursore, Superficie &AreaGrafico)
{
    const float dx = x - inizioX_, dy = y - inizioY_;
    // Sizes change in pixels (dxp) and edges move in pane units (dxu). Dragging the NW handle 150
    // twips right takes 10 pixels off the width and moves left by unitaX of 150.
    const float dxp = static_cast<float>(dx / TwipsPerPixel), dyp = static_cast<float>(dy / TwipsPerPixel);
    const float dxu = static_cast<float>(unitaX(AreaGrafico, dx));
    const float dyu = static_cast<float>(unitaY(AreaGrafico, dy));
    Cornice &c = contorno_;
    switch (Poscursore) {
    // A handle on the top or left edge shrinks the size and moves that edge; a handle on the
    // bottom or right edge grows the size. The body and unknown codes grow both.
    case 2: c.height -= dyp; c.top += dyu; break;
    case 3: c.width += dxp; c.height -= dyp; c.top += dyu; break;
    case 4: c.width += dxp; break;
    case 5: c.width += dxp; c.height += dyp; break;
    case 6: c.height += dyp; break;
    case 7: c.width -= dxp; c.height += dyp; c.left += dxu; break;
    case 8: c.width -= dxp; c.left += dxu; break;
    case 9: c.width -= dxp; c.height -= dyp; c.left += dxu; c.top += dyu; break;
    default: c.width += dxp; c.height += dyp; break;
    }
    inizioX_ = x;
    inizioY_ = y;
    // Each side is held at no less than LatoMinimo pixels after the edges have moved.
    c.width = std::max(c.width, static_cast<float>(LatoMinimo));
    c.height = std::max(c.height, static_cast<float>(LatoMinimo));
    DisegnaCornice(AreaGrafico);
}

void Testo::NewPos(Superficie &, const Titolo &T)
{
    // The outline's left goes back to a date through X2DataPlus and its size is rounded to whole
    // pixels; the label moves at the next Disegna.
    PosX = CoordinateGrafico(T).X2DataPlus(contorno_.left);
    PosY = contorno_.top;
    Width = static_cast<int16_t>(std::lround(contorno_.width));
    Height = static_cast<int16_t>(std::lround(contorno_.height));
    if (cornice_)
        cornice_->hide();
}

bool Testo::ContornoVisibile() const { return cornice_ && !cornice_->isHidden(); }

void Testo::DisegnaCornice(Superficie &AreaGrafico)
{
    // The outline is a child of the label's pane. Without a label, or with an unparented one,
    // nothing is shown.
    QWidget *pannello = label_ ? label_->parentWidget() : nullptr;
    if (!pannello)
        return;
    // Created once and reused; the destructor deletes it.
    if (!cornice_)
        cornice_ = new CorniceTesto(pannello);
    cornice_->setGeometry(Twips::Pixel(AreaGrafico.TwipsX(contorno_.left)), Twips::Pixel(AreaGrafico.TwipsY(contorno_.top)),
                          static_cast<int>(std::lround(contorno_.width)),
                          static_cast<int>(std::lround(contorno_.height)));
    cornice_->show();
    cornice_->raise();
}
