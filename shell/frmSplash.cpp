/*
 * Builds the frameless start-up window, which doubles as the about box: a logo painted in code on
 * the left, and on the right the product name, a description, the version text and an OK button.
 * The constructor only lays out the widgets. Carica must follow it, after AboutScreen has been
 * set, to fill in the version text, show or hide OK and translate the captions. OK accepts the
 * dialog.
 */
#include "shell/frmSplash.h"
#include "core/Internationalization.h"
#include "shell/TraduciForm.h"
#include "core/Twips.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The three parts of the version number, which TestoVersione joins with dots.
constexpr int versioneMaggiore = 3, versioneMinore = 5, revisione = 0;
// The program's logo: a price line over a gradient with the name.
QPixmap logo(const QSize &dimensione)
{
    QPixmap pm(dimensione);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A vertical gradient from the top edge to the bottom edge, so the colour depends only on y.
    QLinearGradient g(0, 0, 0, dimensione.height());
    g.setColorAt(0, QColor(20, 50, 110));
    g.setColorAt(1, QColor(60, 120, 190));
    p.fillRect(pm.rect(), g);
    const int w = dimensione.width(), h = dimensione.height();
    p.setPen(QPen(QColor(255, 210, 80), 3));
    // Each value is a point's height as a fraction from the top, so smaller values sit higher on
    // the logo.
    const double punti[] = {0.80, 0.72, 0.76, 0.60, 0.64, 0.50, 0.55, 0.38, 0.44, 0.30, 0.34};
    QPolygonF linea;
    // The eleven points are spread across the width, from 5% at i = 0 to 95% at i = 10; on a
    // 400-pixel width that is x = 20 to x = 380.
    for (int i = 0; i < 11; ++i)
        linea << QPointF(w * (0.05 + 0.09 * i), h * punti[i]);
    p.drawPolyline(linea);
    QFont f(QStringLiteral("DejaVu Sans"));
    // The text size follows the logo's height: a 300-pixel-high logo gets 50-pixel text.
    f.setPixelSize(h / 6);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // The name is centred in a band from a twelfth to a third of the height.
    p.drawText(QRect(0, h / 12, w, h / 4), Qt::AlignCenter, QStringLiteral("Velarix"));
    return pm;
}
} // namespace

frmSplash::frmSplash(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    auto *fraMainFrame = new QFrame(this);
    fraMainFrame->setObjectName(QStringLiteral("fraMainFrame"));
    fraMainFrame->setFrameShape(QFrame::Box);
    auto *picLogo = new QLabel(fraMainFrame);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    picLogo->setPixmap(logo(Twips::Dimensioni(6060, 4725)));
    // Placeholder text that Carica replaces with TestoVersione.
    lblVersion = new QLabel(QStringLiteral("Versione"), fraMainFrame);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setTextFormat(Qt::PlainText);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QFont grassetto = lblVersion->font();
    grassetto.setPointSize(12);
    grassetto.setBold(true);
    lblVersion->setFont(grassetto);
    auto *lblProdotto = new QLabel(QStringLiteral("Velarix"), fraMainFrame);
    lblProdotto->setObjectName(QStringLiteral("lblProdotto"));
    lblProdotto->setTextFormat(Qt::PlainText);
    lblProdotto->setAlignment(Qt::AlignRight);
    // The product name reuses the bold version font at a larger size.
    QFont titolo = grassetto;
    titolo.setPointSize(18);
    lblProdotto->setFont(titolo);
    auto *lblDescrizione = new QLabel(QStringLiteral("Analisi tecnica dei titoli"), fraMainFrame);
    lblDescrizione->setObjectName(QStringLiteral("lblDescrizione"));
    lblDescrizione->setTextFormat(Qt::PlainText);
    lblDescrizione->setAlignment(Qt::AlignRight);
    cmdOK = new QPushButton(QStringLiteral("OK"), fraMainFrame);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // The logo on the left; on the right the name, the description, the
    // version and, in the about box, OK at the bottom.
    auto *destra = new QVBoxLayout;
    destra->addWidget(lblProdotto);
    destra->addWidget(lblDescrizione);
    // A gap of one line of the description's font between the description and the version.
    destra->addSpacing(lblDescrizione->fontMetrics().height());
    destra->addWidget(lblVersion);
    // The stretch pushes OK to the bottom of the column.
    destra->addStretch();
    destra->addWidget(cmdOK, 0, Qt::AlignRight);
    auto *fila = new QHBoxLayout(fraMainFrame);
    fila->addWidget(picLogo);
    fila->addLayout(destra);
    // No title bar: the frame fills the window, whose size follows it.
    auto *cornice = new QVBoxLayout(this);
    cornice->setContentsMargins(0, 0, 0, 0);
    cornice->addWidget(fraMainFrame);
    // The window takes the layout's size hint and cannot be resized by the user, so hiding OK
    // shrinks it to fit.
    cornice->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

QString frmSplash::TestoVersione(const QString &lingua)
{
    // For a language "English" this yields "Version" and the three parts joined by dots, followed
    // by " (English)".
    QString testo = QStringLiteral("Version %1.%2.%3").arg(versioneMaggiore).arg(versioneMinore).arg(revisione);
    // With an empty language the text has no bracketed suffix.
    if (!lingua.isEmpty())
        testo += QStringLiteral(" (%1)").arg(lingua);
    return testo;
}

void frmSplash::Carica()
{
    lblVersion->setText(TestoVersione(Globale::LinguaCorrente));
    // OK is shown only in the about box.
    cmdOK->setVisible(AboutScreen);
    Internationalization::TraduciForm(this);
}
