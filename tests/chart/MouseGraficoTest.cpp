/*
 * Tests how MouseGrafico turns presses, moves, releases and double clicks on chart panes into
 * trend lines, selections, context menus, crosshair and status text. It also covers the data
 * window frmDati, the pane sizers and slider knob, saving and reloading trend lines, the line
 * property dialog and the two drawing pointers. The Mouse fixture loads security ACME with 40 days
 * into an 800×600 chart under an Italian locale. X() converts a day index into the horizontal
 * coordinate the handlers take, and linea() adds a line straight to the security's trend list.
 * Most handler tests call the MouseGrafico methods directly, while one sends real Qt events to the
 * price pane.
 */
#include "ArchivioGrafico.h"
#include "chart/AreaDisegno.h"
#include "chart/CoordinateGrafico.h"
#include "chart/Grafico.h"
#include "chart/MouseGrafico.h"
#include "chart/PuntatoriTrend.h"
#include "chart/TrendGrafico.h"
#include "chart/frmDati.h"
#include "chart/frmPropTrend.h"
#include "core/EtichetteTradotte.h"
#include "core/Formato.h"
#include <QApplication>
#include <QBitmap>
#include <QCheckBox>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>

using namespace archivio_grafico;

namespace {
using Voce = FinestraPrincipale::VoceMenu;
constexpr int16_t Sx = MouseGrafico::Sinistro;
constexpr int16_t Dx = MouseGrafico::Destro;

// 40 business days from Monday 5 January 2004, all visible: 43 slots.
class Mouse : public ArchivioGrafico {
protected:
    void SetUp() override {
        ArchivioGrafico::SetUp();
        // Under the Italian locale, numbers are expected with comma decimals and dot thousands, as
        // in "11,5" and "3.000". TearDown resets the locale so later tests are not affected.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        titolo(1, "ACME", giorni(QDate(2004, 1, 5), 40));
        g_.resize(800, 600);
        g_.setNometitolo("ACME");
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        ArchivioGrafico::TearDown();
    }
    // Builds a coordinate converter from the current security on every call, so X always matches
    // the days currently loaded.
    float X(int16_t idx) { return CoordinateGrafico(g_.titolo()).Idx2X(idx); }
    MouseGrafico &m() { return g_.mouse(); }
    // Only the day index and price of each end are set here; the last argument to Add is passed as
    // false.
    Trend &linea(int16_t i1, float y1, int16_t i2, float y2, int32_t colore = 0) {
        Punto a, b;
        a.idx = i1;
        a.ValorePunto.Valore = y1;
        b.idx = i2;
        b.ValorePunto.Valore = y2;
        Trend &t = g_.titolo().Trends().Add(a, b, colore, false);
        return t;
    }
    Grafico g_;
};
} // namespace

TEST_F(Mouse, NuovoTrendDisegnatoColMouse)
{
    struct Movimento { float x, y; int16_t shift; };
    struct Caso {
        const char *nome;
        float px, py;
        std::vector<Movimento> movimenti;
        int16_t inizio; float prezzoInizio; int16_t fine; float prezzoFine;
    };
    // The "above" and "below" cases show that the end's price is clamped to the range of all days,
    // here 9 to 13. In the last case the ends are swapped, so the start is day 1 at 11 and the end
    // is day 5. Holding Ctrl fixes the end's price to the start's price.
    const Caso casi[] = {
        {"a click without a move", X(5), 10.5f, {}, 5, 10.5f, 5, 10.5f},
        {"left to right", X(5), 10.5f, {{X(12), 11, 0}, {X(20), 11.5f, 0}}, 5, 10.5f, 20, 11.5f},
        {"right to left: the start is the earlier day", X(20), 11.5f, {{X(5), 10.5f, 0}}, 5, 10.5f, 20, 11.5f},
        {"above the highest high of all days", X(5), 10.5f, {{X(20), 20, 0}}, 5, 10.5f, 20, 13},
        {"below the lowest low", X(5), 10.5f, {{X(20), 2, 0}}, 5, 10.5f, 20, 9},
        {"Ctrl keeps the start's price", X(5), 10.5f, {{X(20), 12.5f, MouseGrafico::Ctrl}}, 5, 10.5f, 20, 10.5f},
        {"releasing Ctrl frees the price", X(5), 10.5f,
         {{X(15), 12.5f, MouseGrafico::Ctrl}, {X(20), 12.5f, 0}}, 5, 10.5f, 20, 12.5f},
        {"past the right edge: the last day", X(5), 10.5f, {{19990, 11, 0}}, 5, 10.5f, 40, 11},
        {"left of the pane: the first day", X(5), 10.5f, {{-300, 11, 0}}, 1, 11, 5, 10.5f},
    };
    for (const Caso &c : casi) {
        g_.titolo().Trends().RemoveAll();
        g_.StatoGraficoTitolo = MouseGrafico::NuovoTrend;
        g_.PointerCorrente = PuntatoriTrend::Disegno;
        m().AreaGrafico_MouseDown(1, Sx, 0, c.px, c.py);
        // The line is not added to the list until the button is released.
        EXPECT_EQ(g_.titolo().Trends().Count(), 0) << c.nome; // added on release
        for (const Movimento &mv : c.movimenti) {
            m().AreaGrafico_MouseMove(1, Sx, mv.shift, mv.x, mv.y);
            // While Ctrl is held the pointer switches to the horizontal image, and it switches
            // back once Ctrl is released.
            EXPECT_EQ(g_.PointerCorrente, mv.shift ? PuntatoriTrend::Orizzontale : PuntatoriTrend::Disegno) << c.nome;
        }
        // The release passes 0, 0, and the line still ends where the last move left it (at the
        // press point when there was no move), so the end is not taken from the release
        // coordinates.
        m().AreaGrafico_MouseUp(1, Sx, 0, 0, 0);
        ASSERT_EQ(g_.titolo().Trends().Count(), 1) << c.nome;
        const Trend &t = g_.titolo().Trends().Item(1);
        EXPECT_EQ(t.PuntoIniziale.idx, c.inizio) << c.nome;
        EXPECT_FLOAT_EQ(t.PuntoIniziale.ValorePunto.Valore, c.prezzoInizio) << c.nome;
        EXPECT_EQ(t.PuntoFinale.idx, c.fine) << c.nome;
        EXPECT_FLOAT_EQ(t.PuntoFinale.ValorePunto.Valore, c.prezzoFine) << c.nome;
        EXPECT_EQ(t.colore, 0);
        EXPECT_FALSE(t.Infinito);
        // After the release the chart goes back to select mode, with no pointer shape and no line
        // being edited.
        EXPECT_EQ(g_.StatoGraficoTitolo, MouseGrafico::Seleziona) << c.nome;
        EXPECT_EQ(g_.PointerCorrente, PuntatoriTrend::Nessuno);
        EXPECT_EQ(m().TrendInModifica(), nullptr);
    }
    // the end's date follows the day it was moved to
    const Trend &t = g_.titolo().Trends().Item(1);
    // The last case left a line starting on day 1, and its date must be day 1's date.
    EXPECT_EQ(t.PuntoIniziale.Giorno, g_.titolo().DayDates().Item(1).Data);
}

TEST_F(Mouse, EventiDelPannelloArrivanoAlModello)
{
    AreaDisegno *area = g_.AreaGrafico(1);
    const SuperficieQt &s = area->superficie();
    // Converts a model point into a pane pixel: the surface maps it to twips, and dividing by 15
    // gives pixels.
    const auto pixel = [&](float x, float y) { return QPointF(s.TwipsX(x) / 15, s.TwipsY(y) / 15); };
    const auto invia = [&](QEvent::Type tipo, QPointF p, Qt::MouseButton b, Qt::MouseButtons premuti) {
        QMouseEvent e(tipo, p, area->mapToGlobal(p), b, premuti, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &e);
    };
    g_.StatoGraficoTitolo = MouseGrafico::NuovoTrend;
    invia(QEvent::MouseButtonPress, pixel(X(10), 11), Qt::LeftButton, Qt::LeftButton);
    invia(QEvent::MouseMove, pixel(X(30), 12), Qt::NoButton, Qt::LeftButton);
    invia(QEvent::MouseButtonRelease, pixel(X(30), 12), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(g_.titolo().Trends().Count(), 1);
    const Trend &t = g_.titolo().Trends().Item(1);
    EXPECT_EQ(t.PuntoIniziale.idx, 10);
    EXPECT_EQ(t.PuntoFinale.idx, 30);
    // The tolerance allows for the price lost when the point is rounded to a whole pixel.
    EXPECT_NEAR(t.PuntoIniziale.ValorePunto.Valore, 11, 0.05);
    EXPECT_NEAR(t.PuntoFinale.ValorePunto.Valore, 12, 0.05);
}

TEST_F(Mouse, TrascinamentoDellaFineEDellaLinea)
{
    struct Caso { const char *nome; float px, py; uint8_t modo; float mx, my; int16_t i1; float y1; int16_t i2; float y2; };
    // The line runs from day 5 at 10 to day 15 at 12, rising 0.2 a day. A press on the end drags
    // only the end. A press on the middle moves both ends by the same 10 days and +0.5. A press at
    // day 7, 10.4 lies on the line but outside the grab zones, so the line is only measured and
    // the move leaves it unchanged.
    const Caso casi[] = {
        {"the end", X(15), 12, Trend::TrascinaFine, X(25), 12.5f, 5, 10, 25, 12.5f},
        {"the whole line", X(10), 11, Trend::TrascinaTutto, X(20), 11.5f, 15, 10.5f, 25, 12.5f},
        {"on the line but not on a grab zone", X(7), 10.4f, Trend::Misurato, X(20), 11.5f, 5, 10, 15, 12},
    };
    for (const Caso &c : casi) {
        g_.titolo().Trends().RemoveAll();
        linea(5, 10, 15, 12);
        g_.Ridisegna();
        // Deselecting notes and enabling the edit-note menu lets the test check that a press turns
        // that menu off.
        g_.testi().setSelezionato(-1);
        principale_.abilitate[Voce::mnuModificaCommento] = true;
        g_.StatoGraficoTitolo = MouseGrafico::Seleziona;
        m().AreaGrafico_MouseDown(1, Sx, 0, c.px, c.py);
        EXPECT_FALSE(principale_.abilitate[Voce::mnuModificaCommento]); // no note selected any more
        ASSERT_EQ(m().TrendInModifica(), &g_.titolo().Trends().Item(1)) << c.nome;
        EXPECT_EQ(m().TrendInModifica()->TipoDraw, c.modo) << c.nome;
        m().AreaGrafico_MouseMove(1, Sx, 0, c.mx, c.my);
        m().AreaGrafico_MouseUp(1, Sx, 0, c.mx, c.my);
        const Trend &t = g_.titolo().Trends().Item(1);
        EXPECT_EQ(t.PuntoIniziale.idx, c.i1) << c.nome;
        EXPECT_FLOAT_EQ(t.PuntoIniziale.ValorePunto.Valore, c.y1) << c.nome;
        EXPECT_EQ(t.PuntoFinale.idx, c.i2) << c.nome;
        EXPECT_FLOAT_EQ(t.PuntoFinale.ValorePunto.Valore, c.y2) << c.nome;
        EXPECT_EQ(g_.titolo().Trends().Count(), 1);
    }
    // a press far from the line takes nothing
    m().AreaGrafico_MouseDown(1, Sx, 0, X(35), 9.1f);
    EXPECT_EQ(m().TrendInModifica(), nullptr);
    EXPECT_EQ(g_.titolo().Trends().PrimoTrendSelezionato(), nullptr);
}

TEST_F(Mouse, CancellazioneDelleLineeSelezionate)
{
    for (int i = 1; i <= 5; ++i)
        linea(static_cast<int16_t>(i), 10, static_cast<int16_t>(i + 5), 11, i).Selected = i != 2 && i != 4;
    principale_.checkMenu = 0;
    g_.CancellaTrend();
    ASSERT_EQ(g_.titolo().Trends().Count(), 2);
    EXPECT_EQ(g_.titolo().Trends().Item(1).colore, 2);
    EXPECT_EQ(g_.titolo().Trends().Item(2).colore, 4);
    // Deletion refreshes the menus exactly once.
    EXPECT_EQ(principale_.checkMenu, 1); // the menus follow the chart
}

TEST_F(Mouse, ProprietaDellaLinea)
{
    std::vector<int32_t> aperti;
    // The property dialog is replaced by a hook. The hook checks that the line is selected while
    // it is open, records the line's colour and then changes it.
    m().MostraProprieta = [&](Trend &t) {
        EXPECT_TRUE(t.Selected);
        aperti.push_back(t.colore);
        t.colore = 99;
    };
    linea(5, 10, 15, 12, 7);
    g_.Ridisegna();

    g_.StatoGraficoTitolo = MouseGrafico::ProprietaSuClic;
    m().AreaGrafico_MouseDown(1, Sx, 0, X(35), 9.1f); // far from every line
    EXPECT_TRUE(aperti.empty());
    // In ProprietaSuClic mode, a press on a line opens its properties right away. The line is
    // deselected afterwards and the mode stays on.
    m().AreaGrafico_MouseDown(1, Sx, 0, X(10), 11);
    EXPECT_EQ(aperti, std::vector<int32_t>{7});
    EXPECT_EQ(g_.titolo().Trends().Item(1).colore, 99);
    EXPECT_EQ(g_.titolo().Trends().PrimoTrendSelezionato(), nullptr);
    EXPECT_EQ(g_.StatoGraficoTitolo, MouseGrafico::ProprietaSuClic); // every click opens the nearest line

    g_.ProprietaTrendShow(); // no line selected: nothing
    EXPECT_EQ(aperti.size(), 1u);

    // select mode: the press selects, the double click opens
    g_.StatoGraficoTitolo = MouseGrafico::Seleziona;
    m().AreaGrafico_MouseDown(1, Sx, 0, X(10), 11);
    m().AreaGrafico_MouseUp(1, Sx, 0, X(10), 11);
    // The double click opens the line selected by the press before it, which still carries the
    // colour 99 set earlier. After that the line is no longer selected, so a second double click
    // opens nothing.
    m().AreaGrafico_DblClick(1);
    EXPECT_EQ(aperti, (std::vector<int32_t>{7, 99}));
    m().AreaGrafico_DblClick(1); // nothing selected any more
    EXPECT_EQ(aperti.size(), 2u);
}

TEST_F(Mouse, PulsanteDestro)
{
    // A right click on the price pane asks for the security's context menu.
    m().AreaGrafico_MouseDown(1, Dx, 0, X(10), 11);
    EXPECT_EQ(principale_.menu, std::vector{FinestraPrincipale::MenuContestuale::mnuGraficoTitolo});

    const int16_t volume = g_.AggiungiPannello();
    g_.pannelli()[volume].Tipo = 0;
    const int16_t rsi = g_.AggiungiPannello();
    g_.pannelli()[rsi].Tipo = 1;
    g_.Ridisegna();
    ASSERT_EQ(g_.titolo().VolumeGraphStyle(), 2);
    m().AreaGrafico_MouseDown(volume, Sx, 0, X(10), 100);
    EXPECT_EQ(g_.titolo().VolumeGraphStyle(), 2); // the left button does nothing on an indicator pane
    // On the volume pane, each right click switches VolumeGraphStyle between 2 and 0.
    m().AreaGrafico_MouseDown(volume, Dx, 0, X(10), 100);
    EXPECT_EQ(g_.titolo().VolumeGraphStyle(), 0);
    m().AreaGrafico_MouseDown(volume, Dx, 0, X(10), 100);
    EXPECT_EQ(g_.titolo().VolumeGraphStyle(), 2);
    // A right click on the RSI pane neither switches anything nor opens a menu, so the menu list
    // still has its single entry.
    m().AreaGrafico_MouseDown(rsi, Dx, 0, X(10), 50); // nothing to switch
    EXPECT_EQ(principale_.menu.size(), 1u);
}

// A click on the price pane in the note state places a note there and goes
// back to selecting; a click while selecting drops the note selection.
TEST_F(Mouse, ClickOnThePricePanePlacesAndDeselectsNotes)
{
    g_.StatoGraficoTitolo = MouseGrafico::NuovoTesto;
    m().AreaGrafico_MouseDown(1, Sx, 0, X(10), 11);
    m().AreaGrafico_MouseUp(1, Sx, 0, X(10), 11);
    ASSERT_EQ(g_.testi().Count(), 1);
    EXPECT_EQ(g_.StatoGraficoTitolo, MouseGrafico::Seleziona);

    g_.testi().setSelezionato(1);
    m().AreaGrafico_MouseDown(1, Sx, 0, X(10), 11);
    EXPECT_EQ(g_.testi().Selezionato(), -1);
}

TEST_F(Mouse, MirinoELetturaDelloStato)
{
    struct Caso { int16_t idx; float y; QString cursore, valori; };
    // The % value is the change from the previous day's close. Day 3 closes at 12 after 10, giving
    // (12−10)/10 = 20,00. Day 2 closes at 10 after 12, giving −16,67. Day 1 has no previous day,
    // so it shows 0,00.
    const Caso casi[] = {
        {3, 11.5f, "Cursor (07/01/2004 : 11,5)", "07/01/2004 : C=12 : L=9 : H=13 : O=10 : %=20,00"},
        {2, 10.25f, "Cursor (06/01/2004 : 10,25)", "06/01/2004 : C=10 : L=9 : H=13 : O=12 : %=-16,67"},
        {1, 9, "Cursor (05/01/2004 : 9)", "05/01/2004 : C=12 : L=9 : H=13 : O=10 : %=0,00"},
    };
    for (const Caso &c : casi) {
        // A move with no button pressed only updates the status line and the crosshair.
        m().AreaGrafico_MouseMove(1, 0, 0, X(c.idx), c.y);
        EXPECT_EQ(principale_.stato["CurrentCursor"], c.cursore);
        EXPECT_EQ(principale_.stato["TitleValue"], c.valori);
    }
    // crosshair off: nothing drawn
    EXPECT_FALSE(m().XCursore().has_value());
    EXPECT_FALSE(m().YMirino().has_value());

    principale_.spunte[Voce::mnuMirino] = true;
    const int16_t volume = g_.AggiungiPannello();
    g_.pannelli()[volume].Tipo = 0;
    g_.Ridisegna();
    m().AreaGrafico_MouseMove(1, 0, 0, X(3), 11.5f);
    EXPECT_EQ(m().PannelloMirino(), 1);
    EXPECT_EQ(m().YMirino(), 11.5f);
    EXPECT_EQ(m().XCursore(), X(3));
    m().AreaGrafico_MouseMove(volume, 0, 0, X(4), 1234);
    // The horizontal crosshair line follows the pane under the pointer, and CurrentCursor shows
    // that pane's value.
    EXPECT_EQ(m().PannelloMirino(), volume); // the horizontal line moved to the volume pane
    EXPECT_EQ(m().YMirino(), 1234.0f);
    EXPECT_EQ(principale_.stato["CurrentCursor"], "Cursor (08/01/2004 : 1234)");
}

TEST_F(Mouse, FinestraDati)
{
    Globale::EtichettaData = "Data";
    Globale::EtichettaApertura = "Apertura";
    Globale::EtichettaChiusura = "Chiusura";
    Globale::EtichettaMassimo = "Massimo";
    Globale::EtichettaMinimo = "Minimo";
    Globale::EtichettaMedia = "Media";
    Globale::EtichettaGG = "gg";
    frmDati dati;
    principale_.dati = &dati;
    // AltezzaRiga is in twips; one row in pixels is that value divided by 15, rounded.
    const int riga = static_cast<int>(std::lround(dati.AltezzaRiga() / 15.0));

    // While the data window is unchecked, the cursor leaves it untouched.
    m().DisegnaCursore(X(3)); // data window off: untouched
    EXPECT_FALSE(dati.righe().has_value());

    principale_.spunte[Voce::mnuFinestraDati] = true;
    m().DisegnaCursore(X(3));
    ASSERT_TRUE(dati.righe().has_value());
    std::vector<std::pair<QString, QString>> intestazione;
    for (const auto &r : dati.righe()->intestazione)
        intestazione.emplace_back(r.etichetta, r.valore);
    EXPECT_EQ(intestazione, (std::vector<std::pair<QString, QString>>{
                                {"Data", "07/01/2004"}, {"Apertura", "10,00"}, {"Chiusura", "12,00"},
                                {"Massimo", "13,00"}, {"Minimo", "9,00"}}));
    EXPECT_TRUE(dati.righe()->indicatori.empty());
    // The window is one row taller than the number of rows it lists: five rows give six row
    // heights, seven give eight.
    EXPECT_EQ(dati.height(), 6 * riga); // five rows and one more

    ASSERT_NE(g_.indicatori().medieMobili().Add(20, g_.titolo().DayDates(), 0, 255), nullptr);
    const int16_t volume = g_.AggiungiPannello();
    g_.pannelli()[volume].Tipo = 0;
    struct Caso { int16_t idx; QString media; };
    // A 20-day average shows "----" on day 19 and a value from day 20. The volume pane contributes
    // its own row.
    for (const Caso &c : {Caso{19, "----"}, Caso{20, "11,00"}}) {
        m().DisegnaCursore(X(c.idx));
        const auto &righe = dati.righe()->indicatori;
        ASSERT_EQ(righe.size(), 2u);
        EXPECT_EQ(righe[0].etichetta, "Media 20gg S");
        EXPECT_EQ(righe[0].valore, c.media);
        EXPECT_EQ(righe[0].colore, 255u);
        EXPECT_EQ(righe[1].etichetta, "Volume ");
        EXPECT_EQ(righe[1].valore, "3.000");
        EXPECT_EQ(dati.height(), 8 * riga);
    }
}

// The data window follows the pointer with the crosshair off too, and lists
// every series a pane draws: the MACD and its signal.
TEST_F(Mouse, FinestraDatiSenzaMirinoConIlSegnaleMACD)
{
    Globale::EtichettaMM = "MM";
    Globale::EtichettaEsponenziale = "Esp";
    frmDati dati;
    principale_.dati = &dati;
    // Before the first move the empty window says what to do.
    const QImage vuota = dati.grab().toImage();
    const QRgb fondo = dati.palette().color(QPalette::Window).rgb();
    int scritti = 0;
    for (int y = 0; y < vuota.height(); ++y)
        for (int x = 0; x < vuota.width(); ++x)
            scritti += vuota.pixel(x, y) != fondo;
    EXPECT_GT(scritti, 20);

    principale_.spunte[Voce::mnuFinestraDati] = true;
    principale_.spunte[Voce::mnuMirino] = false;
    // The crosshair is off, yet a move still fills the data window.
    m().AreaGrafico_MouseMove(1, 0, 0, X(3), 11);
    ASSERT_TRUE(dati.righe().has_value());
    EXPECT_EQ(dati.righe()->intestazione[0].valore, "07/01/2004");

    ASSERT_TRUE(g_.AttivaMACD());
    m().AreaGrafico_MouseMove(1, 0, 0, X(40), 11);
    const auto &righe = dati.righe()->indicatori;
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].etichetta, "MACD ");
    EXPECT_EQ(righe[1].etichetta, "MM 9 Esp");
    EXPECT_NE(righe[1].valore, "----");
    EXPECT_EQ(righe[1].colore, static_cast<uint32_t>(g_.indicatori().macd().coloreMA()));
    m().AreaGrafico_MouseMove(1, 0, 0, X(30), 11);
    // The MACD signal has no value on day 30; the message ties its first value to the 34th day.
    EXPECT_EQ(dati.righe()->indicatori[1].valore, "----") << "no signal before its 34th day";
}

// The data window fits its rows: no label runs into its value, no value past
// the frame; a series whose colour is too close to the background keeps the
// colour on a band that sets it off.
TEST(frmDati, RigheLeggibili)
{
    frmDati dati;
    RigheFinestraDati righe;
    righe.intestazione = {{"Data", "31/12/2003"}, {"Apertura", "12.345,67"}, {"Chiusura", "1,00"},
                          {"Massimo", "1,00"}, {"Minimo", "1,00"}};
    righe.indicatori = {{"Stoch Slow(3) %K(14) ", "100,00", 15073280}, {"B.Bands MA(20gg)", "9.999,99", 0xFFFFFF},
                        {"OBV x1000 ", "-123.456.789", 0}};
    dati.Aggiorna(righe);
    const QFontMetrics fm = dati.fontMetrics();
    for (const auto *gruppo : {&righe.intestazione, &righe.indicatori}) {
        for (const auto &r : *gruppo) {
            SCOPED_TRACE(r.etichetta.toStdString());
            // Measurements are in twips (15 per pixel). Each label must start 50 twips in and end
            // before the value column. Each value must end at least 25 twips before the right
            // edge.
            EXPECT_LT(50 + fm.horizontalAdvance(r.etichetta) * 15, dati.ColonnaValori());
            EXPECT_LE(dati.ColonnaValori() + fm.horizontalAdvance(r.valore) * 15, dati.width() * 15 - 25);
        }
    }
    // Eight rows make the window nine rows tall.
    EXPECT_EQ(dati.height(), 9 * static_cast<int>(std::lround(dati.AltezzaRiga() / 15.0)));

    const QColor grigio(240, 240, 240);
    struct Caso { QColor testo; bool banda; };
    const Caso casi[] = {{Qt::white, true}, {Qt::yellow, true}, {QColor(200, 200, 200), true},
                         {Qt::red, false}, {Qt::black, false}, {QColor(0, 0, 230), false}};
    for (const Caso &c : casi) {
        // A row gets a band only when its colour is too close to the background; light colours get
        // one and dark ones do not. The band itself must then set the text off well enough that it
        // would need no further band.
        const auto banda = frmDati::SfondoRiga(c.testo, grigio);
        EXPECT_EQ(banda.has_value(), c.banda) << c.testo.name().toStdString();
        if (banda) // the band sets the text off as the background would a dark colour
            EXPECT_FALSE(frmDati::SfondoRiga(c.testo, *banda).has_value()) << c.testo.name().toStdString();
    }
}

TEST(frmDati, AccantoAlGrafico)
{
    const QRect schermo(0, 0, 1280, 800);
    struct Caso { QRect finestra; QSize dimensione; QPoint atteso; };
    // The window goes to the right of the chart, to the left when there is no room on the right,
    // or over the chart's right edge when neither side has room. Its vertical position is then
    // kept inside the screen.
    const Caso casi[] = {
        {QRect(100, 100, 600, 400), QSize(200, 300), QPoint(700, 100)},  // to the right
        {QRect(900, 120, 370, 400), QSize(200, 300), QPoint(700, 120)},  // no room right: to the left
        {QRect(0, 40, 1280, 700), QSize(200, 300), QPoint(1080, 40)},    // no room either side: over the right edge
        {QRect(100, -50, 600, 400), QSize(200, 300), QPoint(700, 0)},    // kept below the top of the screen
        {QRect(100, 700, 600, 400), QSize(200, 300), QPoint(700, 500)},  // and above its bottom
    };
    for (const Caso &c : casi)
        EXPECT_EQ(frmDati::Accanto(c.finestra, c.dimensione, schermo).topLeft(), c.atteso) << c.finestra.x();
}

TEST_F(Mouse, LineeDisegnateNelPannello)
{
    const uint32_t rosso = Superficie::RGB(255, 0, 0), blu = Superficie::RGB(0, 0, 255);
    linea(5, 10, 30, 12, static_cast<int32_t>(rosso));
    Trend &infinita = linea(5, 9.5f, 30, 10, static_cast<int32_t>(blu));
    infinita.Infinito = true;
    g_.Ridisegna();
    SuperficieQt &s = g_.AreaGrafico(1)->superficie();
    const QImage &img = s.immagine();
    // Looks in a 3×3 block around the point's pixel, so a line drawn one pixel off still counts.
    const auto colorato = [&](float x, float y, uint32_t c) {
        const int px = static_cast<int>(std::floor(s.TwipsX(x) / 15)), py = static_cast<int>(std::floor(s.TwipsY(y) / 15));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (img.valid(px + dx, py + dy) && img.pixelColor(px + dx, py + dy) == SuperficieQt::colore(c))
                    return true;
        return false;
    };
    EXPECT_TRUE(colorato(X(5), 10, rosso));
    EXPECT_TRUE(colorato(X(30), 12, rosso));
    EXPECT_TRUE(colorato((X(5) + X(30)) / 2, 11, rosso));
    // The red line rises 0.08 a day, so at day 35 it would reach 12.4. It must not be drawn there,
    // because the segment stops at day 30.
    EXPECT_FALSE(colorato(X(35), 12.4f, rosso)); // the segment ends on its day
    // the infinite line carries on to the right edge
    const float ultimo = 19990;
    EXPECT_TRUE(colorato(ultimo, TrendGrafico::ValoreTitolo(infinita, ultimo, g_.titolo()), blu));
}

TEST_F(Mouse, LineeSalvateERicaricate)
{
    g_.StatoGraficoTitolo = MouseGrafico::NuovoTrend;
    // The line is drawn from right to left, so after the release its start is day 6 and its end is
    // day 30.
    m().AreaGrafico_MouseDown(1, Sx, 0, X(30), 12);
    m().AreaGrafico_MouseMove(1, Sx, 0, X(6), 10.5f);
    m().AreaGrafico_MouseUp(1, Sx, 0, X(6), 10.5f);
    Trend &t = g_.titolo().Trends().Item(1);
    t.colore = 4242;
    t.Infinito = true;
    g_.SalvaTrends();

    Grafico altro;
    // The second chart is not resized, so the reload is checked only on the stored trend, not on
    // pane layout.
    altro.setNometitolo("ACME");
    ASSERT_EQ(altro.titolo().Trends().Count(), 1);
    const Trend &r = altro.titolo().Trends().Item(1);
    EXPECT_EQ(r.PuntoIniziale.Giorno, g_.titolo().DayDates().Item(6).Data);
    EXPECT_EQ(r.PuntoIniziale.idx, 6);
    EXPECT_FLOAT_EQ(r.PuntoIniziale.ValorePunto.Valore, 10.5f);
    EXPECT_EQ(r.PuntoFinale.idx, 30);
    EXPECT_FLOAT_EQ(r.PuntoFinale.ValorePunto.Valore, 12);
    EXPECT_EQ(r.colore, 4242);
    EXPECT_TRUE(r.Infinito);
}

// A line dragged whole until its start lies before day 1 is saved as the line
// drawn: its start comes onto day 1 along the line, as an end past the last
// day comes onto the last day, and nothing is reported as failed.
TEST_F(Mouse, LineaSpostataPrimaDelPrimoGiornoSalvataERicaricata)
{
    linea(5, 10, 15, 12);
    g_.Ridisegna();
    g_.StatoGraficoTitolo = MouseGrafico::Seleziona;
    m().AreaGrafico_MouseDown(1, Sx, 0, X(10), 11);
    ASSERT_EQ(m().TrendInModifica()->TipoDraw, Trend::TrascinaTutto);
    // The press lands on the middle, so the whole line is dragged. Moving the middle 7 days left
    // puts the start on day −2 and the end on day 8, with both prices unchanged.
    m().AreaGrafico_MouseMove(1, Sx, 0, X(3), 11); // the middle to day 3: the start to day -2
    m().AreaGrafico_MouseUp(1, Sx, 0, X(3), 11);
    g_.SalvaTrends();
    EXPECT_TRUE(messaggi_.messaggi.empty());

    Grafico altro;
    altro.setNometitolo("ACME");
    ASSERT_EQ(altro.titolo().Trends().Count(), 1);
    const Trend &r = altro.titolo().Trends().Item(1);
    EXPECT_EQ(r.PuntoIniziale.idx, 1);
    EXPECT_EQ(r.PuntoIniziale.Giorno, g_.titolo().DayDates().Item(1).Data);
    // The saved start slides along the line from day −2 to day 1: 10 + 3 × 0.2 = 10.6.
    EXPECT_FLOAT_EQ(r.PuntoIniziale.ValorePunto.Valore, 10.6f); // 10 + 3 days of 0.2
    EXPECT_EQ(r.PuntoFinale.idx, 8);
    EXPECT_FLOAT_EQ(r.PuntoFinale.ValorePunto.Valore, 12);
}

TEST_F(Mouse, DimensionatoriESlider)
{
    struct Caso { int32_t pannello, prezzi; float H, Y; std::optional<int32_t> attesa; };
    // The new height is the pane height plus H/2 minus Y. With a pane of 1418 and Y = −100 that is
    // 1418 + 22.5 + 100 = 1540.5, which rounds half to even to 1540. The price pane loses the same
    // amount: 1134.5 twips left is allowed and 1133.5 is refused. An indicator pane left with 567
    // is refused, while 567.5 is allowed and rounds to 568.
    const Caso casi[] = {
        {1418, 3000, 45, 22.5f, 1418},           // the bar's middle under the pointer: no change
        {1418, 3000, 45, -100, 1540},            // 1540.5: halves to the even neighbour
        {1418, 3000, 45, -101, 1542},            // 1541.5
        {1418, 1256, 45, -100, std::nullopt},    // the price pane would keep 1133.5 twips
        {1418, 1257, 45, -100, 1540},            // 1134.5 left: allowed
        {600, 3000, 45, 55.5f, std::nullopt},    // the indicator pane would have 567 twips
        {600, 3000, 45, 55, 567 + 1},            // 567.5
    };
    for (const Caso &c : casi)
        EXPECT_EQ(MouseGrafico::AltezzaTrascinata(c.pannello, c.prezzi, c.H, c.Y), c.attesa) << c.pannello << " " << c.Y;

    const int16_t volume = g_.AggiungiPannello();
    g_.pannelli()[volume].Tipo = 0;
    g_.Ridisegna();
    const int32_t prima = g_.pannelli()[volume].Altezza;
    // With no button pressed, dragging the sizer does nothing.
    m().Dimensionatore_MouseMove(volume, 0, 0, 0, -300); // no button: nothing
    EXPECT_EQ(g_.pannelli()[volume].Altezza, prima);
    m().Dimensionatore_MouseMove(volume, Sx, 0, 0, -300);
    EXPECT_GT(g_.pannelli()[volume].Altezza, prima);

    // the knob: the far left is X 0, the far right X 20000
    principale_.spunte[Voce::mnuFinestraDati] = false;
    // The knob's X is clamped to the range 0 to 20000, and a move without the left button leaves
    // it where it was.
    m().sliderbutton_MouseMove(Sx, 0, -100000, 0);
    EXPECT_EQ(m().XCursore(), 0.0f);
    m().sliderbutton_MouseMove(Sx, 0, 100000, 0);
    EXPECT_EQ(m().XCursore(), 20000.0f);
    m().sliderbutton_MouseMove(0, 0, -100000, 0);
    EXPECT_EQ(m().XCursore(), 20000.0f);
}

TEST(frmPropTrend, ColoreEInfinito)
{
    Trend t;
    t.colore = 255;
    t.Infinito = true;
    int tradotto = 0;
    // The translation callback runs once, when the dialog is built.
    frmPropTrend dialogo([&](QWidget *) { ++tradotto; });
    EXPECT_EQ(tradotto, 1);
    EXPECT_EQ(dialogo.windowTitle(), "Trend");
    dialogo.TrendSelezionato(t);
    EXPECT_TRUE(dialogo.chkInfinito()->isChecked());
    auto *cmdColore = dialogo.findChild<QPushButton *>("cmdColore");
    ASSERT_NE(cmdColore, nullptr);

    // The colour picker is replaced by a stub. Returning no value means the user cancelled.
    dialogo.colore()->setSelettore([](int32_t, const QString &, QWidget *) { return std::optional<int32_t>(); });
    cmdColore->click(); // cancelled: nothing changes
    EXPECT_EQ(t.colore, 255);
    EXPECT_EQ(dialogo.colore()->colore(), 255);

    dialogo.colore()->setSelettore([](int32_t, const QString &titolo, QWidget *) {
        EXPECT_EQ(titolo, "Seleziona il colore");
        return std::optional<int32_t>(0x00FF00);
    });
    cmdColore->click();
    // A chosen colour is written to the trend as soon as the picker returns.
    EXPECT_EQ(t.colore, 0x00FF00);

    // Each click on the check box writes the new state straight to the trend's Infinito.
    dialogo.chkInfinito()->click();
    EXPECT_FALSE(t.Infinito);
    dialogo.chkInfinito()->click();
    EXPECT_TRUE(t.Infinito);
}

TEST(PuntatoriTrend, DueImmaginiConLaPuntaInAlto)
{
    const QCursor disegno = PuntatoriTrend::Puntatore(PuntatoriTrend::Disegno);
    const QCursor orizzontale = PuntatoriTrend::Puntatore(PuntatoriTrend::Orizzontale);
    for (const QCursor *c : {&disegno, &orizzontale}) {
        // Both pointers are 32×32 with their hot spot at the top-left pixel.
        EXPECT_EQ(c->hotSpot(), QPoint(0, 0));
        EXPECT_EQ(c->bitmap().size(), QSize(32, 32));
    }
    // the horizontal one adds the bar under the T
    EXPECT_NE(disegno.bitmap().toImage(), orizzontale.bitmap().toImage());
    // The drawing pointer has pixel (20, 30) clear, and the horizontal pointer's image differs
    // from it.
    EXPECT_EQ(disegno.bitmap().toImage().pixelIndex(20, 30), 0);
}
