/*
 * Print preview for a chart. It grabs a region of a chart window into a pixmap and shows it in a
 * clipped viewport that two scroll bars pan. From there it can send the picture to the default
 * printer, scaled to fit the page, or save it as a BMP file. Printing and saving both act on
 * immagine_, the one picture the window holds, so CatturaFinestra must run first. With no picture,
 * printing sends nothing and saving reports a failure. The scroll ranges are recomputed from the
 * picture and viewport sizes on every activation and resize.
 */
#include "shell/frmStampa.h"
#include "finestre/FinestraElenco.h"
#include "chart/Grafico.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "shell/TraduciForm.h"
#include "core/Twips.h"
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

using Internationalization::TraduciMessaggio;

namespace {
// The viewport as designed: the least the window opens with.
const QSize vistaMinima = Twips::Dimensioni(7875, 4395);

// p1 is passed to TraduciMessaggio along with the text; the save message uses it as the file name
// for its {1}.
void avviso(const QString &testo, const QString &p1 = QString())
{
    Messaggi::corrente().mostra(TraduciMessaggio(testo, QString(), p1), TraduciMessaggio(QStringLiteral("Attenzione")),
                                Messaggi::Pulsanti::Ok, Messaggi::Icona::Avviso);
}
} // namespace

frmStampa::frmStampa(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
{
    setObjectName(QStringLiteral("frmStampa"));
    setWindowTitle(QStringLiteral("Anteprima di Stampa"));

    CmdPrint = new QPushButton(QStringLiteral("Stampa"), this);
    CmdPrint->setObjectName(QStringLiteral("CmdPrint"));
    CmdSalva = new QPushButton(QStringLiteral("Salva Immagine"), this);
    CmdSalva->setObjectName(QStringLiteral("CmdSalva"));
    // Buttons in a QDialog are auto-default, so Enter would press one of them; turning this off
    // keeps Enter from printing or saving.
    for (QPushButton *b : {CmdPrint, CmdSalva}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(Twips::Pixel(495));
    }

    // The viewport clips the picture, which moves inside it.
    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    // Expanding lets the viewport take any room the window gains.
    Picture2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // As a child of the viewport, the picture is clipped to it, and moving the picture pans the
    // view.
    Picture1 = new QLabel(Picture2);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->move(0, 0);

    FlatScrollBarV = new QScrollBar(Qt::Vertical, this);
    FlatScrollBarV->setObjectName(QStringLiteral("FlatScrollBarV"));
    FlatScrollBarH = new QScrollBar(Qt::Horizontal, this);
    FlatScrollBarH->setObjectName(QStringLiteral("FlatScrollBarH"));

    // The buttons on the left; the viewport grows with the window, its scroll
    // bars along its right and bottom edges.
    auto *pulsanti = new QVBoxLayout;
    pulsanti->addWidget(CmdPrint);
    pulsanti->addWidget(CmdSalva);
    pulsanti->addStretch();
    auto *layout = new QGridLayout(this);
    layout->setSpacing(Twips::Pixel(45));
    layout->setContentsMargins(Twips::Pixel(60), Twips::Pixel(60), Twips::Pixel(60), Twips::Pixel(60));
    // The button column spans both grid rows of column 0.
    layout->addLayout(pulsanti, 0, 0, 2, 1);
    layout->addWidget(Picture2, 0, 1);
    layout->addWidget(FlatScrollBarV, 0, 2);
    // The horizontal bar sits only under the viewport's column, so the corner cell at row 1,
    // column 2 stays empty.
    layout->addWidget(FlatScrollBarH, 1, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(0, 1);

    connect(CmdPrint, &QPushButton::clicked, this, [this] { CmdPrint_Click(); });
    connect(CmdSalva, &QPushButton::clicked, this, [this] { CmdSalva_Click(); });
    // A value v moves the picture v pixels left. For v = 120 the view starts at the picture's
    // column 120.
    connect(FlatScrollBarH, &QScrollBar::valueChanged, this, [this](int v) { Picture1->move(-v, Picture1->y()); });
    connect(FlatScrollBarV, &QScrollBar::valueChanged, this, [this](int v) { Picture1->move(Picture1->x(), -v); });

    Internationalization::TraduciForm(this);
    // A captured picture widens the viewport.
    FinestraElenco::Apri(this, {{Picture2, vistaMinima}});
}

void frmStampa::CatturaFinestra(Grafico &F, const QString &Titolo)
{
    // The chart supplies its print rectangle as top, left, height and width, in that order in this
    // overload.
    CatturaFinestra(&F, Titolo, F.TopPrint(), F.LeftPrint(), F.HeightPrint(), F.WidthPrint());
}

void frmStampa::CatturaFinestra(QWidget *F, const QString & /*Titolo*/, int32_t TopPrint, int32_t LeftPrint,
                                int32_t HeightPrint, int32_t WidthPrint)
{
    // Client is true, so the chart itself is grabbed rather than its sub-window frame. Each value
    // goes through Twips::Pixel and is reordered to left, top, width, height.
    immagine_ = CaptureWindow(F, true, Twips::Pixel(LeftPrint), Twips::Pixel(TopPrint), Twips::Pixel(WidthPrint), Twips::Pixel(HeightPrint));
    Picture1->setPixmap(immagine_);
    // The label is sized to the whole picture so that Intervalli's ranges cover all of it.
    Picture1->resize(immagine_.size());
    // The whole picture when the screen has room for it.
    FinestraElenco::Apri(this, {{Picture2, immagine_.size().expandedTo(vistaMinima)}});
}

QPixmap frmStampa::CaptureWindow(QWidget *hWndSrc, bool Client, int32_t LeftSrc, int32_t TopSrc, int32_t WidthSrc,
                                 int32_t HeightSrc)
{
    // A null pixmap means nothing to print, and saving it fails.
    if (!hWndSrc || WidthSrc <= 0 || HeightSrc <= 0)
        return QPixmap();
    QWidget *sorgente = hWndSrc;
    // Without Client, and only when the parent is an MDI sub-window, the frame with its title bar
    // is grabbed instead, and the coordinates are taken relative to that frame.
    if (!Client)
        if (auto *cornice = qobject_cast<QMdiSubWindow *>(hWndSrc->parentWidget()))
            sorgente = cornice;
    QPixmap risultato(WidthSrc, HeightSrc);
    // Black fills any part of the requested rectangle that lies off the widget.
    risultato.fill(Qt::black);
    // Only what lies on the window is copied; grab() would clip the size.
    const QRect richiesto(LeftSrc, TopSrc, WidthSrc, HeightSrc);
    // For a request at (-10, 0) of 100x50 on an 80x40 widget, the visible part is (0, 0) 80x40. It
    // is drawn at offset (10, 0), and the rest stays black.
    const QRect visibile = richiesto & sorgente->rect();
    if (!visibile.isEmpty()) {
        QPainter p(&risultato);
        p.drawPixmap(visibile.topLeft() - richiesto.topLeft(), sorgente->grab(visibile));
    }
    return risultato;
}

QSizeF frmStampa::DimensioniStampa(QSizeF immagine, QSizeF pagina)
{
    // The side whose ratio is relatively wider decides the scale. Take an 800x400 image (ratio 2)
    // on a 600x800 page (ratio 0.75): since 2 >= 0.75, the result is 600x300.
    const double PicRatio = immagine.width() / immagine.height();
    const double PrnRatio = pagina.width() / pagina.height();
    if (PicRatio >= PrnRatio)
        return QSizeF(pagina.width(), pagina.width() / PicRatio);
    // For a 400x800 image (ratio 0.5) on the same page, the height limits: 800 x 0.5 gives
    // 400x800.
    return QSizeF(pagina.height() * PicRatio, pagina.height());
}

bool frmStampa::PrintPictureToFitPage(QPrinter &Prn, const QPixmap &Pic)
{
    if (Pic.isNull())
        return true; // nothing to print
    // The orientation comes first: it decides the printable area.
    Prn.setPageOrientation(Pic.height() >= Pic.width() ? QPageLayout::Portrait : QPageLayout::Landscape);
    QPainter p;
    if (!p.begin(&Prn))
        return false;
    // Device pixels match the painter's coordinates on the printer. The picture is drawn from the
    // top-left of this area, not centred.
    const QSizeF area = Prn.pageRect(QPrinter::DevicePixel).size();
    const QSizeF stampa = DimensioniStampa(QSizeF(Pic.size()), area);
    p.drawPixmap(QRectF(QPointF(0, 0), stampa), Pic, QRectF(Pic.rect()));
    // A failed end is returned as a failed print.
    return p.end();
}

void frmStampa::CmdPrint_Click()
{
    const QPrinterInfo predefinita = StampantePredefinita();
    if (predefinita.isNull()) {
        avviso(QStringLiteral("Non è installata nessuna stampante predefinita. Installare una stampante e riprovare."));
        return;
    }
    // HighResolution gives the printer's full resolution, so the page area in device pixels is
    // large.
    QPrinter stampante(predefinita, QPrinter::HighResolution);
    if (!PrintPictureToFitPage(stampante, immagine_))
        avviso(QStringLiteral("La stampa non è riuscita. Controllare la stampante e riprovare."));
}

QPrinterInfo frmStampa::StampantePredefinita() const { return QPrinterInfo::defaultPrinter(); }

QString frmStampa::DialogoSalva()
{
    QFileDialog dialogo(this);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    // The suffix is appended when the chosen name has none.
    dialogo.setDefaultSuffix(QStringLiteral("BMP"));
    dialogo.setNameFilter(QStringLiteral("Bitmap Image (*.bmp)"));
    dialogo.setOption(QFileDialog::DontConfirmOverwrite); // an existing file is replaced
    if (dialogo.exec() != QDialog::Accepted)
        return QString();
    // value(0) yields an empty string on an empty list, which CmdSalva_Click treats like a cancel.
    return dialogo.selectedFiles().value(0);
}

void frmStampa::CmdSalva_Click()
{
    const QString file = DialogoSalva();
    if (!file.isEmpty())
        SalvaImmagine(file);
}

bool frmStampa::SalvaImmagine(const QString &file)
{
    // Written aside and put in place whole: a failed write leaves the old file.
    // The flush is checked: commit ignores a write that fails only there.
    QSaveFile destinazione(file);
    // The && chain stops at the first failure. An uncommitted QSaveFile is discarded when it is
    // destroyed, so no partial file replaces the target.
    const bool ok = !immagine_.isNull() && destinazione.open(QIODevice::WriteOnly) &&
                    immagine_.save(&destinazione, "BMP") && destinazione.flush() && destinazione.commit();
    if (!ok)
        avviso(QStringLiteral("Impossibile salvare l'immagine nel file {1}. Controllare il percorso e i permessi "
                              "della cartella e riprovare."),
               file);
    return ok;
}

void frmStampa::Form_Activate()
{
    // The ranges are recomputed on each activation, and both bars go back to 0, which moves the
    // picture to the top-left.
    Intervalli();
    FlatScrollBarH->setValue(0);
    // Paging moves farther than a single step, for the keyboard and clicks on the bar's track.
    FlatScrollBarH->setPageStep(Twips::Pixel(200));
    FlatScrollBarH->setSingleStep(Twips::Pixel(50));
    FlatScrollBarV->setValue(0);
    FlatScrollBarV->setPageStep(Twips::Pixel(200));
    FlatScrollBarV->setSingleStep(Twips::Pixel(50));
}

void frmStampa::Intervalli()
{
    // Ranges in pixels: a picture smaller than the viewport leaves nothing to pan.
    FlatScrollBarH->setRange(0, std::max(0, Picture1->width() - Picture2->width()));
    FlatScrollBarV->setRange(0, std::max(0, Picture1->height() - Picture2->height()));
}

void frmStampa::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    Intervalli();
}

bool frmStampa::event(QEvent *e)
{
    // Every activation of the window, including a return from another window, resets the scroll
    // position before the event is passed on.
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(e);
}
