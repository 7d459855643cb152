// The indicator commands of the chart window: each opens or closes its pane,
// creates or drops the indicator and redraws.
#include "chart/Contrasto.h"
#include "chart/FinestraPrincipale.h"
#include "chart/Grafico.h"
#include "core/Impostazioni.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "indicators/AvvisoIndicatore.h"
#include "indicators/frmRemove.h"

namespace {
// Pane kinds (TipoIndicatore).
enum : int16_t { Volume = 0, PannelloRSI = 1, PannelloOBV = 2, PannelloMACD = 4, Pista = 5, Fast = 6, Slow = 7 };

// Maps an oscillator type to its pane kind. Stochastic::Fast goes to pane kind 6 and any other
// value to pane kind 7, so unknown types count as slow.
int16_t pannelloStocastico(int32_t tipo) { return tipo == Stochastic::Fast ? Fast : Slow; }

// Translates the dialog through the main window when there is one, then runs it modally. Callers
// build the dialog in an inner block, so it is destroyed before they redraw.
void mostraRemove(frmRemove &dialogo)
{
    if (FinestraPrincipale *p = Principale())
        p->TraduciForm(&dialogo);
    dialogo.exec();
}
} // namespace

// A new pane of that kind; -1 when no slot is free.
int16_t Grafico::ApriPannello(int16_t tipo)
{
    // Stamping the kind on the new slot is what lets EsisteIndicatore and TrovaIndicatore find
    // this pane later.
    const int16_t i = AggiungiPannello();
    if (i != -1)
        pannelli_[i].Tipo = tipo;
    return i;
}

// Returns true also when the volume pane already exists; false only when no slot is free. Unlike
// OBV, MACD and the cyclic track, no indicator object is created here.
bool Grafico::AttivaVolume(bool DoResize)
{
    if (!pannelli_.EsisteIndicatore(Volume)) {
        if (ApriPannello(Volume) == -1)
            return false;
        if (DoResize)
            Ridisegna();
    }
    return true;
}

// Does nothing when the OBV pane already exists or no slot is free. The result of Calcola is not
// checked: the indicator is stored whatever it returns.
void Grafico::AttivaOBV(bool DoResize)
{
    if (pannelli_.EsisteIndicatore(PannelloOBV) || ApriPannello(PannelloOBV) == -1)
        return;
    {
        CursoreAttesa attesa;
        auto obv = std::make_unique<OBV>();
        obv->Calcola(mvartitolo_->DayDates());
        indicatori_.impostaOBV(std::move(obv));
    }
    if (DoResize)
        Ridisegna();
}

// If Calcola fails, the pane just opened is removed again and false is returned. The redraw still
// happens when DoResize is set.
bool Grafico::AttivaMACD(bool DoResize)
{
    if (pannelli_.EsisteIndicatore(PannelloMACD))
        return true;
    if (ApriPannello(PannelloMACD) == -1)
        return false;
    bool calcolato;
    {
        CursoreAttesa attesa;
        auto macd = std::make_unique<MACD>();
        calcolato = macd->Calcola(mvartitolo_->DayDates());
        if (calcolato)
            indicatori_.impostaMACD(std::move(macd));
        else
            RimuoviPannelloIndicatore(PannelloMACD);
    }
    if (DoResize)
        Ridisegna();
    return calcolato;
}

// Once a slot is opened this always reports success, since the result of Calcola is not checked.
bool Grafico::AttivaPistaCiclica(bool DoResize)
{
    if (pannelli_.EsisteIndicatore(Pista))
        return true;
    if (ApriPannello(Pista) == -1)
        return false;
    {
        CursoreAttesa attesa;
        auto pista = std::make_unique<PistaCiclica>();
        pista->Calcola(mvartitolo_->DayDates());
        indicatori_.impostaPistaCiclica(std::move(pista));
    }
    if (DoResize)
        Ridisegna();
    return true;
}

// When no pane of the kind exists, the Italian text is shown through AvvisoIndicatore and nothing
// changes. Otherwise the pane is removed and the matching indicator object, if the kind has one,
// is released. Volume, kind 0, has none.
void Grafico::ChiudiPannelloSingolo(int16_t tipo, const char *messaggio)
{
    if (!pannelli_.EsisteIndicatore(tipo)) {
        AvvisoIndicatore::mostra(QString::fromUtf8(messaggio));
        return;
    }
    RimuoviPannello(pannelli_.TrovaIndicatore(tipo));
    if (tipo == PannelloOBV)
        indicatori_.impostaOBV(nullptr);
    else if (tipo == PannelloMACD)
        indicatori_.impostaMACD(nullptr);
    else if (tipo == Pista)
        indicatori_.impostaPistaCiclica(nullptr);
    Ridisegna();
}

void Grafico::DisattivaVolume()
{
    ChiudiPannelloSingolo(Volume, "Impossibile eliminare l'indicatore del volume. Non è presente nel gruppo del titolo");
}

void Grafico::DisattivaOBV()
{
    ChiudiPannelloSingolo(PannelloOBV, "Impossibile eliminare l'indicatore dell'OBV. Non è presente nel gruppo del titolo");
}

void Grafico::DisattivaMACD()
{
    ChiudiPannelloSingolo(PannelloMACD, "Impossibile eliminare l'indicatore MACD. Non è presente nel gruppo del titolo");
}

void Grafico::DisattivaPistaCiclica()
{
    ChiudiPannelloSingolo(Pista, "Impossibile eliminare l'indicatore Pista Ciclica. Non è presente nel gruppo del titolo");
}

// The key is the period as text: G = 14 gives "14". When the RSI pane already exists the RSI is
// simply added to it.
void Grafico::AggiungiRSI(int16_t G, int32_t Color, int16_t StileLinea, bool DoResize)
{
    const QString chiave = QString::number(G);
    RSIs &rsis = indicatori_.rsis();
    if (pannelli_.EsisteIndicatore(PannelloRSI)) {
        rsis.Add(G, mvartitolo_->DayDates(), Color, StileLinea, chiave);
    } else if (ApriPannello(PannelloRSI) != -1) {
        rsis.Add(G, mvartitolo_->DayDates(), Color, StileLinea, chiave);
        // An empty collection right after Add means nothing was kept. The pane opened just for it
        // is closed so no empty pane stays.
        if (rsis.Count() == 0)
            RimuoviPannelloIndicatore(PannelloRSI);
    }
    if (DoResize)
        Ridisegna();
}

// Tipo is an in-out argument: whatever the caller passed is overwritten from SlowingPeriod. The
// key joins type, %K period and %D period, e.g. type Fast, G = 14, GiorniD = 3 gives the Fast
// value followed by "_14_3".
void Grafico::AggiungiStochastic(int16_t G, int32_t &Tipo, int16_t SlowingPeriod, int16_t GiorniD, int32_t MetodoMA,
                                 int32_t Color, int32_t ColoreD, int16_t StileLinea, int16_t StilelineaD,
                                 bool DoResize)
{
    // A pane of one kind draws only oscillators of that kind.
    Tipo = SlowingPeriod == 1 ? Stochastic::Fast : Stochastic::Slow;
    const int16_t k = pannelloStocastico(Tipo);
    const QString chiave = QString::number(Tipo) + QLatin1Char('_') + QString::number(G) + QLatin1Char('_') +
                           QString::number(GiorniD);
    Stochastics &s = indicatori_.stochastics();
    const auto aggiungi = [&] {
        s.Add(G, Tipo, SlowingPeriod, mvartitolo_->DayDates(), GiorniD, MetodoMA, Color, ColoreD, StileLinea,
              StilelineaD, chiave);
    };
    if (pannelli_.EsisteIndicatore(k)) {
        aggiungi();
    } else if (ApriPannello(k) != -1) {
        aggiungi();
        // Only this oscillator kind is counted, because fast and slow oscillators live in separate
        // panes.
        if (s.CountByType(Tipo) == 0)
            RimuoviPannelloIndicatore(k);
    }
    if (DoResize)
        Ridisegna();
}

void Grafico::AggiungiMedia(int16_t G, int32_t T, int32_t Color, int16_t StileLinea, bool DoResize)
{
    // A 20-day simple average (T = 0) gets the key "20S"; any other T, e.g. 1, gets "20E". The
    // duplicate test checks both the exact period and kind and this key.
    const QString chiave = QString::number(G) + (T == 0 ? QLatin1Char('S') : QLatin1Char('E'));
    MedieMobili &medie = indicatori_.medieMobili();
    // Every kind other than 0 shares the key of the exponential one.
    if (!medie.EsisteMedia(G, T) && !medie.Exists(chiave)) {
        medie.Add(G, mvartitolo_->DayDates(), T, Color, StileLinea, chiave);
    } else {
        // For a duplicate, the warning picks the singular or plural sentence from G. The kind word
        // is "Semplice" for 0 and "Esponenziale" for every other T.
        const QString tipo = AvvisoIndicatore::traduci(T == 0 ? QStringLiteral("Semplice") : QStringLiteral("Esponenziale"));
        AvvisoIndicatore::duplicatoTradotto(Internationalization::TraduciConteggio(
            G, QStringLiteral("La media mobile a {1} giorno {2} è già presente nel grafico."),
            QStringLiteral("La media mobile a {1} giorni {2} è già presente nel grafico."), AvvisoIndicatore::numero(G),
            tipo));
    }
    if (DoResize)
        Ridisegna();
}

// If either default colour of the bands falls below the Contrasto::Leggibile ratio against
// background colour 3, the bands switch to their dark-background colours. Bands need no pane. When
// Calcola fails they are not stored and are released at the end of the method.
bool Grafico::AggiungiBollingerBands(bool DoResize)
{
    auto bande = std::make_unique<BollingerBands>();
    const QColor sfondo = SuperficieQt::colore(static_cast<uint32_t>(Globale::ColoriSfondo[3]));
    const auto leggibile = [&](int32_t c) {
        return Contrasto::Rapporto(SuperficieQt::colore(static_cast<uint32_t>(c)), sfondo) >= Contrasto::Leggibile;
    };
    if (!leggibile(bande->colore()) || !leggibile(bande->coloreMA()))
        bande->ColoriSuSfondoScuro();
    const bool calcolate = bande->Calcola(mvartitolo_->DayDates());
    if (calcolate)
        indicatori_.impostaBollingerBands(std::move(bande));
    if (DoResize)
        Ridisegna();
    return calcolate;
}

void Grafico::RimuoviBollingerBands()
{
    indicatori_.impostaBollingerBands(nullptr);
    Ridisegna();
}

// Moving averages have no pane to close. Form_Activate runs after the dialog has been destroyed,
// before the redraw.
void Grafico::RimuoviMedia()
{
    {
        frmRemove dialogo;
        dialogo.Medie(&indicatori_.medieMobili());
        mostraRemove(dialogo);
    }
    Form_Activate();
    Ridisegna();
}

void Grafico::RimuoviRSI()
{
    {
        frmRemove dialogo;
        dialogo.RelStrInd(&indicatori_.rsis());
        mostraRemove(dialogo);
    }
    // The RSI pane closes only when the dialog left no RSI at all.
    if (indicatori_.rsis().Count() == 0)
        RimuoviPannelloIndicatore(PannelloRSI);
    Form_Activate();
    Ridisegna();
}

void Grafico::RimuoviStochastic(int32_t T)
{
    // Any T other than Stochastic::Fast is handled as slow, the same rule pannelloStocastico uses
    // for the pane.
    const int32_t tipo = T == Stochastic::Fast ? Stochastic::Fast : Stochastic::Slow;
    Stochastics &s = indicatori_.stochastics();
    {
        frmRemove dialogo;
        if (tipo == Stochastic::Fast)
            dialogo.StochasticFast(&s);
        else
            dialogo.StochasticSlow(&s);
        mostraRemove(dialogo);
    }
    // Only the kind edited in the dialog is counted; the pane of the other kind stays open.
    if (s.CountByType(tipo) == 0)
        RimuoviPannelloIndicatore(pannelloStocastico(tipo));
    Form_Activate();
    Ridisegna();
}
