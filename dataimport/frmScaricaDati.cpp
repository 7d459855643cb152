/*
 * Shows one clickable label with the download address, whose font grows while the pointer is over
 * it. The event filter on the label enlarges the text to 12 points on hover. On button release it
 * opens the address with the desktop's handler and closes the dialog. Mouse moves over the dialog
 * around the label shrink the text back to 10 points.
 */
#include "dataimport/frmScaricaDati.h"
#include "dataimport/TraduttoreForm.h"
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>

const char *const frmScaricaDati::Indirizzo = "https://www.velarix.example/";

frmScaricaDati::frmScaricaDati(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmScaricaDati"));
    setWindowTitle(QStringLiteral("Scarica Dati"));
    // The dialog deletes itself on close, so the caller must not use its pointer after a click.
    setAttribute(Qt::WA_DeleteOnClose);
    // Without tracking, move events arrive only while a button is held, so neither the growth nor
    // the shrink would happen.
    setMouseTracking(true);
    lblScaricaDati = new QLabel(QString::fromLatin1(Indirizzo));
    lblScaricaDati->setObjectName(QStringLiteral("lblScaricaDati"));
    lblScaricaDati->setTextFormat(Qt::PlainText);
    lblScaricaDati->setStyleSheet(QStringLiteral("color: blue"));
    lblScaricaDati->setCursor(Qt::PointingHandCursor);
    lblScaricaDati->setToolTip(QStringLiteral("Clicca qui per andare alla pagina"));
    lblScaricaDati->setMouseTracking(true);
    lblScaricaDati->installEventFilter(this);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    lblScaricaDati->setFont(f);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblScaricaDati);
    TraduttoreForm::traduci(this);
}

void frmScaricaDati::dimensione(double punti)
{
    QFont f = lblScaricaDati->font();
    f.setPointSizeF(punti);
    lblScaricaDati->setFont(f);
}

bool frmScaricaDati::eventFilter(QObject *o, QEvent *e)
{
    if (o == lblScaricaDati) {
        if (e->type() == QEvent::MouseMove) {
            // Returning true keeps the move away from the dialog, whose handler would shrink the
            // text again.
            if (lblScaricaDati->font().pointSizeF() < 12)
                dimensione(12);
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease) {
            QDesktopServices::openUrl(QUrl(QString::fromLatin1(Indirizzo)));
            close();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void frmScaricaDati::mouseMoveEvent(QMouseEvent *e)
{
    // The 9.75-point start is below 10 and is left as is.
    if (lblScaricaDati->font().pointSizeF() > 10)
        dimensione(10);
    QDialog::mouseMoveEvent(e);
}
