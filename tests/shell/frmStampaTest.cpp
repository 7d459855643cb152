/*
 * Tests the print preview form: capturing a window area given in twips into a picture, fitting
 * that picture to a page and choosing the page orientation, saving it as a BMP, panning it in the
 * viewport with the scroll bars, and translating the window. The twip figures work out at 15 per
 * pixel, so 150 twips is 10 px. AnteprimaProva overrides the default printer lookup and the save
 * dialog, so no real printer or dialog is needed. MessaggiRegistrati records the warnings the form
 * shows, and the tests check that record.
 */
#include "TestSupport.h"
#include "chart/Grafico.h"
#include "core/Internationalization.h"
#include "shell/frmStampa.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {
// A window of 300 x 200 pixels: red, with a blue block at (20, 30) of 100 x 50.
class FinestraNota : public QWidget {
public:
    FinestraNota()
    {
        // The size and block position are what the pixel checks in the tests are worked out from.
        resize(300, 200);
        colora(this, Qt::red);
        blocco_ = new QWidget(this);
        blocco_->setGeometry(20, 30, 100, 50);
        colora(blocco_, Qt::blue);
    }

private:
    static void colora(QWidget *w, QColor c)
    {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, c);
        w->setPalette(p);
        // Without autofill the palette colour would not be painted and a grab would show the
        // default background instead of red or blue.
        w->setAutoFillBackground(true);
    }
    // It is created with this window as its Qt parent, so the window deletes it.
    QWidget *blocco_;
};

// A solid picture whose width and height alone decide the orientation in the printing test.
QPixmap Immagine(int larghezza, int altezza, QColor colore = Qt::green)
{
    QPixmap p(larghezza, altezza);
    p.fill(colore);
    return p;
}

// The preview with its save dialog answered by a fixed name (empty = cancel).
class AnteprimaProva : public frmStampa {
public:
    QString nomeScelto;
    // Counts the calls to the save dialog, so a test can tell that a cancel still asked once.
    int dialoghi = 0;
    bool conStampante = true; // false: a machine without a default printer

protected:
    QPrinterInfo StampantePredefinita() const override
    {
        // A default-constructed QPrinterInfo is null, which is how a machine with no default
        // printer looks to the form.
        return conStampante ? frmStampa::StampantePredefinita() : QPrinterInfo();
    }
    QString DialogoSalva() override
    {
        ++dialoghi;
        return nomeScelto;
    }
};

void Attiva(QWidget &w)
{
    // sendEvent delivers the activation at once, so the form's activation handling runs even when
    // the form was never shown.
    QEvent e(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&w, &e);
}
} // namespace

TEST(CatturaFinestra, TakesThePrintAreaInPixelsWithItsPixels)
{
    FinestraNota finestra;
    frmStampa f;
    // Twips of the window: top 10 px, full width, 180 px high.
    f.CatturaFinestra(&finestra, QStringLiteral("ACME"), 150, 0, 2700, 4500);
    // At 15 twips per pixel the area is top 10, left 0, height 180 and width 300. So picture (x,
    // y) is window (x, y + 10), and (5, 5) is window (5, 15), which is red.
    const QImage img = f.Immagine().toImage();
    ASSERT_EQ(img.size(), QSize(300, 180));
    EXPECT_EQ(f.Picture1->size(), QSize(300, 180));
    EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(20, 20), QColor(Qt::blue)); // window (20, 30)
    // (119, 69) is window (119, 79), the block's bottom-right pixel; the next pixel diagonally is
    // outside it.
    EXPECT_EQ(img.pixelColor(119, 69), QColor(Qt::blue));
    EXPECT_EQ(img.pixelColor(120, 70), QColor(Qt::red));
}

TEST(CatturaFinestra, ChartWindowGivesItsAreaBelowTheSliderAboveTheScrollBar)
{
    Grafico grafico;
    grafico.resize(600, 400);
    frmStampa f;
    f.CatturaFinestra(grafico, QStringLiteral("ACME"));
    // 255 twips of slider track and of scroll bar: 17 pixels each.
    ASSERT_EQ(f.Immagine().size(), QSize(600, 366));
    // The strip starts 17 px down and is 400 - 17 - 17 = 366 px high, so the picture must match a
    // grab of exactly that strip.
    EXPECT_EQ(f.Immagine().toImage(), grafico.grab(QRect(0, 17, 600, 366)).toImage());
}

TEST(CatturaFinestra, PreviewOpensWithTheWholePictureAndItsViewportGrowsWithTheWindow)
{
    Grafico grafico;
    grafico.resize(600, 400);
    frmStampa f;
    f.CatturaFinestra(grafico, QStringLiteral("ACME"));
    f.show();
    // Processing events lets the layout size Picture2 before the activation reads its size.
    QCoreApplication::processEvents();
    Attiva(f);
    EXPECT_GE(f.Picture2->width(), 600);
    EXPECT_GE(f.Picture2->height(), 366);
    // A maximum of 0 means the viewport holds the whole picture and there is nothing to pan.
    EXPECT_EQ(f.FlatScrollBarH->maximum(), 0);
    EXPECT_EQ(f.FlatScrollBarV->maximum(), 0);
    // Made smaller, the viewport pans over what it no longer shows.
    const QSize prima = f.Picture2->size();
    f.resize(f.size() - QSize(100, 60));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Picture2->size(), prima - QSize(100, 60));
    // The last bar value, picture width minus viewport width, brings the picture's right edge to
    // the viewport's right edge.
    EXPECT_EQ(f.FlatScrollBarH->maximum(), 600 - f.Picture2->width());
    EXPECT_EQ(f.FlatScrollBarV->maximum(), 366 - f.Picture2->height());
}

TEST(CatturaFinestra, AreaSizes)
{
    FinestraNota finestra;
    struct Caso {
        int left, top, width, height;
        QSize atteso;
    } casi[] = {
        {0, 0, 300, 200, QSize(300, 200)},
        {250, 150, 100, 100, QSize(100, 100)}, // partly outside: the size asked for
        {0, 0, 0, 50, QSize(0, 0)},            // empty area: empty picture
        {0, 0, 50, -3, QSize(0, 0)},
    };
    // CaptureWindow takes left, top, width and height in pixels, not twips. A zero or negative
    // width or height gives an empty pixmap.
    for (const Caso &c : casi) {
        const QPixmap p = frmStampa::CaptureWindow(&finestra, true, c.left, c.top, c.width, c.height);
        EXPECT_EQ(p.size(), c.atteso) << c.left << ',' << c.top << ',' << c.width << ',' << c.height;
    }
    // Left 10, top 20: picture (10, 10) is window (20, 30), the block's first blue pixel, and (9,
    // 9) is window (19, 29), still red.
    const QImage parziale = frmStampa::CaptureWindow(&finestra, true, 10, 20, 40, 40).toImage();
    EXPECT_EQ(parziale.pixelColor(9, 9), QColor(Qt::red));
    EXPECT_EQ(parziale.pixelColor(10, 10), QColor(Qt::blue)); // window (20, 30)
}

TEST(PrintPictureToFitPage, PrintedSizeKeepsTheProportions)
{
    struct Caso {
        QSizeF immagine, pagina, atteso;
    } casi[] = {
        {{100, 100}, {1000, 1400}, {1000, 1000}}, // square on a portrait page: full width
        {{200, 100}, {2000, 1000}, {2000, 1000}}, // same proportions: fills both exactly
        {{100, 400}, {1000, 1000}, {250, 1000}},  // tall: full height
        {{300, 100}, {1400, 1000}, {1400, 1400.0 / 3}},
    };
    for (const Caso &c : casi) {
        // The picture is scaled by the smaller of page/picture width and page/picture height. For
        // 300 x 100 on 1400 x 1000 the ratios are 4.67 and 10, so 4.67 gives 1400 x 466.67.
        const QSizeF s = frmStampa::DimensioniStampa(c.immagine, c.pagina);
        EXPECT_DOUBLE_EQ(s.width(), c.atteso.width());
        EXPECT_DOUBLE_EQ(s.height(), c.atteso.height());
    }
}

TEST(PrintPictureToFitPage, OrientationFollowsThePicture)
{
    CartellaTemporanea dir;
    struct Caso {
        QSize immagine;
        QPageLayout::Orientation attesa;
    } casi[] = {
        {{100, 100}, QPageLayout::Portrait},
        {{100, 101}, QPageLayout::Portrait},
        {{101, 100}, QPageLayout::Landscape},
    };
    int n = 0;
    for (const Caso &c : casi) {
        // A fresh printer for each case keeps the orientation set by one case from carrying into
        // the next.
        QPrinter stampante;
        // PDF output to a file lets printing run without a physical printer; a non-empty file
        // shows a page was written.
        stampante.setOutputFormat(QPrinter::PdfFormat);
        const QString file = dir.file(QStringLiteral("stampa%1.pdf").arg(++n));
        stampante.setOutputFileName(file);
        ASSERT_TRUE(frmStampa::PrintPictureToFitPage(stampante, Immagine(c.immagine.width(), c.immagine.height())));
        // Landscape is chosen only when the width is greater than the height, so a square and 100
        // x 101 both stay portrait.
        EXPECT_EQ(stampante.pageLayout().orientation(), c.attesa) << n;
        EXPECT_GT(QFile(file).size(), 0) << n;
    }
}

TEST(frmStampa, PrintWithoutADefaultPrinterTellsTheUser)
{
    MessaggiRegistrati messaggi;
    FinestraNota finestra;
    AnteprimaProva f;
    f.conStampante = false;
    f.CatturaFinestra(&finestra, QString(), 0, 0, 1500, 1500);
    // With the null default printer, the print button shows one warning titled "Attenzione"
    // instead of printing.
    f.CmdPrint->click();
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].titolo, QStringLiteral("Attenzione"));
}

TEST(frmStampa, SavesAReadableBitmapReplacingAnExistingFile)
{
    MessaggiRegistrati messaggi;
    CartellaTemporanea dir;
    // The file already holds text, so loading it back as a BMP proves it was replaced.
    dir.scrivi(QStringLiteral("grafico.bmp"), "old contents");
    FinestraNota finestra;
    frmStampa f;
    f.CatturaFinestra(&finestra, QString(), 450, 0, 2250, 3000);
    // 450, 2250 and 3000 twips are top 30, height 150 and width 200 px. So picture (30, 10) is
    // window (30, 40), inside the block.
    ASSERT_TRUE(f.SalvaImmagine(dir.file(QStringLiteral("grafico.bmp"))));
    QImage letta;
    ASSERT_TRUE(letta.load(dir.file(QStringLiteral("grafico.bmp")), "BMP"));
    EXPECT_EQ(letta.size(), QSize(200, 150));
    EXPECT_EQ(letta.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(letta.pixelColor(30, 10), QColor(Qt::blue)); // window (30, 40)
    EXPECT_TRUE(messaggi.messaggi.empty());
}

TEST(frmStampa, UnwritableFileTellsTheUserAndEmptyPictureSavesNothing)
{
    MessaggiRegistrati messaggi;
    CartellaTemporanea dir;
    FinestraNota finestra;
    frmStampa f;
    f.CatturaFinestra(&finestra, QString(), 0, 0, 1500, 1500);
    const QString senzaCartella = dir.file(QStringLiteral("manca/grafico.bmp"));
    // A path in a missing folder cannot be written; the one message names that path.
    EXPECT_FALSE(f.SalvaImmagine(senzaCartella));
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_TRUE(messaggi.messaggi[0].testo.contains(senzaCartella));

    frmStampa vuota;
    vuota.CatturaFinestra(&finestra, QString(), 0, 0, 0, 0);
    // A zero area gives an empty picture, which is not saved and creates no file.
    EXPECT_FALSE(vuota.SalvaImmagine(dir.file(QStringLiteral("vuota.bmp"))));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("vuota.bmp"))));
}

TEST(frmStampa, CancelInTheSaveDialogWritesNothing)
{
    MessaggiRegistrati messaggi;
    CartellaTemporanea dir;
    FinestraNota finestra;
    AnteprimaProva f;
    f.CatturaFinestra(&finestra, QString(), 0, 0, 1500, 1500);
    // An empty name counts as a cancel: the dialog was asked once, yet the folder stays empty.
    f.CmdSalva->click();
    EXPECT_EQ(f.dialoghi, 1);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // The upper-case extension is still accepted and written.
    f.nomeScelto = dir.file(QStringLiteral("scelto.BMP"));
    f.CmdSalva->click();
    ASSERT_TRUE(QFile::exists(f.nomeScelto));
    // A later cancel does not save again under the earlier name.
    const auto dimensione = QFile(f.nomeScelto).size();
    QFile::remove(f.nomeScelto);
    f.nomeScelto.clear();
    // The file is removed before this cancel, so an empty folder shows the earlier name was not
    // reused.
    f.CmdSalva->click();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_GT(dimensione, 0);
    EXPECT_TRUE(messaggi.messaggi.empty());
}

TEST(frmStampa, ScrollBarsPanThePictureInTheViewport)
{
    // A picture larger than any screen.
    FinestraNota finestra;
    finestra.resize(3000, 2000);
    frmStampa f;
    // 30000 by 45000 twips is 2000 by 3000 px, the whole enlarged window.
    f.CatturaFinestra(&finestra, QString(), 0, 0, 30000, 45000);
    Attiva(f);
    EXPECT_EQ(f.FlatScrollBarH->minimum(), 0);
    EXPECT_EQ(f.FlatScrollBarH->maximum(), 3000 - f.Picture2->width());
    EXPECT_EQ(f.FlatScrollBarV->maximum(), 2000 - f.Picture2->height());
    f.FlatScrollBarH->setValue(120);
    f.FlatScrollBarV->setValue(30);
    // The bar values move the picture by the opposite amounts inside the viewport.
    EXPECT_EQ(f.Picture1->pos(), QPoint(-120, -30));

    // Activation puts the bars back at the start.
    Attiva(f);
    EXPECT_EQ(f.FlatScrollBarH->value(), 0);
    EXPECT_EQ(f.Picture1->pos(), QPoint(0, 0));

    // A picture smaller than the viewport leaves nothing to pan.
    frmStampa piccola;
    piccola.CatturaFinestra(&finestra, QString(), 0, 0, 1500, 1500);
    Attiva(piccola);
    EXPECT_EQ(piccola.FlatScrollBarH->maximum(), 0);
    EXPECT_EQ(piccola.FlatScrollBarV->maximum(), 0);
}

TEST(frmStampa, ShippedLanguageFileTranslatesTheWindow)
{
    MessaggiRegistrati messaggi;
    ASSERT_TRUE(Internationalization::CaricaLingua(QStringLiteral(VELARIX_SOURCE_DIR "/resources/Lingua.ini")));
    // The language is set before the form is built, so its constructor applies the translation. It
    // is cleared right after, so later tests see no current language.
    Globale::LinguaCorrente = QStringLiteral("English");
    frmStampa f;
    Globale::LinguaCorrente.clear();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Print preview"));
    EXPECT_EQ(f.CmdPrint->text(), QStringLiteral("Print"));
    EXPECT_EQ(f.CmdSalva->text(), QStringLiteral("Save image"));
    EXPECT_TRUE(messaggi.messaggi.empty());
}
