#include "chart/PuntatoriTrend.h"
#include <QBitmap>
#include <QPainter>
#include <QPolygon>

namespace {
// Draws the picture in color1: the bitmap gets the black strokes, the mask
// every pixel that is not transparent (the arrow's white inside included).
void disegna(QBitmap &bitmap, bool maschera, bool barra)
{
    bitmap.fill(Qt::color0);
    QPainter p(&bitmap);
    const QPolygon freccia({QPoint(0, 0), QPoint(0, 16), QPoint(4, 12), QPoint(7, 18), QPoint(9, 17),
                            QPoint(6, 11), QPoint(11, 11)});
    p.setPen(Qt::color1);
    p.setBrush(maschera ? QBrush(Qt::color1) : QBrush(Qt::NoBrush));
    p.drawPolygon(freccia);
    p.setBrush(Qt::color1);
    p.drawRect(16, 18, 11, 1);  // the bar of the T
    p.drawRect(21, 18, 1, 10);  // its stem
    if (barra)
        p.drawRect(16, 30, 11, 1);
}
} // namespace

QCursor PuntatoriTrend::Puntatore(int16_t codice)
{
    const bool barra = codice == Orizzontale;
    QBitmap bitmap(32, 32);
    QBitmap maschera(32, 32);
    disegna(bitmap, false, barra);
    disegna(maschera, true, barra);
    return QCursor(bitmap, maschera, 0, 0);
}
