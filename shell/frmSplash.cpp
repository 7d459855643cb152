#include "shell/frmSplash.h"
#include "core/Internationalization.h"
#include "shell/TraduciForm.h"
#include "core/Twips.h"
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

namespace {
constexpr int versioneMaggiore = 3, versioneMinore = 5, revisione = 0;
// The program's logo: a price line over a gradient with the name.
QPixmap logo(const QSize &dimensione)
{
    QPixmap pm(dimensione);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, dimensione.height());
    g.setColorAt(0, QColor(20, 50, 110));
    g.setColorAt(1, QColor(60, 120, 190));
    p.fillRect(pm.rect(), g);
    const int w = dimensione.width(), h = dimensione.height();
    p.setPen(QPen(QColor(255, 210, 80), 3));
    const double punti[] = {0.80, 0.72, 0.76, 0.60, 0.64, 0.50, 0.55, 0.38, 0.44, 0.30, 0.34};
    QPolygonF linea;
    for (int i = 0; i < 11; ++i)
        linea << QPointF(w * (0.05 + 0.09 * i), h * punti[i]);
    p.drawPolyline(linea);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(h / 6);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, h / 12, w, h / 4), Qt::AlignCenter, QStringLiteral("Velarix"));
    return pm;
}
} // namespace

frmSplash::frmSplash(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(Twips::Rettangolo(0, 0, 9270, 5055).size());
    auto *fraMainFrame = new QFrame(this);
    fraMainFrame->setObjectName(QStringLiteral("fraMainFrame"));
    fraMainFrame->setFrameShape(QFrame::Box);
    fraMainFrame->setGeometry(rect());
    auto *picLogo = new QLabel(fraMainFrame);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    picLogo->setGeometry(Twips::Rettangolo(90, 180, 6060, 4725));
    picLogo->setPixmap(logo(picLogo->size()));
    lblVersion = new QLabel(QStringLiteral("Versione"), fraMainFrame);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setTextFormat(Qt::PlainText);
    lblVersion->setGeometry(Twips::Rettangolo(6300, 2115, 2820, 1290));
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblVersion->setWordWrap(true);
    QFont grassetto = lblVersion->font();
    grassetto.setPointSize(12);
    grassetto.setBold(true);
    lblVersion->setFont(grassetto);
    auto *lblProdotto = new QLabel(QStringLiteral("Velarix"), fraMainFrame);
    lblProdotto->setObjectName(QStringLiteral("lblProdotto"));
    lblProdotto->setTextFormat(Qt::PlainText);
    lblProdotto->setGeometry(Twips::Rettangolo(6300, 300, 2820, 600));
    lblProdotto->setAlignment(Qt::AlignRight);
    QFont titolo = grassetto;
    titolo.setPointSize(18);
    lblProdotto->setFont(titolo);
    auto *lblDescrizione = new QLabel(QStringLiteral("Analisi tecnica dei titoli"), fraMainFrame);
    lblDescrizione->setObjectName(QStringLiteral("lblDescrizione"));
    lblDescrizione->setTextFormat(Qt::PlainText);
    lblDescrizione->setGeometry(Twips::Rettangolo(6300, 1000, 2820, 900));
    lblDescrizione->setAlignment(Qt::AlignRight);
    lblDescrizione->setWordWrap(true);
    cmdOK = new QPushButton(QStringLiteral("OK"), fraMainFrame);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Twips::Rettangolo(8325, 3735, 840, 375));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

QString frmSplash::TestoVersione(const QString &lingua)
{
    QString testo = QStringLiteral("Version %1.%2.%3").arg(versioneMaggiore).arg(versioneMinore).arg(revisione);
    if (!lingua.isEmpty())
        testo += QStringLiteral(" (%1)").arg(lingua);
    return testo;
}

void frmSplash::Carica()
{
    lblVersion->setText(TestoVersione(Globale::LinguaCorrente));
    cmdOK->setVisible(AboutScreen);
    Internationalization::TraduciForm(this);
}
