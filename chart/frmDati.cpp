#include "chart/frmDati.h"
#include "chart/FinestraPrincipale.h"
#include "chart/SuperficieQt.h"
#include <QCloseEvent>
#include <QPainter>
#include <cmath>

namespace {
constexpr double Twips = SuperficieQt::TwipsPerPixel;
constexpr int XEtichetta = 50;
int px(double twips) { return static_cast<int>(std::lround(twips / Twips)); }
} // namespace

frmDati::frmDati(QWidget *proprietario)
    : QWidget(proprietario, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint |
                                Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmDati"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedWidth(px(LarghezzaInterna));
    setFixedHeight(6 * px(AltezzaRiga()));
}

int frmDati::AltezzaRiga() const
{
    return static_cast<int>(std::lround(fontMetrics().height() * Twips));
}

void frmDati::Aggiorna(const std::optional<RigheFinestraDati> &righe)
{
    righe_ = righe;
    if (righe_) {
        const int n = static_cast<int>(righe_->intestazione.size() + righe_->indicatori.size());
        setFixedHeight((n + 1) * px(AltezzaRiga()));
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
    const double larghezza = width() * Twips;
    const double altezza = height() * Twips;
    const double v = larghezza / 10 * 6;
    const auto testo = [&](double x, double y, const QString &s, uint32_t colore) {
        p.setPen(SuperficieQt::colore(colore));
        p.drawText(QPointF(px(x), px(y) + fontMetrics().ascent()), s);
    };
    const auto cornice = [&](double alto, double basso) {
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(QPoint(px(5), px(alto)), QPoint(px(larghezza - 25), px(basso))));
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
