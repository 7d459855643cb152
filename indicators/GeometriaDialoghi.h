#pragma once
// The dialogs keep their designed layout in twips (15 to a pixel at 96 dpi).
#include <QRect>
#include <QSize>

inline QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

inline QSize twips(int width, int height) { return QSize(width / 15, height / 15); }
