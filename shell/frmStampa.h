#pragma once
// The print preview: holds a picture of a chart window's print area taken
// from the screen, shows it in a viewport panned by two scroll bars, prints it
// on the default printer scaled to one page, or saves it as a bitmap file.
#include <QPrinterInfo>
#include <QDialog>
#include <QPixmap>
#include <QSizeF>
#include <cstdint>

class Grafico;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollBar;

class frmStampa : public QDialog {
    Q_OBJECT
public:
    explicit frmStampa(QWidget *parent = nullptr);

    // Captures the print area of the chart window F. Titolo is the security
    // name; the picture does not use it.
    void CatturaFinestra(Grafico &F, const QString &Titolo);
    // Captures the print area of F, given in twips of F's client area (the
    // chart window's TopPrint, LeftPrint, HeightPrint, WidthPrint). Titolo is
    // the security name; the picture does not use it.
    void CatturaFinestra(QWidget *F, const QString &Titolo, int32_t TopPrint, int32_t LeftPrint,
                         int32_t HeightPrint, int32_t WidthPrint);
    // WidthSrc x HeightSrc pixels from (LeftSrc, TopSrc) of the window's client
    // area, or of the whole window with its frame when Client is false. An
    // empty area gives an empty picture.
    static QPixmap CaptureWindow(QWidget *hWndSrc, bool Client, int32_t LeftSrc, int32_t TopSrc, int32_t WidthSrc,
                                 int32_t HeightSrc);
    // Prints the picture as large as the page allows, proportions kept;
    // portrait when it is at least as tall as wide. False when the printer
    // could not start.
    static bool PrintPictureToFitPage(QPrinter &Prn, const QPixmap &Pic);
    // Printed size of a picture on a printable area: the full width when the
    // picture is proportionally wider than the area, else the full height.
    static QSizeF DimensioniStampa(QSizeF immagine, QSizeF pagina);

    // Writes the picture as a Windows bitmap, replacing an existing file;
    // tells the user when it cannot.
    bool SalvaImmagine(const QString &file);
    const QPixmap &Immagine() const { return immagine_; }

    QPushButton *CmdPrint, *CmdSalva;
    QWidget *Picture2;
    QLabel *Picture1;
    QScrollBar *FlatScrollBarV, *FlatScrollBarH;

protected:
    // The save dialog; an empty name when the user cancels.
    virtual QString DialogoSalva();
    // The system's default printer; null when none is installed.
    virtual QPrinterInfo StampantePredefinita() const;
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void CmdPrint_Click();
    void CmdSalva_Click();
    void Form_Activate();
    // The scroll bars follow the picture and the viewport's size.
    void Intervalli();

    QPixmap immagine_;
};
