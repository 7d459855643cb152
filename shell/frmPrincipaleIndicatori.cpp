// The main window's indicator commands: the add dialogs, the removal entries
// and the pane toggles, all acting on the active chart.
#include "chart/Grafico.h"
#include "indicators/AddMedia.h"
#include "indicators/AddRSI.h"
#include "indicators/AddStochastic.h"
#include "shell/TraduciForm.h"
#include "shell/frmPrincipale.h"
#include <QAction>
#include <QPointer>

void frmPrincipale::CollegaIndicatori()
{
    connect(mnuAggiungiMedia, &QAction::triggered, this, &frmPrincipale::mnuAggiungiMedia_Click);
    connect(mnuAggiungiRSI, &QAction::triggered, this, &frmPrincipale::mnuAggiungiRSI_Click);
    connect(mnuStochasticFastAdd, &QAction::triggered, this, [this] { NuovoStochastic(Stochastic::Fast); });
    connect(mnuStochasticSlowAdd, &QAction::triggered, this, [this] { NuovoStochastic(Stochastic::Slow); });
    sulGrafico(mnuRimuoviMedia, [](Grafico &g) { g.RimuoviMedia(); });
    sulGrafico(mnuRimuoviRSI, [](Grafico &g) { g.RimuoviRSI(); });
    sulGrafico(mnuStochasticFastDelete, [](Grafico &g) { g.RimuoviStochastic(Stochastic::Fast); });
    sulGrafico(mnuStochasticSlowDelete, [](Grafico &g) { g.RimuoviStochastic(Stochastic::Slow); });

    // A checkable entry has already inverted its mark when triggered arrives:
    // the toggles decide on the mark it had before and then set it themselves.
    const auto interruttore = [this](QAction *voce, std::function<void(Grafico &, bool spuntata)> clic) {
        connect(voce, &QAction::triggered, this, [this, voce, clic](bool ora) {
            if (Grafico *g = GraficoCorrente())
                clic(*g, !ora);
            else
                voce->setChecked(!ora);
        });
    };
    // A pane that cannot be added leaves its entry without the mark.
    const auto pannello = [&interruttore](QAction *voce, bool (Grafico::*attiva)(bool), void (Grafico::*disattiva)()) {
        interruttore(voce, [voce, attiva, disattiva](Grafico &g, bool spuntata) {
            if (spuntata) {
                (g.*disattiva)();
                voce->setChecked(false);
            } else {
                voce->setChecked((g.*attiva)(true));
            }
        });
    };
    pannello(mnuVolumi, &Grafico::AttivaVolume, &Grafico::DisattivaVolume);
    pannello(mnuMACD, &Grafico::AttivaMACD, &Grafico::DisattivaMACD);
    pannello(mnuPistaCiclica, &Grafico::AttivaPistaCiclica, &Grafico::DisattivaPistaCiclica);
    interruttore(mnuOBV, [this](Grafico &g, bool spuntata) {
        if (spuntata)
            g.DisattivaOBV();
        else
            g.AttivaOBV();
        mnuOBV->setChecked(!spuntata);
    });
    interruttore(mnuBollingerBands, [this](Grafico &g, bool spuntata) {
        if (spuntata) {
            mnuBollingerBands->setChecked(false);
            g.RimuoviBollingerBands();
        } else {
            mnuBollingerBands->setChecked(g.AggiungiBollingerBands(true));
        }
    });
}

void frmPrincipale::TraduciForm(QWidget *form) { Internationalization::TraduciForm(form); }

// The dialogs take the focus from the main window and with it the active
// sub-window, so the chart is taken before they open.
void frmPrincipale::mnuAggiungiMedia_Click()
{
    QPointer<Grafico> g = GraficoCorrente();
    AddMedia dialogo(&Internationalization::TraduciForm);
    dialogo.exec();
    const MediaMobile *m = dialogo.GetValoriMedia();
    if (!m)
        return;
    if (g)
        g->AggiungiMedia(m->Giorni(), m->Tipo(), m->colore(), m->StileLinea());
    mnuRimuoviMedia->setEnabled(true);
}

void frmPrincipale::mnuAggiungiRSI_Click()
{
    QPointer<Grafico> g = GraficoCorrente();
    AddRSI dialogo(&Internationalization::TraduciForm);
    dialogo.exec();
    const RSI *r = dialogo.GetValoriRSI();
    if (!r)
        return;
    if (g)
        g->AggiungiRSI(r->Giorni(), r->colore(), r->StileLinea());
    mnuRimuoviRSI->setEnabled(true);
}

void frmPrincipale::NuovoStochastic(int32_t T)
{
    QPointer<Grafico> g = GraficoCorrente();
    AddStochastic dialogo(&Internationalization::TraduciForm);
    dialogo.TipoStocastico(T);
    dialogo.exec();
    const Stochastic *s = dialogo.GetValoriStochastic();
    if (!s)
        return;
    // The chart puts the oscillator in the pane of its kind and says which.
    if (g)
        g->AggiungiStochastic(s->GiorniPercK(), T, s->GiorniSlowingPeriod(), s->GiorniPercD(), s->PercDMethod(),
                              s->colorePercKLine(), s->colorePercDLine(), s->StileLineaK(), s->StilelineaD());
    (T == Stochastic::Fast ? mnuStochasticFastDelete : mnuStochasticSlowDelete)->setEnabled(true);
}
