#pragma once
// The two pointers of the price pane while a trend line is drawn: an arrow
// with a capital T (Disegno), and the same with a bar under the T while the
// line is held horizontal (Orizzontale). 32 x 32 monochrome, hot spot at the
// top-left corner.
#include <QCursor>
#include <cstdint>

class PuntatoriTrend {
public:
    static constexpr int16_t Nessuno = 0;
    static constexpr int16_t Disegno = 101;
    static constexpr int16_t Orizzontale = 102;

    // The pointer of a code above (Disegno for any other code).
    static QCursor Puntatore(int16_t codice);
};
