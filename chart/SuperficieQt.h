#pragma once
#include "core/Superficie.h"
#include "core/Twips.h"
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <memory>

// A drawing surface over an image at 96 dpi (15 twips to the pixel). The
// image keeps what was drawn until the next Cls, like the panes of the chart.
class SuperficieQt : public Superficie {
public:
    static constexpr double TwipsPerPixel = Twips::PerPixel;

    explicit SuperficieQt(QSize pixel = QSize(1, 1));
    ~SuperficieQt() override;

    // A new size starts a blank image in BackColor, or with conserva the
    // drawing stretched to the new size; the same size keeps the drawing.
    void ridimensiona(QSize pixel, bool conserva = false);
    QSize dimensione() const { return immagine_.size(); }
    // The drawing so far; ends the painting in progress.
    const QImage &immagine();

    double LarghezzaTwips() const override { return immagine_.width() * TwipsPerPixel; }
    double AltezzaTwips() const override { return immagine_.height() * TwipsPerPixel; }

    void Cls() override;
    void Line(double x1, double y1, double x2, double y2, uint32_t colore) override;
    void Box(double x1, double y1, double x2, double y2, uint32_t colore, bool pieno) override;
    void Stampa(double x, double y, const QString &testo) override;
    void Cerchio(double x, double y, double raggio, uint32_t colore, uint32_t riempimento) override;

    // RGB with red in the low byte; a code with the high bit set names a
    // system colour (0x8000000F the face of buttons).
    static QColor colore(uint32_t rgb);

protected:
    double LarghezzaTestoTwips(const QString &testo) const override;
    double AltezzaTestoTwips(const QString &testo) const override;
    void fontCambiato() override;

private:
    QPainter &pittore();
    void chiudiPittore();
    QFont font() const;
    const QFontMetricsF &metriche() const;
    // The pen of a line in that colour with the current style and width.
    QPen penna(uint32_t c) const;
    double px(double x) const { return TwipsX(x) / TwipsPerPixel; }
    double py(double y) const { return TwipsY(y) / TwipsPerPixel; }

    QImage immagine_;
    std::unique_ptr<QPainter> pittore_;
    mutable std::unique_ptr<QFontMetricsF> metriche_;
};
