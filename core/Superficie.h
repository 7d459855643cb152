#pragma once
// A drawing surface in the chart's logical units. The physical size is in
// twips; drawing uses a user scale set with Scale (for a pane: 0..20000 across
// and the values upwards, the larger value at the top). Colours are RGB with
// red in the low byte. Implementations draw into an image (chart) or record
// the calls (tests); this base keeps the scale, colours, pen and font.
#include <QString>
#include <cstdint>

class Superficie {
public:
    // Line styles of the pen.
    enum StileLinea : int16_t { Continua = 0, Tratteggio = 1, Punteggiata = 2, TrattoPunto = 3, TrattoPuntoPunto = 4 };

    static constexpr uint32_t RGB(int r, int g, int b) {
        return static_cast<uint32_t>(r & 0xFF) | (static_cast<uint32_t>(g & 0xFF) << 8) |
               (static_cast<uint32_t>(b & 0xFF) << 16);
    }
    static constexpr int Rosso(uint32_t c) { return static_cast<int>(c & 0xFF); }
    static constexpr int Verde(uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
    static constexpr int Blu(uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }

    virtual ~Superficie() = default;

    // Physical size in twips (15 to a pixel on a 96 dpi screen).
    virtual double LarghezzaTwips() const = 0;
    virtual double AltezzaTwips() const = 0;

    // User scale: (x1, y1) is the top-left corner, (x2, y2) the bottom-right.
    // Without a call the scale is the twips of the surface.
    void Scale(double x1, double y1, double x2, double y2) {
        scaleLeft_ = x1;
        scaleTop_ = y1;
        scaleWidth_ = x2 - x1;
        scaleHeight_ = y2 - y1;
        scalaImpostata_ = true;
    }
    double ScaleLeft() const { return scalaImpostata_ ? scaleLeft_ : 0.0; }
    double ScaleTop() const { return scalaImpostata_ ? scaleTop_ : 0.0; }
    double ScaleWidth() const { return scalaImpostata_ ? scaleWidth_ : LarghezzaTwips(); }
    double ScaleHeight() const { return scalaImpostata_ ? scaleHeight_ : AltezzaTwips(); }

    // Conversions between user units and twips from the surface's top-left corner.
    double TwipsX(double x) const { return ScaleWidth() == 0 ? 0 : (x - ScaleLeft()) * LarghezzaTwips() / ScaleWidth(); }
    double TwipsY(double y) const { return ScaleHeight() == 0 ? 0 : (y - ScaleTop()) * AltezzaTwips() / ScaleHeight(); }
    double XUtente(double twips) const { return LarghezzaTwips() == 0 ? ScaleLeft() : ScaleLeft() + twips * ScaleWidth() / LarghezzaTwips(); }
    double YUtente(double twips) const { return AltezzaTwips() == 0 ? ScaleTop() : ScaleTop() + twips * ScaleHeight() / AltezzaTwips(); }

    uint32_t BackColor() const { return backColor_; }
    void setBackColor(uint32_t c) { backColor_ = c; }
    uint32_t ForeColor() const { return foreColor_; }
    void setForeColor(uint32_t c) { foreColor_ = c; }
    int16_t DrawStyle() const { return drawStyle_; }
    void setDrawStyle(int16_t s) { drawStyle_ = s; }
    int16_t DrawWidth() const { return drawWidth_; } // pixels
    void setDrawWidth(int16_t w) { drawWidth_ = w < 1 ? int16_t(1) : w; }
    QString FontName() const { return fontName_; }
    void setFontName(const QString &n) { fontName_ = n; fontCambiato(); }
    double FontSize() const { return fontSize_; } // points
    void setFontSize(double s) { fontSize_ = s; fontCambiato(); }

    // Clears the whole surface to BackColor.
    virtual void Cls() = 0;
    // A line with the current style and width, both ends included.
    virtual void Line(double x1, double y1, double x2, double y2, uint32_t colore) = 0;
    // A rectangle between two corners: filled with its colour, or its outline.
    virtual void Box(double x1, double y1, double x2, double y2, uint32_t colore, bool pieno) = 0;
    // Text in ForeColor and the current font with its top-left corner at (x, y).
    virtual void Stampa(double x, double y, const QString &testo) = 0;
    // A round circle around (x, y), its radius in horizontal user units: the
    // outline in colore, the inside filled with riempimento.
    virtual void Cerchio(double x, double y, double raggio, uint32_t colore, uint32_t riempimento) = 0;

    // Text metrics in user units; negative when the scale runs that way
    // (a pane with the larger value at the top has a negative height).
    double TextWidth(const QString &testo) const {
        return LarghezzaTwips() == 0 ? 0 : LarghezzaTestoTwips(testo) * ScaleWidth() / LarghezzaTwips();
    }
    double TextHeight(const QString &testo) const {
        return AltezzaTwips() == 0 ? 0 : AltezzaTestoTwips(testo) * ScaleHeight() / AltezzaTwips();
    }

protected:
    virtual double LarghezzaTestoTwips(const QString &testo) const = 0;
    virtual double AltezzaTestoTwips(const QString &testo) const = 0;
    virtual void fontCambiato() {}

private:
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 0, scaleHeight_ = 0;
    bool scalaImpostata_ = false;
    uint32_t backColor_ = RGB(255, 255, 255);
    uint32_t foreColor_ = RGB(0, 0, 0);
    int16_t drawStyle_ = Continua;
    int16_t drawWidth_ = 1;
    QString fontName_ = QStringLiteral("Arial");
    double fontSize_ = 8.25;
};
