/*
 * Routes mouse events from the chart's panes, their resize bars and the slider knob to handlers
 * that draw trend lines, move a vertical cursor and crosshair, resize panes and update the status
 * bar and data window. eventFilter converts the event position from pixels to twips and, for
 * panes, into that pane's user coordinates before dispatching by the watched object. The passing
 * overlays (cursor line, crosshair line and the old and new rubber-band segments of a trend) are
 * kept as optionals and painted by DisegnaSovrapposizioni through each pane's sovrapposizione
 * hook; PassoDisegno clears them. A trend being drawn or dragged is held in trendInModifica_ from
 * mouse down on the price pane until mouse up, which commits it and returns the chart to the
 * Seleziona state.
 */
#include "chart/MouseGrafico.h"
#include "chart/AreaDisegno.h"
#include "chart/CoordinateGrafico.h"
#include "chart/FinestraPrincipale.h"
#include "chart/Grafico.h"
#include "chart/PuntatoriTrend.h"
#include "chart/RigheFinestraDati.h"
#include "chart/TrendGrafico.h"
#include "chart/frmDati.h"
#include "chart/frmPropTrend.h"
#include "core/Formato.h"
#include "core/Internationalization.h"
#include <QFrame>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
using Voce = FinestraPrincipale::VoceMenu;
constexpr double TwipsPerPixel = SuperficieQt::TwipsPerPixel;
constexpr float Larghezza = static_cast<float>(CoordinateGrafico::LarghezzaPannello);
// The knob of the slider track, in twips.
constexpr int LarghezzaManopola = 119;
// CollegaSlider centres the knob in a 255-twip track height: (255 - 195) / 2 = 30 twips from the
// top.
constexpr int AltezzaManopola = 195;

// Produces a set of MouseGrafico flags, several at once during a move. Handlers compare the result
// with Sinistro for equality, so a move with two buttons held counts as neither button.
int16_t pulsante(Qt::MouseButtons b)
{
    int16_t r = 0;
    if (b & Qt::LeftButton)
        r |= MouseGrafico::Sinistro;
    if (b & Qt::RightButton)
        r |= MouseGrafico::Destro;
    if (b & Qt::MiddleButton)
        r |= MouseGrafico::Centrale;
    return r;
}

// ModificaTrend tests for equality with Ctrl, so Ctrl together with Shift or Alt does not make a
// horizontal line.
int16_t maiuscole(Qt::KeyboardModifiers m)
{
    int16_t r = 0;
    if (m & Qt::ShiftModifier)
        r |= MouseGrafico::Maiuscolo;
    if (m & Qt::ControlModifier)
        r |= MouseGrafico::Ctrl;
    if (m & Qt::AltModifier)
        r |= MouseGrafico::Alt;
    return r;
}

// A single-precision number as the locale writes it: at most seven
// significant digits, no thousands separator.
QString numero(float v)
{
    // Uses the default QLocale. For example, 1234.5678f becomes "1234.568" in a locale with a
    // decimal point and "1234,568" in one with a comma.
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(static_cast<double>(v), 'g', 7);
}

bool spuntata(Voce voce)
{
    // False when there is no main window, so callers that pass this test can reach Principale()
    // again.
    const FinestraPrincipale *p = Principale();
    return p && p->Spuntata(voce);
}
} // namespace

// The chart is the QObject parent, so this object is deleted with it. MostraProprieta is a
// replaceable hook; the default opens frmPropTrend modally, translated through the main window
// when one exists.
MouseGrafico::MouseGrafico(Grafico &g) : QObject(&g), g_(g)
{
    MostraProprieta = [](Trend &t) {
        FinestraPrincipale *p = Principale();
        std::function<void(QWidget *)> traduci;
        if (p)
            traduci = [p](QWidget *w) { p->TraduciForm(w); };
        frmPropTrend dialogo(traduci, p ? p->finestra() : nullptr);
        dialogo.TrendSelezionato(t);
        dialogo.exec();
    };
}

void MouseGrafico::CollegaPannello(AreaDisegno *area)
{
    // Mouse tracking makes moves arrive with no button held, which the cursor, crosshair and
    // status line need. The overlay hook paints only when the area maps to a pane slot.
    area->setMouseTracking(true);
    area->installEventFilter(this);
    area->sovrapposizione = [this, area](QPainter &p) {
        if (const int16_t slot = slotDi(area))
            DisegnaSovrapposizioni(slot, p);
    };
}

void MouseGrafico::CollegaDimensionatore(QWidget *barra) { barra->installEventFilter(this); }

void MouseGrafico::CollegaSlider(QWidget *traccia)
{
    // The knob is a child frame of the track and is filtered here, so its events reach
    // sliderbutton_MouseMove.
    slgrafico_ = traccia;
    auto *manopola = new QFrame(traccia);
    manopola->setObjectName(QStringLiteral("sliderbutton"));
    manopola->setFrameShape(QFrame::Panel);
    manopola->setFrameShadow(QFrame::Raised);
    manopola->setAutoFillBackground(true);
    manopola->setGeometry(0, Twips::Pixel((255 - AltezzaManopola) / 2),
                          Twips::Pixel(LarghezzaManopola),
                          Twips::Pixel(AltezzaManopola));
    manopola->installEventFilter(this);
    sliderbutton_ = manopola;
}

void MouseGrafico::PassoDisegno()
{
    xCursore_.reset();
    yMirino_.reset();
    gommaIniziale_.reset();
    gommaCorrente_.reset();
}

int16_t MouseGrafico::slotDi(QObject *oggetto) const
{
    // Slots run from 1 to Pannelli::UltimoIndicatore, and 0 means no match, so callers can test
    // the result as a boolean. barraDi below works the same way from Pannelli::PrimoIndicatore.
    for (int16_t i = 1; i <= Pannelli::UltimoIndicatore; ++i)
        if (oggetto && g_.AreaGrafico(i) == oggetto)
            return i;
    return 0;
}

int16_t MouseGrafico::barraDi(QObject *oggetto) const
{
    for (int16_t i = Pannelli::PrimoIndicatore; i <= Pannelli::UltimoIndicatore; ++i)
        if (oggetto && g_.Dimensionatore(i) == oggetto)
            return i;
    return 0;
}

bool MouseGrafico::eventFilter(QObject *oggetto, QEvent *evento)
{
    // Only press, move, release and double-click are handled; every other event type goes to the
    // base filter.
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseMove && tipo != QEvent::MouseButtonRelease &&
        tipo != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(oggetto, evento);
    auto *e = static_cast<QMouseEvent *>(evento);
    const int16_t shift = maiuscole(e->modifiers());
    // The Qt position is in pixels; multiplying by TwipsPerPixel gives twips, the unit all
    // handlers below use.
    const float tx = static_cast<float>(e->position().x() * TwipsPerPixel);
    const float ty = static_cast<float>(e->position().y() * TwipsPerPixel);
    if (oggetto == sliderbutton_) {
        if (tipo == QEvent::MouseMove)
            sliderbutton_MouseMove(pulsante(e->buttons()), shift, tx, ty);
        // The knob and the resize bars consume all four mouse event types even though only moves,
        // and for bars releases, act.
        return true;
    }
    if (const int16_t barra = barraDi(oggetto)) {
        if (tipo == QEvent::MouseMove)
            Dimensionatore_MouseMove(barra, pulsante(e->buttons()), shift, tx, ty);
        else if (tipo == QEvent::MouseButtonRelease)
            Dimensionatore_MouseUp(barra, pulsante(e->button()), shift, tx, ty);
        return true;
    }
    const int16_t slot = slotDi(oggetto);
    if (!slot)
        return QObject::eventFilter(oggetto, evento);
    const SuperficieQt &s = g_.AreaGrafico(slot)->superficie();
    // Pane events are converted once more, from twips into the pane surface's user coordinates
    // (date axis and price), before the pane handlers run.
    const auto X = static_cast<float>(s.XUtente(tx));
    const auto Y = static_cast<float>(s.YUtente(ty));
    switch (tipo) {
    case QEvent::MouseButtonPress: AreaGrafico_MouseDown(slot, pulsante(e->button()), shift, X, Y); break;
    case QEvent::MouseMove: AreaGrafico_MouseMove(slot, pulsante(e->buttons()), shift, X, Y); break;
    case QEvent::MouseButtonRelease: AreaGrafico_MouseUp(slot, pulsante(e->button()), shift, X, Y); break;
    default: AreaGrafico_DblClick(slot); break;
    }
    return true;
}

// Panes other than the price pane (slot 1) react only to the right button. It flips their style
// between 0 and 2, and any style other than 0 becomes 0. Pane kinds not listed (1, 6 and 7) are
// left alone. On the price pane, the right button opens the context menu and the left button acts
// by the chart state.
void MouseGrafico::AreaGrafico_MouseDown(int16_t Index, int16_t Button, int16_t, float X, float Y)
{
    Titolo &t = g_.titolo();
    Trends &trends = t.Trends();
    if (Index != 1) {
        if (Button != Destro)
            return;
        // the right button switches a pane between line and columns
        const auto alterna = [](int16_t stile) { return static_cast<int16_t>(stile == 0 ? 2 : 0); };
        IndicatoriTitolo &ind = g_.indicatori();
        switch (g_.pannelli()[Index].Tipo) {
        case 0: t.setVolumeGraphStyle(alterna(t.VolumeGraphStyle())); break;
        case 2: ind.obv().setGraphStyle(alterna(ind.obv().GraphStyle())); break;
        case 4: ind.macd().setGraphStyle(alterna(ind.macd().GraphStyle())); break;
        case 5: ind.pistaCiclica().setGraphStyle(alterna(ind.pistaCiclica().GraphStyle())); break;
        default: return;
        }
        g_.Ridisegna();
        return;
    }
    if (Button == Destro) {
        if (FinestraPrincipale *p = Principale())
            p->MostraMenuContestuale(FinestraPrincipale::MenuContestuale::mnuGraficoTitolo, &g_);
        return;
    }
    if (Button != Sinistro)
        return;
    switch (g_.StatoGraficoTitolo) {
    // A new owned trend is created only when none is being edited. Start and end get the same
    // index and price, so the line begins with zero length.
    case NuovoTrend: {
        if (!trendInModifica_) {
            nuovoTrend_ = std::make_unique<Trend>();
            trendInModifica_ = nuovoTrend_.get();
        }
        const CoordinateGrafico c(t);
        Trend &n = *trendInModifica_;
        n.PuntoIniziale.Giorno = c.X2Data(X);
        n.PuntoIniziale.ValorePunto.Valore = Y;
        n.PuntoIniziale.idx = c.X2Idx(X);
        n.PuntoFinale.ValorePunto.Valore = Y;
        n.PuntoFinale.idx = n.PuntoIniziale.idx;
        n.TipoDraw = Trend::InDisegno;
        break;
    }
    // Clears note and trend selection before the hit test. The first selected trend becomes the
    // one the following moves drag; when nothing was hit it is null and moves do nothing.
    case Seleziona:
        g_.testi().setSelezionato(-1);
        g_.AbilitaMenuCommento(false);
        trends.AnnullaSelezioneTrend();
        TrendGrafico::TrovaTrendSelezionato(trends, X, Y, t);
        trendInModifica_ = trends.PrimoTrendSelezionato();
        break;
    case ProprietaSuClic:
        trends.AnnullaSelezioneTrend();
        TrendGrafico::TrovaTrendSelezionato(trends, X, Y, t);
        if (Trend *scelto = trends.PrimoTrendSelezionato())
            ApriProprieta(*scelto, 1);
        break;
    case NuovoTesto:
        g_.PosizionaTesto(X, Y);
        break;
    default:
        break;
    }
}

void MouseGrafico::AreaGrafico_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y)
{
    // Editing happens only with exactly the left button held. The status line is updated on every
    // move.
    if (Button == Sinistro && trendInModifica_)
        ModificaTrend(Shift, X, Y);
    if (spuntata(Voce::mnuMirino))
        Mirino(Index, X, Y);
    else
        AggiornaFinestraDati(X); // the crosshair updates it with its cursor line
    LetturaStato(X, Y);
}

void MouseGrafico::ModificaTrend(int16_t Shift, float X, float Y)
{
    Titolo &tit = g_.titolo();
    Trend &t = *trendInModifica_;
    // the line leaves the place where it was
    if (!gommaIniziale_)
        gommaIniziale_ = segmento(t);
    // The x position is kept in range: above 19950 it becomes 19950, and below 0 it becomes 1.
    if (X > 19950)
        X = 19950;
    else if (X < 0)
        X = 1;
    float prezzo;
    // With Ctrl held, the end keeps the start's price, giving a horizontal line. Otherwise the
    // pointer price is clamped into the security's minimum to maximum range.
    if (Shift == Ctrl) {
        prezzo = t.PuntoIniziale.ValorePunto.Valore;
        if (g_.PointerCorrente != PuntatoriTrend::Orizzontale)
            ImpostaPuntatore(PuntatoriTrend::Orizzontale);
    } else {
        if (g_.PointerCorrente != PuntatoriTrend::Disegno)
            ImpostaPuntatore(PuntatoriTrend::Disegno);
        prezzo = std::clamp(Y, tit.Minimo(), tit.Massimo());
    }
    // Dragging the whole trend recentres it on the pointer; dragging the end, or a line being
    // drawn, moves only the end point. Other kinds keep their points, but the rubber band is still
    // refreshed.
    switch (t.TipoDraw) {
    case Trend::TrascinaTutto:
        TrendGrafico::CentraTrend(t, X, prezzo, tit);
        break;
    case Trend::TrascinaFine:
    case Trend::InDisegno: {
        const CoordinateGrafico c(tit);
        t.PuntoFinale.ValorePunto.Valore = prezzo;
        t.PuntoFinale.idx = c.X2Idx(X);
        t.PuntoFinale.Giorno = c.X2Data(X);
        break;
    }
    default:
        break;
    }
    // Only the price pane is repainted; its overlay hook draws both the old and the new segment.
    gommaCorrente_ = segmento(t);
    g_.AreaGrafico(1)->update();
}

// The segment is in user coordinates: x comes from the day index through Idx2X, and y is the
// price.
QLineF MouseGrafico::segmento(const Trend &t) const
{
    const CoordinateGrafico c(g_.titolo());
    return QLineF(c.Idx2X(t.PuntoIniziale.idx), t.PuntoIniziale.ValorePunto.Valore, c.Idx2X(t.PuntoFinale.idx),
                  t.PuntoFinale.ValorePunto.Valore);
}

void MouseGrafico::ImpostaPuntatore(int16_t codice)
{
    g_.PointerCorrente = codice;
    // the picture shows only while the pane has the custom pointer, which the
    // main window gives it for a new line
    if (g_.StatoGraficoTitolo == NuovoTrend)
        g_.AreaGrafico(1)->setCursor(PuntatoriTrend::Puntatore(codice));
}

void MouseGrafico::AreaGrafico_MouseUp(int16_t, int16_t, int16_t, float, float)
{
    if (!trendInModifica_)
        return;
    Titolo &tit = g_.titolo();
    Trend *t = trendInModifica_;
    // After the swap, start and end are ordered so the start index is never after the end index.
    if (t->PuntoFinale.idx < t->PuntoIniziale.idx)
        std::swap(t->PuntoIniziale, t->PuntoFinale);
    if (t->TipoDraw == Trend::InDisegno)
        t = &tit.Trends().Add(t->PuntoIniziale, t->PuntoFinale, 0, false);
    g_.AreaGrafico(1)->unsetCursor();
    g_.PointerCorrente = PuntatoriTrend::Nessuno;
    g_.StatoGraficoTitolo = Seleziona;
    TrendGrafico::Clip(*t, tit);
    trendInModifica_ = nullptr;
    nuovoTrend_.reset();
    gommaIniziale_.reset();
    gommaCorrente_.reset();
    g_.Ridisegna();
}

void MouseGrafico::AreaGrafico_DblClick(int16_t Index)
{
    // Ignored outside the Seleziona state, and on the price pane while a note is selected.
    // Otherwise it opens the properties of the first selected trend, if any.
    if (g_.StatoGraficoTitolo != Seleziona || (g_.testi().Selezionato() != -1 && Index == 1))
        return;
    if (Trend *t = g_.titolo().Trends().PrimoTrendSelezionato())
        ApriProprieta(*t, Index);
}

void MouseGrafico::ApriProprieta(Trend &t, int16_t pannello)
{
    // Trends are drawn onto the pane's surface and the pane is updated before the modal dialog
    // opens, so the selection shows while it is open. The selection is cleared afterwards.
    Trends &trends = g_.titolo().Trends();
    AreaDisegno *area = g_.AreaGrafico(pannello);
    TrendGrafico::DisegnaTrends(trends, area->superficie(), g_.titolo());
    area->update();
    MostraProprieta(t);
    trends.AnnullaSelezioneTrend();
    g_.Ridisegna();
}

void MouseGrafico::ProprietaTrendShow()
{
    if (Trend *t = g_.titolo().Trends().PrimoTrendSelezionato())
        ApriProprieta(*t, 1);
}

void MouseGrafico::CancellaTrend()
{
    // Form_Activate runs after the deletion and before the redraw.
    g_.titolo().Trends().CancellaTrendSelezionati();
    g_.Form_Activate();
    g_.Ridisegna();
}

void MouseGrafico::Mirino(int16_t Index, float X, float Y)
{
    // The horizontal line is drawn only on this pane, while the vertical cursor set by
    // DisegnaCursore appears on every pane.
    pannelloMirino_ = Index;
    yMirino_ = Y;
    DisegnaCursore(X);
}

void MouseGrafico::LetturaStato(float X, float Y)
{
    FinestraPrincipale *p = Principale();
    const Titolo &t = g_.titolo();
    const int16_t idx = CoordinateGrafico(t).X2Idx(X);
    // Day indices count from 1, so an x before the first day or past the last leaves the status
    // bar unchanged, as does a missing main window. The variation is formatted with two decimals.
    if (!p || idx <= 0 || idx > t.DayDates().Count())
        return;
    const DayDate &d = t.DayDates().Item(idx);
    const QString data = Formato::DataBreve(d.Data);
    p->SBGraficoTesto(QStringLiteral("CurrentCursor"),
                      Internationalization::TraduciMessaggio(QStringLiteral("Cursor ({1} : {2})"), QString(), data,
                                                             numero(Y)));
    p->SBGraficoTesto(QStringLiteral("TitleValue"),
                      data + QStringLiteral(" : C=") + numero(d.Chiusura) + QStringLiteral(" : L=") +
                          numero(d.Minimo) + QStringLiteral(" : H=") + numero(d.Massimo) + QStringLiteral(" : O=") +
                          numero(d.Apertura) + QStringLiteral(" : %=") +
                          Formato::Format(d.Variazione, QStringLiteral("0.00")));
}

void MouseGrafico::DisegnaCursore(float X)
{
    xCursore_ = X;
    aggiornaPannelli();
    AggiornaFinestraDati(X);
}

void MouseGrafico::AggiornaFinestraDati(float X)
{
    if (!spuntata(Voce::mnuFinestraDati))
        return;
    // spuntata() returned true only with a main window present, so Principale() is not null here.
    if (frmDati *f = Principale()->FinestraDati())
        f->Aggiorna(RigheFinestraDati::Calcola(g_.titolo(), g_.indicatori(), g_.pannelli(), X));
}

void MouseGrafico::aggiornaPannelli()
{
    for (int16_t i = 1; i <= Pannelli::UltimoIndicatore; ++i)
        if (AreaDisegno *a = g_.AreaGrafico(i))
            a->update();
}

std::optional<std::pair<float, float>> MouseGrafico::intervalloCursore(int16_t slot)
{
    // The vertical extent of the cursor line per pane: the price range on slot 1, 0 to the maximum
    // volume, 0 to 100 for kinds 1, 6 and 7, and the indicator's own range for kinds 2, 4 and 5.
    // Any other kind gets no line.
    const Titolo &t = g_.titolo();
    if (slot == 1)
        return std::pair{t.Minimo(), t.Massimo()};
    IndicatoriTitolo &ind = g_.indicatori();
    switch (g_.pannelli()[slot].Tipo) {
    case 0: return std::pair{0.0f, static_cast<float>(t.VolumeMassimo())};
    case 1:
    case 6:
    case 7: return std::pair{0.0f, 100.0f};
    case 2: return std::pair{ind.obv().Minimo(), ind.obv().Massimo()};
    case 4: return std::pair{ind.macd().Minimo(), ind.macd().Massimo()};
    case 5: return std::pair{ind.pistaCiclica().Minimo(), ind.pistaCiclica().Massimo()};
    default: return std::nullopt;
    }
}

void MouseGrafico::DisegnaSovrapposizioni(int16_t slot, QPainter &p)
{
    const SuperficieQt &s = g_.AreaGrafico(slot)->superficie();
    // Converts user coordinates to twips, then to whole pixels. The value is clamped to ±1e6
    // pixels before flooring, so far off-screen points stay finite.
    const auto punto = [&s](double x, double y) {
        const auto pixel = [](double twips) { return std::floor(std::clamp(twips / TwipsPerPixel, -1.0e6, 1.0e6)); };
        return QPointF(pixel(s.TwipsX(x)), pixel(s.TwipsY(y)));
    };
    // the not-XOR pen: drawn over the last drawing, it inverts the pixels
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    // A pen width of 0 is Qt's cosmetic one-pixel pen.
    p.setPen(QPen(SuperficieQt::colore(s.ForeColor()), 0));
    if (xCursore_)
        if (const auto r = intervalloCursore(slot))
            p.drawLine(punto(*xCursore_, r->first), punto(*xCursore_, r->second));
    if (yMirino_ && pannelloMirino_ == slot)
        p.drawLine(punto(0, *yMirino_), punto(Larghezza, *yMirino_));
    // Rubber-band segments exist only on the price pane. The old position is drawn together with
    // the new one.
    if (slot == 1)
        for (const auto &l : {gommaIniziale_, gommaCorrente_})
            if (l)
                p.drawLine(punto(l->x1(), l->y1()), punto(l->x2(), l->y2()));
}

std::optional<int32_t> MouseGrafico::AltezzaTrascinata(int32_t altezzaPannello, int32_t altezzaPrezzi, float H,
                                                       float Y)
{
    // delta = H / 2 - Y: dragging above the bar's middle grows the pane and shrinks the price pane
    // by the same amount. With H = 120, Y = 20, a pane of 1000 and prices of 3000, delta = 40,
    // giving a pane of 1040 and prices of 2960.
    const float delta = H / 2 - Y;
    const float h = static_cast<float>(altezzaPannello) + delta;
    const float p = static_cast<float>(altezzaPrezzi) - delta;
    // The new height is rejected unless the price pane stays above Pannelli::AltezzaMinimaPrezzi
    // and the pane above 567 twips.
    if (!(p > Pannelli::AltezzaMinimaPrezzi && h > 567))
        return std::nullopt;
    return static_cast<int32_t>(std::nearbyint(h)); // halves to the even neighbour
}

void MouseGrafico::Dimensionatore_MouseMove(int16_t Index, int16_t Button, int16_t, float, float Y)
{
    if (Button != Sinistro)
        return;
    const QWidget *barra = g_.Dimensionatore(Index);
    Pannelli &pannelli = g_.pannelli();
    // from the height shown, which is less than the one set while the window
    // is too short for the panes
    if (const auto h = AltezzaTrascinata(pannelli.AltezzaMostrata(Index), pannelli[1].Altezza,
                                         static_cast<float>(barra->height() * TwipsPerPixel), Y))
        pannelli[Index].Altezza = *h;
    // The chart is redrawn on every move, even when the new height was rejected.
    g_.DisegnaGrafico(true);
}

void MouseGrafico::Dimensionatore_MouseUp(int16_t, int16_t, int16_t, float, float) { g_.Ridisegna(); }

// X is relative to the knob, so X + L is the pointer's position in the track. The knob is centred
// on the pointer and clamped between -w/2 and W - w.
void MouseGrafico::sliderbutton_MouseMove(int16_t Button, int16_t, float X, float)
{
    if (Button != Sinistro || !sliderbutton_)
        return;
    const auto w = static_cast<float>(sliderbutton_->width() * TwipsPerPixel);
    const auto L = static_cast<float>(sliderbutton_->x() * TwipsPerPixel);
    const auto W = static_cast<float>(slgrafico_->width() * TwipsPerPixel);
    float nuovo = X - w / 2 + L;
    if (nuovo < -w / 2)
        nuovo = -w / 2;
    if (nuovo > W - w)
        nuovo = W - w;
    sliderbutton_->move(Twips::Pixel(nuovo), sliderbutton_->y());
    // The cursor x spans the panel width: with W = 3000 and w = 120, the left clamp -60 gives 0
    // and the right clamp 2880 gives 2940 / 2940 × Larghezza = Larghezza.
    DisegnaCursore((nuovo + w / 2) / (W - w / 2) * Larghezza);
}
