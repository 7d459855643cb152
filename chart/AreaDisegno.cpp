/*
 * Shows a drawing surface as a widget by painting its stored image, then the overlay.
 */
#include "chart/AreaDisegno.h"
#include <QPainter>

AreaDisegno::AreaDisegno(QWidget *parent) : QWidget(parent)
{
    // Each paint covers the widget with the image, so Qt skips clearing it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void AreaDisegno::posiziona(const QRect &pixel, bool conserva)
{
    superficie_.ridimensiona(pixel.size(), conserva);
    setGeometry(pixel);
    update();
}

void AreaDisegno::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, superficie_.immagine());
    if (sovrapposizione)
        sovrapposizione(p);
}
