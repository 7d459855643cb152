/*
 * Builds the chart window's controls, loads a security and runs its drawing passes. Loading resets
 * the security, sends its progress texts to the status bar, picks the opening period through the
 * scroll bar and replays saved settings before the first pass. Scroll bar moves reach the security
 * as its start day through HScroll_Change, which redraws; impostaBarra blocks those signals while
 * it sets the bar and then runs the handler once itself. DisegnaGrafico lays out every control
 * from the Pannelli layout, may first grow the sub-window, then paints indicator panes, the price
 * pane, overlays, notes and the print caption in that order.
 */
#include "chart/Grafico.h"
#include "chart/DisegnoTitolo.h"
#include "chart/EtichetteTesto.h"
#include "chart/FinestraPrincipale.h"
#include "chart/MouseGrafico.h"
#include "core/Impostazioni.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "core/Twips.h"
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSignalBlocker>
#include <cmath>

namespace {
using Voce = FinestraPrincipale::VoceMenu;
// Widget sizes are in pixels; multiplying by this gives the twips the layout works in.
constexpr int TwipsPerPixel = static_cast<int>(SuperficieQt::TwipsPerPixel);

QString T(const QString &testo) { return Internationalization::TraduciMessaggio(testo); }

// Edges rounded one by one, so that controls that meet in twips meet in pixels.
QRect inPixel(const QRect &twips)
{
    using Twips::Pixel;
    const int x = Pixel(twips.x()), y = Pixel(twips.y());
    // A far edge that rounds before the near one gives a width or height of 0, never a negative
    // one.
    return QRect(x, y, std::max(0, Pixel(twips.x() + twips.width()) - x),
                 std::max(0, Pixel(twips.y() + twips.height()) - y));
}

// A date pattern of the translations ("dd/mm/yyyy", m the month) for QDate.
QString modelloData(QString modello) { return modello.replace(QLatin1Char('m'), QLatin1Char('M')); }
} // namespace

Grafico::Grafico(QWidget *parent)
    : QWidget(parent), mvartitolo_(std::make_unique<Titolo>()),
      pannelli_(static_cast<int16_t>(3 * TwipsPerPixel)) // three pixels
{
    setObjectName(QStringLiteral("Grafico"));
    slgrafico_ = new QWidget(this);
    slgrafico_->setObjectName(QStringLiteral("slgrafico"));
    // The mouse model comes before the price pane so that the pane can be connected to it at once.
    mouse_ = new MouseGrafico(*this);
    mouse_->CollegaSlider(slgrafico_);
    aree_[1] = nuovaArea();
    mouse_->CollegaPannello(aree_[1]);
    valori_[1] = nuovaArea();
    periodo_ = nuovaArea();
    hscroll_ = new QScrollBar(Qt::Horizontal, this);
    hscroll_->setSingleStep(1);
    hscroll_->setPageStep(20);
    // Every value change redraws through HScroll_Change, except while impostaBarra holds the
    // signals back.
    connect(hscroll_, &QScrollBar::valueChanged, this, &Grafico::HScroll_Change);
    // Created last: its constructor reads the price pane of slot 1 and installs its filter there.
    etichette_ = new EtichetteTesto(*this);
}

Grafico::~Grafico() = default;

AreaDisegno *Grafico::nuovaArea()
{
    // Parented to the chart, so Qt deletes it with the window unless RimuoviPannello deletes it
    // first.
    auto *a = new AreaDisegno(this);
    a->show();
    return a;
}

QString Grafico::nometitolo() const { return mvartitolo_->nome(); }

void Grafico::setNometitolo(const QString &vNewValue)
{
    // While false, resizes and Ridisegna paint nothing, so the half-loaded security is never
    // drawn.
    GraficoCaricato = false;
    // A fresh Titolo replaces the old one, so nothing of a previous security survives a reload.
    mvartitolo_ = std::make_unique<Titolo>();
    datiOk_ = true;
    // Progress texts go to panel 1 as they are; finished-step texts go to panel 2 translated.
    mvartitolo_->StepInCorso = [](const QString &testo) {
        if (FinestraPrincipale *p = Principale())
            p->SBGraficoTesto(QStringLiteral("CurrentCursor"), testo);
    };
    mvartitolo_->StepEseguito = [](const QString &testo) {
        if (FinestraPrincipale *p = Principale())
            p->SBGraficoTesto(QStringLiteral("TitleValue"), T(testo));
    };
    mvartitolo_->setNome(vNewValue);

    DayDates &giorni = mvartitolo_->DayDates();
    // With no days the user is told, datiOk_ turns false and the window closes; GraficoCaricato
    // stays false, so nothing is ever drawn.
    if (giorni.Count() == 0) {
        Messaggi::corrente().mostra(T(QStringLiteral("Non ci sono dati per questo titolo")),
                                    T(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok,
                                    Messaggi::Icona::Informazione);
        datiOk_ = false;
        chiudi();
        return;
    }

    // For example "dd/mm/yyyy" becomes "dd/MM/yyyy", since QDate formats reads M as the month.
    const QString formato = modelloData(T(QStringLiteral("dd/mm/yyyy")));
    // Days are numbered from 1: the title runs from Item(1) to Item(Count()).
    setWindowTitle(mvartitolo_->nome() + QLatin1Char(' ') + T(QStringLiteral("dal")) + QLatin1Char(' ') +
                   giorni.Item(1).Data.toString(formato) + QLatin1Char(' ') + T(QStringLiteral("al")) +
                   QLatin1Char(' ') + giorni.Item(giorni.Count()).Data.toString(formato));
    // The scroll bar's handler may run inside this call, but Ridisegna skips it while loading, so
    // the DisegnaGrafico below is the first paint.
    ImpostaPeriodoIniziale();
    CaricaImpostazioneGrafico();
    GraficoCaricato = true;
    DisegnaGrafico(false);
}

bool Grafico::ImpostaPeriodoIniziale()
{
    const int32_t n = mvartitolo_->DayDates().Count();
    // With 500 days and a VisZoom of 120 the last 120 days are shown and the zoom box matched;
    // with VisZoom at 500 or more all days are shown and the box shows its first entry.
    if (Globale::VisZoom < n) {
        const bool mostrato = impostaBarra(mvartitolo_->VisualizzaUltimiGG(Globale::VisZoom));
        AggiornaZoom();
        return mostrato;
    }
    const bool mostrato = impostaBarra(mvartitolo_->VisualizzaUltimiGG(n));
    if (FinestraPrincipale *p = Principale())
        p->cbZoomSeleziona(0);
    return mostrato;
}

void Grafico::AggiornaZoom()
{
    FinestraPrincipale *p = Principale();
    if (!p)
        return;
    // Searched from the last entry down, so among equal entries the later one is shown; no match
    // selects entry 0.
    for (int i = p->cbZoomListCount() - 1; i >= 0; --i) {
        if (p->cbZoomItemData(i) == mvartitolo_->DayVisible()) {
            p->cbZoomSeleziona(i);
            return;
        }
    }
    p->cbZoomSeleziona(0);
}

// Sets up the scroll bar; when its value moved, the change handler shows the
// new window. True when it did.
bool Grafico::impostaBarra(const BarraScorrimento &b)
{
    // The value before the change, to tell afterwards whether the bar really moved.
    const int prima = hscroll_->value();
    {
        // Blocked so that none of the setters below redraws on its own; setting the limits may
        // also clamp the value.
        const QSignalBlocker blocco(hscroll_);
        hscroll_->setMinimum(b.Minimo);
        hscroll_->setMaximum(b.Massimo);
        hscroll_->setValue(b.Valore);
        hscroll_->setSingleStep(b.PassoPiccolo);
        hscroll_->setPageStep(b.PassoGrande);
    }
    // An unchanged value means no redraw happened here; callers that need one do it themselves.
    if (hscroll_->value() == prima)
        return false;
    HScroll_Change(hscroll_->value());
    return true;
}

void Grafico::HScroll_Change(int valore)
{
    mvartitolo_->setStartDay(static_cast<int16_t>(valore));
    Ridisegna();
}

void Grafico::ImpostaGiorni(int32_t NumGiorni)
{
    // The same number of days already visible: neither the bar nor the chart changes.
    if (NumGiorni == mvartitolo_->DayVisible())
        return;
    // When the bar stays put its handler did not run, so the redraw is done here.
    if (!impostaBarra(mvartitolo_->VisualizzaUltimiGG(NumGiorni)))
        Ridisegna();
}

uint8_t Grafico::TipoGrafico() const { return static_cast<uint8_t>(mvartitolo_->GraphStyle()); }

void Grafico::setTipoGrafico(uint8_t vNewValue)
{
    mvartitolo_->setGraphStyle(vNewValue);
    Ridisegna();
}

void Grafico::Ridisegna()
{
    // Before loading ends, or after a load that found no days, nothing is drawn.
    if (GraficoCaricato)
        DisegnaGrafico(false);
}

void Grafico::setViewCopyright(bool v)
{
    viewCopyright_ = v;
    // Setting only marks the next pass; clearing redraws at once so the caption goes away.
    if (!v)
        Ridisegna();
}

void Grafico::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Ridisegna();
}

void Grafico::Form_Activate()
{
    FinestraPrincipale *p = Principale();
    if (!p)
        return;
    p->CheckMenu();
    // Volume and OBV commands need a maximum volume of at least 1.
    const bool volumi = mvartitolo_->VolumeMassimo() >= 1;
    p->Abilita(Voce::mnuVolumi, volumi);
    p->Abilita(Voce::mnuOBV, volumi);
    // Pane kinds 0, 2, 5 and 4 give the check marks of volume, OBV, cycle track and MACD.
    p->Spunta(Voce::mnuVolumi, pannelli_.EsisteIndicatore(0));
    p->Spunta(Voce::mnuOBV, pannelli_.EsisteIndicatore(2));
    p->Spunta(Voce::mnuPistaCiclica, pannelli_.EsisteIndicatore(5));
    p->Spunta(Voce::mnuMACD, pannelli_.EsisteIndicatore(4));
    p->Abilita(Voce::mnuRimuoviMedia, indicatori_.medieMobili().Count() > 0);
    p->Abilita(Voce::mnuRimuoviRSI, indicatori_.rsis().Count() > 0);
    p->Abilita(Voce::mnuStochasticFastDelete, indicatori_.stochastics().CountByType(Stochastic::Fast) > 0);
    p->Abilita(Voce::mnuStochasticSlowDelete, indicatori_.stochastics().CountByType(Stochastic::Slow) > 0);
    p->Spunta(Voce::mnuBollingerBands, indicatori_.bollingerBands() != nullptr);
    p->SegnaGraficoAttivo(nometitolo());
    AggiornaZoom();
    p->SettamnuTipoGrafico(mvartitolo_->GraphStyle());
}

QString Grafico::ChiudiGrafico()
{
    const QString nome = nometitolo();
    chiudi();
    return nome;
}

void Grafico::chiudi()
{
    // Inside an MDI sub-window the sub-window is closed, not the chart widget alone.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void Grafico::closeEvent(QCloseEvent *event)
{
    // The chart leaves the open-charts list once, however many close events arrive.
    if (!scaricato_) {
        scaricato_ = true;
        if (FinestraPrincipale *p = Principale()) {
            p->RimuoviGraficoAperto(nometitolo());
            p->CheckMenu();
        }
    }
    // Closing is never refused.
    event->accept();
}

int16_t Grafico::AggiungiPannello()
{
    const int16_t i = pannelli_.AggiungiPannello();
    // No free slot: no controls are created.
    if (i == -1)
        return -1;
    const auto k = static_cast<size_t>(i);
    aree_[k] = nuovaArea();
    valori_[k] = nuovaArea();
    // Indicator value strips use a 7-point font, unlike the price pane's strip.
    valori_[k]->superficie().setFontSize(7);
    dimensionatori_[k] = new QWidget(this);
    dimensionatori_[k]->setCursor(Qt::SizeVerCursor);
    dimensionatori_[k]->show();
    // Raised so the resize handle stays above the panes it sits between.
    dimensionatori_[k]->raise();
    mouse_->CollegaPannello(aree_[k]);
    mouse_->CollegaDimensionatore(dimensionatori_[k]);
    return i;
}

void Grafico::RimuoviPannello(int16_t slot)
{
    if (slot < Pannelli::PrimoIndicatore || slot > Pannelli::UltimoIndicatore || !pannelli_[slot].Visibile)
        return;
    const auto k = static_cast<size_t>(slot);
    // Controls go before Pannelli frees the slot; nulling the pointers lets a later
    // AggiungiPannello fill the same slot afresh.
    delete aree_[k];
    delete valori_[k];
    delete dimensionatori_[k];
    aree_[k] = nullptr;
    valori_[k] = nullptr;
    dimensionatori_[k] = nullptr;
    pannelli_.RimuoviPannello(slot);
}

void Grafico::RimuoviPannelloIndicatore(int16_t tipo)
{
    if (pannelli_.EsisteIndicatore(tipo))
        RimuoviPannello(pannelli_.TrovaIndicatore(tipo));
}

bool Grafico::minimizzata() const
{
    // A minimized sub-window or a minimized main window both stop drawing.
    if (auto *sub = qobject_cast<const QMdiSubWindow *>(parentWidget()); sub && sub->isMinimized())
        return true;
    const FinestraPrincipale *p = Principale();
    return p && p->Minimizzata();
}

void Grafico::DisegnaIndicatore(int16_t slot)
{
    const FinestraPrincipale *p = Principale();
    DisegnoTitolo::ScaleRelative relative;
    // Without a main window all three relative scales stay off.
    if (p) {
        relative.OBV = p->Spuntata(Voce::mnuObvMaxMinRelativi);
        relative.MACD = p->Spuntata(Voce::mnuMACDMaxMinRelativi);
        relative.PistaCiclica = p->Spuntata(Voce::mnuPistaMaxMinRelativi);
    }
    const auto k = static_cast<size_t>(slot);
    DisegnoTitolo::DisegnaIndicatore(*mvartitolo_, indicatori_, pannelli_[slot].Tipo, aree_[k]->superficie(),
                                     valori_[k]->superficie(), relative);
}

void Grafico::DisegnaGrafico(bool SoloLayout)
{
    // Nothing is laid out or painted while minimized; a later resize or Ridisegna does it.
    if (minimizzata())
        return;
    Titolo &t = *mvartitolo_;
    const FinestraPrincipale *p = Principale();
    // Relative maxima and minima are computed again only in a full pass, never in a layout-only
    // one.
    if (!SoloLayout)
        t.CalcolaMaxMinRelativi(p && p->Spuntata(Voce::mnuMaxMinRelativi), &ampliamenti_);

    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    const Pannelli::Layout l =
        pannelli_.CalcolaLayout(width() * TwipsPerPixel, height() * TwipsPerPixel, TwipsPerPixel, sub && sub->isMaximized());
    // The layout can ask for a taller window; when the sub-window really grew, this pass ends
    // here.
    if (l.AltezzaFinestra && sub && AllungaFinestra(*sub, *l.AltezzaFinestra)) {
        // the resize of a loaded chart ran a full pass at the new height
        if (!GraficoCaricato)
            DisegnaGrafico(SoloLayout);
        return;
    }

    const bool conserva = SoloLayout; // a layout-only pass keeps the panes as painted
    hscroll_->setGeometry(inPixel(l.HScroll));
    periodo_->posiziona(inPixel(l.LblPeriodo), conserva);
    // Indicator panes are placed and painted before the price pane.
    for (int16_t i = Pannelli::PrimoIndicatore; i <= Pannelli::UltimoIndicatore; ++i) {
        if (!pannelli_[i].Visibile)
            continue;
        const auto k = static_cast<size_t>(i);
        aree_[k]->posiziona(inPixel(l.AreaGrafico[k]), conserva);
        valori_[k]->posiziona(inPixel(l.LblValori[k]), conserva);
        dimensionatori_[k]->setGeometry(inPixel(l.Dimensionatore[k]));
        if (!SoloLayout)
            DisegnaIndicatore(i);
    }

    slgrafico_->setGeometry(inPixel(l.slgrafico));
    aree_[1]->posiziona(inPixel(l.AreaGrafico[1]), conserva);
    valori_[1]->posiziona(inPixel(l.LblValori[1]), conserva);
    if (!SoloLayout) {
        DisegnoTitolo::Disegna(t, aree_[1]->superficie(), valori_[1]->superficie(), periodo_->superficie(),
                               static_cast<uint32_t>(Globale::ColoriSfondo[3]));
        DisegnoTitolo::DisegnaSovrapposti(t, indicatori_, aree_[1]->superficie());
        // Notes are drawn only while the text-visible menu item is checked; otherwise their labels
        // are switched off.
        if (p && p->Spuntata(Voce::mnuTextVisible))
            testi_.DisegnaTesto(aree_[1]->superficie(), t);
        else
            testi_.SpegniTesto();
    }

    // Runs in layout-only passes too.
    mouse_->PassoDisegno();

    if (!SoloLayout && viewCopyright_)
        DisegnaDidascaliaStampa(aree_[1]->superficie());
}

bool Grafico::AllungaFinestra(QMdiSubWindow &sub, int32_t altezzaInterna)
{
    // the frame and title bar as they are, and no further down than the
    // bottom of the area that holds the window
    int altezza = static_cast<int>(std::lround(altezzaInterna / double(TwipsPerPixel))) + sub.height() - height();
    // With 15 twips per pixel, 6000 twips are 400 pixels; with frame and title bar adding 30, the
    // window asks for 430, cut to the room between its top and the bottom of its area.
    if (const QWidget *area = sub.parentWidget())
        altezza = std::min(altezza, area->height() - sub.y());
    // Never shrinks: when no growth is needed or possible nothing is resized and false is
    // returned.
    if (altezza <= sub.height())
        return false;
    const int prima = height();
    sub.resize(sub.width(), altezza);
    // The resize can fall short of the request, so success is judged by the chart's own height.
    return height() != prima;
}

void Grafico::CancellaTrend() { mouse_->CancellaTrend(); }

void Grafico::ProprietaTrendShow() { mouse_->ProprietaTrendShow(); }

int32_t Grafico::TopPrint() const { return Pannelli::AltezzaSlider; }

int32_t Grafico::WidthPrint() const { return width() * TwipsPerPixel; }

// The inner height in twips minus the slider track above and the scroll bar below.
int32_t Grafico::HeightPrint() const { return height() * TwipsPerPixel - TopPrint() - Pannelli::AltezzaScroll; }

void Grafico::DisegnaDidascaliaStampa(Superficie &area)
{
    const Titolo &t = *mvartitolo_;
    // The pane's font size is kept and given back, so the caption's 9.5 points touch no later
    // text.
    const double dimensione = area.FontSize();
    area.setFontSize(9.5);
    const double h = std::fabs(area.TextHeight(QStringLiteral("A")));
    // The name is centred across the pane at the MassimoRel value of the pane's scale; the second
    // line sits one text height from MinimoRel.
    area.Stampa((area.ScaleWidth() - area.TextWidth(t.nome())) / 2, t.MassimoRel(), t.nome());
    area.Stampa(200, t.MinimoRel() + h, QStringLiteral("This Graph was generated with Velarix."));
    area.setFontSize(dimensione);
}
