/*
 * Keeps ElencoGraficiAperti, the names of open charts, in step with the main window's numbered
 * window entries: adding or removing a name rebuilds the entries, and removal also tells the shown
 * workspace tree that the stock closed. Activation walks the MDI sub-windows and brings forward
 * those whose chart matches a name.
 */
#include "shell/GraficiAperti.h"
#include "shell/GraficoAttivo.h"
#include "shell/VociNumerate.h"
#include "shell/frmPrincipale.h"
#include "shell/frmWorkSpace.h"
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

KeyedCollection<QString> Globale::ElencoGraficiAperti;

namespace GraficiAperti {
using Globale::ElencoGraficiAperti;

namespace {
void porta(QMdiSubWindow *w)
{
    PrincipaleShell()->AreaGrafici()->setActiveSubWindow(w);
    w->show();
    w->raise();
}
} // namespace

bool EsisteGraficoAperto(const QString &nome) { return ElencoGraficiAperti.Exists(nome); }

void AggiungiGraficoAperto(const QString &nome)
{
    if (!EsisteGraficoAperto(nome))
        ElencoGraficiAperti.Add(nome, nome);
    AggiornaMenuFinestre();
}

void RimuoviGraficoAperto(const QString &nome)
{
    if (EsisteGraficoAperto(nome))
        ElencoGraficiAperti.Remove(nome);
    AggiornaMenuFinestre();
    if (frmWorkSpace *albero = PrincipaleShell()->AlberoMostrato())
        albero->StockTreeCloseStock(nome);
}

void AttivaGraficoAperto(int posizione)
{
    const auto &elenco = ElencoGraficiAperti;
    if (posizione < 0 || posizione >= elenco.Count())
        return;
    // Item is 1-based while posizione is 0-based, hence the + 1; every sub-window whose chart has
    // exactly that name is brought forward, so the last one ends in front.
    const QString nome = elenco.Item(posizione + 1);
    for (QMdiSubWindow *w : PrincipaleShell()->AreaGrafici()->subWindowList())
        if (Grafico *g = GraficoDi(w); g && g->nometitolo() == nome)
            porta(w);
}

bool AttivaGraficoTitolo(const QString &nome)
{
    // The comparison ignores case and surrounding spaces and skips charts without valid data; the
    // first match stops the search.
    const QString cercato = nome.trimmed().toLower();
    for (QMdiSubWindow *w : PrincipaleShell()->AreaGrafici()->subWindowList())
        if (Grafico *g = GraficoDi(w); g && g->IsDataOK() && g->nometitolo().trimmed().toLower() == cercato) {
            porta(w);
            return true;
        }
    return false;
}

void RidisegnaGrafici()
{
    // A chart that fails to redraw does not stop the others.
    for (QMdiSubWindow *w : PrincipaleShell()->AreaGrafici()->subWindowList()) {
        try {
            if (Grafico *g = GraficoDi(w))
                g->Ridisegna();
        } catch (const std::exception &) {
        }
    }
}

void SegnaGraficoAttivo(const QString &nome)
{
    const auto &elenco = ElencoGraficiAperti;
    // Only the first six names have menu entries; each is checked when its name equals the active
    // chart's.
    for (int i = 1; i <= 6; ++i)
        PrincipaleShell()->mnuFinestre[static_cast<size_t>(i - 1)]->setChecked(i <= elenco.Count() &&
                                                                               elenco.Item(i) == nome);
}

void AggiornaMenuFinestre()
{
    frmPrincipale *principale = PrincipaleShell();
    MostraVociNumerate(principale->mnuSeparatoreWindow, principale->mnuFinestre, ElencoGraficiAperti);
    // The extra-windows entry appears once a seventh chart is open.
    principale->mnuAltreFinestre->setVisible(ElencoGraficiAperti.Count() > 6);
    if (GestoreMenu *g = principale->Gestore())
        g->RefreshMenus(principale);
}
} // namespace GraficiAperti
