#include "chart/SuperficieQt.h"
#include "SuperficieRegistrata.h"
#include <QGuiApplication>
#include <QPalette>
#include <limits>
#include <gtest/gtest.h>

TEST(Superficie, ScalaUtenteConValoriVersoLAlto)
{
    // 1000 x 500 pixels, 20000 units across, 12 at the top and 10 at the bottom
    SuperficieRegistrata s(15000, 7500);
    s.Scale(0, 12, 20000, 10);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 20000);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), -2);
    EXPECT_DOUBLE_EQ(s.TwipsX(10000), 7500);
    EXPECT_DOUBLE_EQ(s.TwipsY(12), 0);
    EXPECT_DOUBLE_EQ(s.TwipsY(11), 3750);
    EXPECT_DOUBLE_EQ(s.XUtente(7500), 10000);
    EXPECT_DOUBLE_EQ(s.YUtente(7500), 10);
    // a line of text is 7500 / (8.25 * 24) of the pane; negative upwards
    s.setFontSize(10);
    EXPECT_DOUBLE_EQ(s.TextHeight("A"), -2.0 * 240 / 7500);
    EXPECT_DOUBLE_EQ(s.TextWidth("AB"), 2 * 100 * 20000.0 / 15000);
}

TEST(Superficie, SenzaScalaLeUnitaSonoTwips)
{
    SuperficieRegistrata s(855, 3000);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 855);
    EXPECT_DOUBLE_EQ(s.TwipsY(300), 300);
}

TEST(Superficie, ColoriConIlRossoNelByteBasso)
{
    EXPECT_EQ(Superficie::RGB(255, 0, 0), 255u);
    EXPECT_EQ(Superficie::RGB(0, 0, 230), 15073280u);
    EXPECT_EQ(SuperficieQt::colore(Superficie::RGB(150, 100, 50)), QColor(150, 100, 50));
}

TEST(SuperficieQt, DisegnaNeiPixelDellaScala)
{
    SuperficieQt s(QSize(200, 100));
    s.setBackColor(Superficie::RGB(255, 255, 255));
    s.Cls();
    s.Scale(0, 100, 20000, 0);
    // filled box over the middle tenth horizontally, lower half vertically
    s.Box(9000, 0, 11000, 50, Superficie::RGB(0, 0, 200), true);
    s.Line(0, 90, 20000, 90, Superficie::RGB(255, 0, 0));
    const QImage &img = s.immagine();
    EXPECT_EQ(img.pixelColor(100, 75), QColor(0, 0, 200));
    EXPECT_EQ(img.pixelColor(89, 75), QColor(255, 255, 255));
    EXPECT_EQ(img.pixelColor(100, 25), QColor(255, 255, 255));
    EXPECT_EQ(img.pixelColor(50, 10), QColor(255, 0, 0));
}

TEST(SuperficieQt, TestoEMetricheNelFontCorrente)
{
    SuperficieQt s(QSize(300, 100));
    s.Cls();
    s.setFontName("Arial");
    s.setFontSize(7.5);
    const double piccolo = s.TextHeight("333");
    s.setFontSize(15);
    EXPECT_GT(s.TextHeight("333"), piccolo * 1.6);
    EXPECT_GT(s.TextWidth("00"), 0);
    s.setForeColor(Superficie::RGB(0, 0, 0));
    s.Stampa(0, 0, "Velarix");
    const QImage &img = s.immagine();
    int neri = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            neri += img.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(neri, 20);
}

TEST(SuperficieQt, ColoreDiSistemaDellaFacciaDeiPulsanti)
{
    // the default pane background is the system's button face
    EXPECT_EQ(SuperficieQt::colore(0x8000000Fu), QGuiApplication::palette().color(QPalette::Button));
}

// A position no scale can place (NaN) draws nothing rather than reaching a
// conversion to a pixel; an infinite one is held at the edge.
TEST(SuperficieQt, UnaPosizioneNonCollocabileNonDisegna)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    SuperficieQt s(QSize(200, 100));
    s.setBackColor(Superficie::RGB(255, 255, 255));
    s.Cls();
    s.Scale(0, 100, 20000, 0);
    const QImage vuota = s.immagine().copy();
    s.Line(10000, 50, 10000, nan, 0);
    s.Line(nan, 50, 10000, 50, 0);
    s.Box(9000, nan, 11000, 50, 0, true);
    s.Box(nan, 0, 11000, 50, 0, false);
    s.Cerchio(10000, nan, 500, 0, 0);
    s.Stampa(nan, 50, QStringLiteral("XXXX"));
    EXPECT_EQ(s.immagine(), vuota);
    s.Line(10000, 50, 10000, std::numeric_limits<double>::infinity(), 0);
    EXPECT_EQ(s.immagine().pixelColor(100, 10), QColor(0, 0, 0));
}
