#include "shell/ServiziTSPrincipale.h"
#include "chart/Grafico.h"
#include "shell/GraficoAttivo.h"
#include "shell/Progress_TS.h"
#include "shell/TraduciForm.h"
#include "shell/frmPrincipale.h"
#include <QMdiArea>
#include <QMdiSubWindow>

void ServiziTSPrincipale::TraduciForm(QWidget *form) { Internationalization::TraduciForm(form); }

std::unique_ptr<Progresso> ServiziTSPrincipale::ApriProgresso(QWidget *owner)
{
    auto p = std::make_unique<Progress_TS>(owner);
    p->WithAnnulla(true);
    p->show();
    return p;
}

const Titolo *ServiziTSPrincipale::MostraGraficoAttivo()
{
    // The current sub-window stays known while a dialog has the focus.
    QMdiSubWindow *w = principale_.AreaGrafici()->currentSubWindow();
    Grafico *g = GraficoDi(w);
    if (!g)
        return nullptr;
    w->show();
    principale_.AreaGrafici()->setActiveSubWindow(w);
    return &g->titolo();
}

void ServiziTSPrincipale::AggiungiGrafico(const QString &nome) { principale_.AggiungiGrafico(nome); }
