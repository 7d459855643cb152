#pragma once
// A text note on the price pane: anchored to a day and a price so that it
// scrolls and zooms with the chart, sized in screen pixels. It draws its
// background box on the pane and places its label (a child of the pane) over
// the box to show the text; the label's font is the note's font.
#include <QDate>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <cstdint>

class QWidget;
class Superficie;
class Titolo;

class Testo {
public:
    static constexpr int16_t LarghezzaNuova = 200;
    static constexpr int16_t AltezzaNuova = 100;
    static constexpr int16_t LatoMinimo = 20;

    // Colours from the note settings, 200 x 100 pixels.
    Testo();
    ~Testo();
    Testo(const Testo &) = delete;
    Testo &operator=(const Testo &) = delete;

    const QString &Text() const { return text_; }
    void setText(const QString &t);
    // Attaches the label: caption, font from the note settings, visible.
    QLabel *Label() const { return label_; }
    void setLabel(QLabel *L);

    QDate PosX;
    float PosY = 0;
    int16_t Width = LarghezzaNuova;
    int16_t Height = AltezzaNuova;
    bool Selected = false;
    int32_t coloresfondo;
    int32_t colore;

    // Height in value units at the last drawing (negative; 0 before it).
    float ConvertedHeight() const { return convertedHeight_; }

    bool Cancellato() const { return cancellato_; }
    // Marking the note deleted hides its label.
    void setCancellato(bool v);

    void SpegniLabel();
    // The top value for the price range, and whether the note counts: not
    // deleted and its day within the visible days or one slot right of them.
    float PosYIfVisible(const Titolo &T, bool &IsVisible) const;
    // Box, label and, when selected, the red frame with eight handles.
    void Disegna(Superficie &AreaGrafico, const Titolo &T);

    // Zone under a point in twips from the label's corner: 0 none (or not
    // selected), 1 body, 2 N, 3 NE, 4 E, 5 SE, 6 S, 7 SW, 8 W, 9 NW.
    int16_t WhereIsCursor(float x2check, float y2check) const;

    // Drag protocol; points in twips from the label's corner. The outline
    // shows where the note will go; NewPos makes it the note's anchor and
    // size and removes it.
    void MoveStart(float x, float y);
    void Move(float x, float y, Superficie &AreaGrafico);
    void Dimension(float x, float y, int32_t Poscursore, Superficie &AreaGrafico);
    void NewPos(Superficie &AreaGrafico, const Titolo &T);

    // The outline being dragged: left and top in pane units, size in pixels.
    struct Cornice {
        float left = 0, top = 0, width = 0, height = 0;
    };
    const Cornice &Contorno() const { return contorno_; }
    // True while the drag outline is on screen.
    bool ContornoVisibile() const;

private:
    void DisegnaCornice(Superficie &AreaGrafico);

    QString text_;
    QPointer<QLabel> label_;
    QPointer<QWidget> cornice_;
    bool cancellato_ = false;
    float convertedHeight_ = 0;
    float inizioX_ = 0, inizioY_ = 0;
    Cornice contorno_;
    float boxLeft_ = 0, boxTop_ = 0;
};
