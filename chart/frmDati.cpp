#include "chart/frmDati.h"
#include "chart/FinestraPrincipale.h"
#include "chart/SuperficieQt.h"
#include <QCloseEvent>
#include <QPainter>
#include <cmath>

namespace {
constexpr double TwipsPerPixel = SuperficieQt::TwipsPerPixel;
constexpr int XEtichetta = 50;
} // namespace

frmDati::frmDati(QWidget *proprietario)
    : QWidget(proprietario, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint |
                                Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmDati"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedWidth(Twips::Pixel(LarghezzaInterna));
    setFixedHeight(6 * Twips::Pixel(AltezzaRiga()));
}

int frmDati::AltezzaRiga() const
{
    return static_cast<int>(std::lround(fontMetrics().height() * TwipsPerPixel));
}

void frmDati::Aggiorna(const std::optional<RigheFinestraDati> &righe)
{
    righe_ = righe;
    if (righe_) {
        const int n = static_cast<int>(righe_->intestazione.size() + righe_->indicatori.size());
        setFixedHeight((n + 1) * Twips::Pixel(AltezzaRiga()));
    }
    update();
}

void frmDati::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    raise();
}

void frmDati::closeEvent(QCloseEvent *e)
{
    // Closed by the user: the data-window item loses its check mark, so the
    // updates stop and the next cursor move does not show it again.
    if (FinestraPrincipale *p = Principale())
        p->Spunta(FinestraPrincipale::VoceMenu::mnuFinestraDati, false);
    e->accept();
}

void frmDati::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (!righe_)
        return;
    const double r = AltezzaRiga();
    const double larghezza = width() * TwipsPerPixel;
    const double altezza = height() * TwipsPerPixel;
    const double v = larghezza / 10 * 6;
    const auto testo = [&](double x, double y, const QString &s, uint32_t colore) {
        p.setPen(SuperficieQt::colore(colore));
        p.drawText(QPointF(Twips::Pixel(x), Twips::Pixel(y) + fontMetrics().ascent()), s);
    };
    const auto cornice = [&](double alto, double basso) {
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(QPoint(Twips::Pixel(5), Twips::Pixel(alto)), QPoint(Twips::Pixel(larghezza - 25), Twips::Pixel(basso))));
    };
    double y = 0;
    for (const RigheFinestraDati::Riga &riga : righe_->intestazione) {
        testo(XEtichetta, y, riga.etichetta, 0);
        testo(v, y, riga.valore, 0);
        y += r;
    }
    cornice(2, 5 * r);
    y = 4 * r + r / 2;
    const double alto2 = y + r - 25;
    for (const RigheFinestraDati::Riga &riga : righe_->indicatori) {
        y += r;
        testo(XEtichetta, y, riga.etichetta, riga.colore);
        testo(v, y, riga.valore, riga.colore);
    }
    cornice(alto2, altezza - 25);
}
