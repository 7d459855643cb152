/*
 * Paints a note's outline on a widget the mouse and the pane's drawing pass through.
 */
#include "chart/CorniceTesto.h"
#include <QPainter>

CorniceTesto::CorniceTesto(QWidget *pannello) : QWidget(pannello)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void CorniceTesto::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    // The rectangle is shrunk by one so the right and bottom edges fall inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
