/*
 * Tests the chart window Grafico against the ArchivioGrafico fixture, which stores securities by
 * id and name with titolo() and records what the window asks of the main window (principale_) and
 * which message boxes it shows (messaggi_). Each test stores a security, opens a Grafico on it by
 * name and checks one of the following: the caption, the zoom and scroll bar, the menu state on
 * activation, the pane layout inside an MDI area, or the pixels of the offscreen surfaces.
 * Globale::VisZoom sets how many days a newly opened chart shows.
 */
#include "ArchivioGrafico.h"
#include "chart/CoordinateGrafico.h"
#include "chart/Grafico.h"
#include "chart/MouseGrafico.h"
#include "TestSupport.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>

namespace {
using Voce = FinestraPrincipale::VoceMenu;

using namespace archivio_grafico;
using ArchivioProva = ArchivioGrafico;
} // namespace

TEST_F(ArchivioProva, CaricamentoDidascaliaEPeriodoIniziale)
{
    titolo(1, "XYZ", giorni(QDate(2003, 1, 2), 260));
    Grafico g;
    g.resize(800, 600);
    g.setNometitolo("XYZ");
    EXPECT_TRUE(g.IsDataOK());
    // The caption names the first and last stored day in day/month/year form. With no zoom set,
    // all 260 days are visible, counted from day 1.
    EXPECT_EQ(g.windowTitle(), "XYZ dal 02/01/2003 al 31/12/2003");
    EXPECT_EQ(g.titolo().DayVisible(), 260);
    EXPECT_EQ(g.titolo().StartDay(), 1);
    EXPECT_EQ(principale_.zoomSelezionato, 0);
    EXPECT_EQ(g.TipoGrafico(), 1); // the default style of the settings
    EXPECT_EQ(principale_.stato["TitleValue"], "Step 3/4 completato");
    EXPECT_TRUE(messaggi_.messaggi.empty());
}

TEST_F(ArchivioProva, TitoloSenzaDatiSiChiude)
{
    // An empty day list, so setNometitolo must report missing data and ask for its own removal.
    titolo(1, "Vuoto", {});
    Grafico g;
    g.setNometitolo("Vuoto");
    EXPECT_FALSE(g.IsDataOK());
    ASSERT_EQ(messaggi_.messaggi.size(), 1u);
    EXPECT_EQ(messaggi_.messaggi[0].testo, "Non ci sono dati per questo titolo");
    EXPECT_EQ(messaggi_.messaggi[0].titolo, "Attenzione");
    EXPECT_EQ(messaggi_.messaggi[0].icona, Messaggi::Icona::Informazione);
    // not in the open-charts list: the removal is asked for and skipped there
    EXPECT_EQ(principale_.rimossi, QStringList{"Vuoto"});
    // The menus are refreshed at least once even though the chart never opened.
    EXPECT_GE(principale_.checkMenu, 1);
}

TEST_F(ArchivioProva, ZoomEBarraDiScorrimento)
{
    titolo(1, "ACME", giorni(QDate(2000, 1, 3), 500));
    Grafico g;
    g.resize(800, 600);
    g.setNometitolo("ACME");
    QScrollBar *barra = g.HScroll();
    // Each case holds the requested zoom, then the expected start day and visible count, then the
    // scroll bar's maximum, single step and page step. With 500 days and zoom 100, the start is
    // 500 - 100 + 1 = 401 and that is also the bar's maximum. A zoom of 700 exceeds the days, so
    // all 500 show from day 1 and the bar cannot move.
    struct Caso { int32_t zoom; int16_t start, visibili; int massimo, piccolo, grande; };
    const Caso casi[] = {
        {700, 1, 500, 1, 20, 120},
        {100, 401, 100, 401, 1, 20},
        {500, 1, 500, 1, 20, 120},
        {59, 442, 59, 442, 1, 10},
        {240, 261, 240, 261, 20, 120},
    };
    for (const Caso &c : casi) {
        g.ImpostaGiorni(c.zoom);
        EXPECT_EQ(g.titolo().StartDay(), c.start) << c.zoom;
        EXPECT_EQ(g.titolo().DayVisible(), c.visibili) << c.zoom;
        // Every zoom leaves three free slots after the last day while the window ends on it.
        EXPECT_EQ(g.titolo().OffsetVisibileADestra(), 3);
        EXPECT_EQ(barra->minimum(), 1);
        EXPECT_EQ(barra->maximum(), c.massimo);
        EXPECT_EQ(barra->value(), c.start);
        EXPECT_EQ(barra->singleStep(), c.piccolo);
        EXPECT_EQ(barra->pageStep(), c.grande);
    }

    // moving the bar left shows older days; the free slots go as the end leaves the window
    g.ImpostaGiorni(100);
    // Pairs of bar value and expected free slots. At 401 the last day is in view with 3 slots.
    // Each step left drops one slot, none remain from 398 down, and returning to 401 restores all
    // 3.
    const std::pair<int, int16_t> offset[] = {{401, 3}, {400, 2}, {399, 1}, {398, 0}, {300, 0}, {401, 3}};
    for (const auto &[valore, atteso] : offset) {
        barra->setValue(valore);
        EXPECT_EQ(g.titolo().StartDay(), valore);
        EXPECT_EQ(g.titolo().OffsetVisibileADestra(), atteso) << valore;
    }
}

TEST_F(ArchivioProva, ZoomIniziale)
{
    titolo(1, "ACME", giorni(QDate(2000, 1, 3), 500));
    // The initial VisZoom, the days it should show and the zoom menu entry the constructor should
    // select.
    struct Caso { int32_t visZoom; int16_t visibili; int voce; };
    const Caso casi[] = {
        {240, 240, 8},   // the entry with that many days
        {300, 300, 0},   // no entry has it
        {500, 500, 0},   // exactly as many days as the security: all of them
    };
    for (const Caso &c : casi) {
        Globale::VisZoom = c.visZoom;
        // Reset to -1 so the check sees only what this constructor selects and not a value left
        // from the previous case.
        principale_.zoomSelezionato = -1;
        Grafico g;
        g.setNometitolo("ACME");
        EXPECT_EQ(g.titolo().DayVisible(), c.visibili);
        EXPECT_EQ(principale_.zoomSelezionato, c.voce) << c.visZoom;
    }
}

TEST_F(ArchivioProva, AttivazioneAggiornaIMenu)
{
    // The first security's days are built with a zero third argument, and its volume menu entries
    // are expected disabled.
    titolo(1, "Senza volumi", giorni(QDate(2004, 1, 5), 30, 0));
    titolo(2, "Con volumi", giorni(QDate(2004, 1, 5), 30));
    struct Caso { QString nome; bool volumi; };
    for (const Caso &c : {Caso{"Senza volumi", false}, Caso{"Con volumi", true}}) {
        Globale::VisZoom = 20;
        Grafico g;
        g.setNometitolo(c.nome);
        // A pane of type 0 is added, and the volume entry is then expected ticked for both
        // securities, with or without volumes.
        const int16_t volume = g.AggiungiPannello();
        g.pannelli()[volume].Tipo = 0;
        g.setTipoGrafico(3);
        // Zeroed so that exactly one refresh, from Form_Activate alone, is counted.
        principale_.checkMenu = 0;
        g.Form_Activate();
        EXPECT_EQ(principale_.checkMenu, 1);
        EXPECT_EQ(principale_.abilitate[Voce::mnuVolumi], c.volumi);
        EXPECT_EQ(principale_.abilitate[Voce::mnuOBV], c.volumi);
        EXPECT_TRUE(principale_.spunte[Voce::mnuVolumi]);
        EXPECT_FALSE(principale_.spunte[Voce::mnuMACD]);
        EXPECT_FALSE(principale_.abilitate[Voce::mnuRimuoviMedia]);
        EXPECT_FALSE(principale_.spunte[Voce::mnuBollingerBands]);
        EXPECT_EQ(principale_.attivo, c.nome);
        // VisZoom 20 corresponds to zoom entry 2.
        EXPECT_EQ(principale_.zoomSelezionato, 2); // 20 days
        EXPECT_EQ(principale_.tipoGrafico, 3);
    }
}

TEST_F(ArchivioProva, ChiusuraTogliedallElenco)
{
    titolo(1, "ACME", giorni(QDate(2004, 1, 5), 30));
    Grafico g;
    g.setNometitolo("ACME");
    // ChiudiGrafico returns the closed security's name and removes it from the open-charts list.
    EXPECT_EQ(g.ChiudiGrafico(), "ACME");
    EXPECT_EQ(principale_.rimossi, QStringList{"ACME"});
}

// What a user sees: a chart of a known small security drawn offscreen.
TEST_F(ArchivioProva, DisegnoDiUnTitoloNoto)
{
    titolo(1, "ACME", giorni(QDate(2004, 1, 5), 40));
    Globale::VisZoom = 20;
    Grafico g;
    g.resize(1000, 700);
    g.setNometitolo("ACME"); // last 20 days, candlesticks
    const int16_t volume = g.AggiungiPannello();
    g.pannelli()[volume].Tipo = 0;
    g.Ridisegna();

    const Titolo &t = g.titolo();
    // 40 days with 20 visible put the first visible day at 40 - 20 + 1 = 21.
    ASSERT_EQ(t.StartDay(), 21);
    const QImage prezzi = g.AreaGrafico(1)->superficie().immagine().copy();
    const QImage volumi = g.AreaGrafico(volume)->superficie().immagine().copy();
    EXPECT_EQ(g.AreaGrafico(1)->geometry(), QRect(0, 17, 1000 - 57, 700 - 67 - 95 - 3));
    EXPECT_EQ(prezzi.size(), g.AreaGrafico(1)->size());
    EXPECT_EQ(g.AreaGrafico(volume)->geometry().height(), 95);

    const CoordinateGrafico k(t);
    // Pane x runs from 0 to 20000 across the image width. On a 943-pixel image, x = 10000 falls in
    // column floor(10000 / 20000 * 943) = 471.
    const auto colonnaPixel = [](const QImage &img, float x) {
        return static_cast<int>(std::floor(x / 20000.0 * img.width()));
    };
    // Rows count down from the top value alto to the bottom value basso, so a value equal to alto
    // lands on row 0.
    const auto rigaPixel = [](const QImage &img, float v, float alto, float basso) {
        return static_cast<int>(std::floor((alto - v) / (alto - basso) * img.height()));
    };
    const QColor grigio(150, 150, 150), nero(0, 0, 0), bianco(255, 255, 255);
    for (int16_t i = t.StartDay(); i < t.StartDay() + t.DayVisible(); ++i) {
        const DayDate &d = t.DayDates().Item(i);
        // the body, a little aside of the wick, halfway between open and close
        const int x = colonnaPixel(prezzi, k.Idx2X(i) + k.LarghezzaSlot() * 0.2f);
        const int y = rigaPixel(prezzi, 11.1f, t.MassimoRel(), t.MinimoRel()); // clear of the grid lines
        EXPECT_EQ(prezzi.pixelColor(x, y), d.Apertura < d.Chiusura ? grigio : nero) << i;
        // between two days there is background
        EXPECT_EQ(prezzi.pixelColor(colonnaPixel(prezzi, k.Idx2X(i) + k.LarghezzaSlot() * 0.45f), y), bianco) << i;
        // a volume column at the day, from the bottom of the volume pane
        const int xv = colonnaPixel(volumi, k.Idx2X(i));
        // Two rows above the bottom edge is inside every volume column.
        EXPECT_EQ(volumi.pixelColor(xv, volumi.height() - 2), nero) << i;
        EXPECT_EQ(volumi.pixelColor(colonnaPixel(volumi, k.Idx2X(i) + k.LarghezzaSlot() * 0.45f), volumi.height() - 2),
                  bianco);
    }
    // the free slots at the right hold no prices and no volumes
    const auto serie = [&](const QImage &img, int daX) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = daX; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                n += c != bianco && c != grigio;
            }
        return n;
    };
    // The right edge of the last visible slot is half a slot past its centre. Everything beyond it
    // belongs to the free slots.
    const float fineGiorni = k.Idx2X(t.StartDay() + t.DayVisible() - 1) + k.LarghezzaSlot() * 0.5f;
    EXPECT_EQ(serie(prezzi, colonnaPixel(prezzi, fineGiorni) + 1), 0);
    EXPECT_EQ(serie(volumi, colonnaPixel(volumi, fineGiorni) + 1), 0);

    // labels on the value strips and the date strip
    const auto scuri = [](const QImage &img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y).lightness() < 100;
        return n;
    };
    EXPECT_GT(scuri(g.LblValori(1)->superficie().immagine()), 50);
    EXPECT_GT(scuri(g.LblValori(volume)->superficie().immagine()), 50);
    EXPECT_GT(scuri(g.LblPeriodo()->superficie().immagine()), 50);
    // the day centres were written for the visible days
    EXPECT_NEAR(t.DayDates().Item(21).XData, k.Idx2X(21), 0.01);
}

TEST_F(ArchivioProva, DidascaliaDiStampaENienteDaRidotta)
{
    titolo(1, "ACME", giorni(QDate(2004, 1, 5), 40));
    Grafico g;
    g.resize(800, 500);
    g.setNometitolo("ACME");
    // Counts dark pixels in the top 12 rows, within 20 pixels either side of the centre, where the
    // print caption is drawn.
    const auto scuriInAlto = [&] {
        const QImage img = g.AreaGrafico(1)->superficie().immagine();
        int n = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = img.width() / 2 - 20; x < img.width() / 2 + 20; ++x)
                n += img.pixelColor(x, y).lightness() < 100;
        return n;
    };
    const int senza = scuriInAlto();
    const double font = g.AreaGrafico(1)->superficie().FontSize();
    g.setViewCopyright(true);
    g.Ridisegna();
    EXPECT_GT(scuriInAlto(), senza + 10); // the name, centred at the top
    // Drawing the caption must restore the surface's font size.
    EXPECT_EQ(g.AreaGrafico(1)->superficie().FontSize(), font);
    g.setViewCopyright(false);
    EXPECT_EQ(scuriInAlto(), senza);

    // a minimized main window draws nothing
    principale_.minimizzata = true;
    // The surface is cleared first, so a white centre proves that setTipoGrafico drew nothing
    // while the main window was minimized.
    g.AreaGrafico(1)->superficie().Cls();
    g.setTipoGrafico(0);
    const QImage img = g.AreaGrafico(1)->superficie().immagine();
    EXPECT_EQ(img.pixelColor(img.width() / 2, img.height() / 2), QColor(255, 255, 255));
}

TEST_F(ArchivioProva, BandeAllarganoLaScalaDeiGiorniVisibili)
{
    std::vector<Giorno> righe;
    for (const Giorno &g : giorni(QDate(2004, 1, 5), 60)) {
        // Values alternate 10, 20, 10 and so on, each with a half-unit spread. The relative scale
        // then spans 9.5 to 20.5.
        const double c = righe.size() % 2 ? 20 : 10;
        righe.push_back({g.data, c, c, c - 0.5, c + 0.5, g.volume});
    }
    titolo(1, "ACME", righe);
    Globale::VisZoom = 40;
    Grafico g;
    g.resize(800, 600);
    g.setNometitolo("ACME");
    principale_.spunte[Voce::mnuMaxMinRelativi] = true;
    g.Ridisegna();
    EXPECT_EQ(g.titolo().MassimoRel(), 20.5f);
    EXPECT_EQ(g.titolo().MinimoRel(), 9.5f);

    auto bande = std::make_unique<BollingerBands>();
    ASSERT_TRUE(bande->Calcola(g.titolo().DayDates()));
    g.indicatori().impostaBollingerBands(std::move(bande));
    g.Ridisegna();
    EXPECT_GT(g.titolo().MassimoRel(), 24.0f); // about 15 + 2 x 5
    EXPECT_LT(g.titolo().MinimoRel(), 6.0f);
    // With bands present, the top of the relative scale is exactly the bands' maximum.
    EXPECT_EQ(g.titolo().MassimoRel(), g.indicatori().bollingerBands()->Massimo());
}

TEST_F(ArchivioProva, RettangoloDiStampa)
{
    titolo(1, "ACME", giorni(QDate(2004, 1, 5), 30));
    Grafico g;
    g.resize(800, 600);
    g.setNometitolo("ACME");
    EXPECT_EQ(g.TopPrint(), 255);
    EXPECT_EQ(g.LeftPrint(), 0);
    EXPECT_EQ(g.WidthPrint(), 12000);
    // The printable height is 9000 less the 255 margin at both top and bottom.
    EXPECT_EQ(g.HeightPrint(), 9000 - 255 - 255);
}

namespace {
// The controls of the window from top to bottom; "" when each lies wholly
// below the one before and inside the window, otherwise what is wrong.
std::string ControlliSovrapposti(Grafico &g)
{
    // The order here is the expected top-to-bottom order on screen, and each control is checked
    // only against the one before it.
    std::vector<std::pair<std::string, QRect>> c = {{"slider", g.slgrafico()->geometry()},
                                                    {"price", g.AreaGrafico(1)->geometry()}};
    // Indicator slots are listed from the last to the first, because that is their order from top
    // to bottom. Hidden panes have no place in the layout and are skipped.
    for (int i = Pannelli::UltimoIndicatore; i >= Pannelli::PrimoIndicatore; --i) {
        if (!g.pannelli()[i].Visibile)
            continue;
        c.push_back({"splitter " + std::to_string(i), g.Dimensionatore(i)->geometry()});
        c.push_back({"pane " + std::to_string(i), g.AreaGrafico(i)->geometry()});
    }
    c.push_back({"dates", g.LblPeriodo()->geometry()});
    c.push_back({"scroll bar", g.HScroll()->geometry()});
    for (size_t k = 1; k < c.size(); ++k)
        if (c[k].second.top() < c[k - 1].second.top() + c[k - 1].second.height())
            return c[k].first + " overlaps " + c[k - 1].first;
    // bottom() is the last row inside the rectangle, so it must stay below g.height().
    if (c.back().second.bottom() >= g.height())
        return "the scroll bar runs past the window";
    return {};
}
} // namespace

// A window that is not maximized grows by the panes' height plus its real
// frame, never shrinks for a new pane, stays inside its area and, like a
// maximized one, shows every control whole.
TEST_F(ArchivioProva, IlPannelloPrezziTieneLAltezzaMinima)
{
    titolo(1, "ACME", giorni(QDate(2004, 1, 5), 30));
    QMdiArea area;
    area.resize(1200, 1200);
    // Allocated with new because addSubWindow makes the subwindow the widget's parent, and Qt
    // deletes the widget with it.
    auto *g = new Grafico;
    g->setNometitolo("ACME");
    QMdiSubWindow *sub = area.addSubWindow(g);
    sub->resize(800, 300);
    area.show();
    sub->show();
    // The frame is the part of the subwindow's height that lies outside the chart widget.
    const int cornice = sub->height() - g->height();
    ASSERT_GT(cornice, 0);
    const int16_t tipi[] = {0, 1, 4, 7};
    for (int k = 0; k < 2; ++k)
        g->pannelli()[g->AggiungiPannello()].Tipo = tipi[k];
    g->Ridisegna();
    // the strips, the minimum price pane and two panes with their splitter bands
    EXPECT_EQ(sub->height(), std::lround((1011 + 1134 + 2 * (1418 + 45)) / 15.0) + cornice);
    // The price pane never drops below its 1134-unit minimum, which is 75 pixels.
    EXPECT_GE(g->AreaGrafico(1)->height(), 1134 / 15);
    EXPECT_EQ(ControlliSovrapposti(*g), "");

    sub->resize(800, 1000);
    g->pannelli()[g->AggiungiPannello()].Tipo = tipi[2];
    g->Ridisegna();
    // A window already tall enough keeps its size when a pane is added.
    EXPECT_EQ(sub->height(), 1000);
    EXPECT_EQ(ControlliSovrapposti(*g), "");

    // no room below: the window stops at the area's bottom and the panes share what is left
    area.resize(1200, 600);
    sub->move(0, 100);
    sub->resize(800, 300);
    g->pannelli()[g->AggiungiPannello()].Tipo = tipi[3];
    g->Ridisegna();
    // The area is 600 pixels high and its last row is 599, so the window is cut off at the area's
    // bottom edge.
    EXPECT_EQ(sub->geometry().bottom(), 599);
    EXPECT_GE(g->AreaGrafico(1)->height(), 1134 / 15);
    EXPECT_EQ(ControlliSovrapposti(*g), "");

    sub->showMaximized();
    const int alta = sub->height();
    g->Ridisegna();
    // A maximized window keeps its height and lays out the added panes inside it.
    EXPECT_EQ(sub->height(), alta);
    EXPECT_GE(g->AreaGrafico(1)->height(), 1134 / 15);
    EXPECT_EQ(ControlliSovrapposti(*g), "");
}

TEST_F(ArchivioProva, ChiusuraDellaSottofinestra)
{
    titolo(1, "ACME", giorni(QDate(2004, 1, 5), 30));
    QMdiArea area;
    auto *g = new Grafico;
    g->setNometitolo("ACME");
    QMdiSubWindow *sub = area.addSubWindow(g);
    area.show();
    sub->show();
    // Closing the subwindow removes the chart from the open-charts list, just as ChiudiGrafico
    // does.
    EXPECT_TRUE(sub->close());
    EXPECT_EQ(principale_.rimossi, QStringList{"ACME"});
}

TEST_F(ArchivioProva, PassataDiSoloLayoutEPannelliIndicatori)
{
    titolo(1, "ACME", giorni(QDate(2004, 1, 5), 80));
    Grafico g;
    g.resize(900, 700);
    g.setNometitolo("ACME");
    ASSERT_NE(g.indicatori().rsis().Add(14, g.titolo().DayDates()), nullptr);
    const int16_t rsi = g.AggiungiPannello();
    // Pane type 1 draws the RSI series, and the 14-day RSI added above gives it something to draw.
    g.pannelli()[rsi].Tipo = 1;
    g.Ridisegna();
    const auto disegnati = [](const QImage &img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y) != QColor(255, 255, 255);
        return n;
    };
    EXPECT_GT(disegnati(g.AreaGrafico(rsi)->superficie().immagine()), 200);
    EXPECT_GT(disegnati(g.LblValori(rsi)->superficie().immagine()), 20);

    // a layout-only pass moves nothing that is drawn and forgets the cursor lines
    const QImage prima = g.AreaGrafico(1)->superficie().immagine().copy();
    principale_.spunte[Voce::mnuMirino] = true;
    // With the crosshair ticked, one move over the price pane sets both the vertical cursor and
    // the horizontal crosshair line.
    g.mouse().AreaGrafico_MouseMove(1, 0, 0, 5000, 11);
    ASSERT_TRUE(g.mouse().XCursore().has_value());
    ASSERT_TRUE(g.mouse().YMirino().has_value());
    // The argument true asks for a layout-only pass.
    g.DisegnaGrafico(true);
    EXPECT_EQ(g.AreaGrafico(1)->superficie().immagine(), prima);
    EXPECT_FALSE(g.mouse().XCursore().has_value());
    EXPECT_FALSE(g.mouse().YMirino().has_value());

    // dragging a splitter moves and resizes the panes without blanking them:
    // each keeps its last drawing, stretched, until the release repaints it
    const int altaRsi = g.AreaGrafico(rsi)->height();
    for (int passo = 0; passo < 5; ++passo)
        g.mouse().Dimensionatore_MouseMove(rsi, 1, 0, 0, -300); // upwards: the RSI pane grows
    ASSERT_GT(g.AreaGrafico(rsi)->height(), altaRsi);
    for (const int slot : {1, static_cast<int>(rsi)}) {
        SCOPED_TRACE(slot);
        // Each surface follows its widget's new size while still holding the old drawing,
        // stretched.
        EXPECT_EQ(g.AreaGrafico(slot)->superficie().dimensione(), g.AreaGrafico(slot)->size());
        EXPECT_GT(disegnati(g.AreaGrafico(slot)->superficie().immagine()), 200);
        EXPECT_GT(disegnati(g.LblValori(slot)->superficie().immagine()), 20);
    }
}
