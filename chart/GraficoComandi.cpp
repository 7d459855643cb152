// The chart window's commands for the main window on its security: trading
// systems, daily values, splits and reload.
#include "chart/FinestraPrincipale.h"
#include "chart/Grafico.h"
#include "core/CompitoLungo.h"
#include "core/DBDatiScrittura.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "core/TitoloAttuale.h"

namespace {
QString T(const QString &testo) { return Internationalization::TraduciMessaggio(testo); }

void DatiEliminati()
{
    Messaggi::corrente().mostra(T(QStringLiteral("Dati Eliminati")), T(QStringLiteral("Attenzione")),
                                Messaggi::Pulsanti::Ok, Messaggi::Icona::Informazione);
}
} // namespace

// Write commands go ahead only when CompitoLungo::Rifiuta() returns false and
// TitoloAttuale::Controlla accepts this chart's code and name as a pair. Every delete or edit
// command in this file checks this first and returns without a message otherwise.
bool Grafico::ScritturaAmmessa() const
{
    return !CompitoLungo::Rifiuta() && TitoloAttuale::Controlla(mvartitolo_->CodiceTitolo(), mvartitolo_->nome());
}

// The number picks the trading system. The pairs 1, 2 and 3 match the delete commands
// (EliminaRisultatiTS) and the view commands (MostraRisultatiTS) below. With no main window the
// command does nothing.
void Grafico::TS_MEDIAMOBILEFormExecute()
{
    if (FinestraPrincipale *p = Principale())
        p->MostraSistemaTrading(1, *mvartitolo_);
}

void Grafico::TS_MostElementalFormExecute()
{
    if (FinestraPrincipale *p = Principale())
        p->MostraSistemaTrading(2, *mvartitolo_);
}

void Grafico::TS_RSIFormExecute()
{
    if (FinestraPrincipale *p = Principale())
        p->MostraSistemaTrading(3, *mvartitolo_);
}

void Grafico::TS_MediaMobileDelResult()
{
    if (!ScritturaAmmessa())
        return;
    DBDati::EliminaRisultatiTS(mvartitolo_->CodiceTitolo(), 1);
    DatiEliminati();
}

void Grafico::TS_MeltsDelResult()
{
    if (!ScritturaAmmessa())
        return;
    DBDati::EliminaRisultatiTS(mvartitolo_->CodiceTitolo(), 2);
    DatiEliminati();
}

void Grafico::TS_RSIDelResult()
{
    if (!ScritturaAmmessa())
        return;
    DBDati::EliminaRisultatiTS(mvartitolo_->CodiceTitolo(), 3);
    DatiEliminati();
}

// This clears the results of all three systems, 1 to 3, for this security. The wait cursor lives
// only in the inner block, so it is gone before the confirmation box opens.
void Grafico::TS_SingoloTitoloDelResult()
{
    if (!ScritturaAmmessa())
        return;
    {
        CursoreAttesa attesa;
        for (int16_t tipo = 1; tipo <= 3; ++tipo)
            DBDati::EliminaRisultatiTS(mvartitolo_->CodiceTitolo(), tipo);
    }
    DatiEliminati();
}

void Grafico::TS_MediaMobileViewResult()
{
    if (FinestraPrincipale *p = Principale())
        p->MostraRisultatiTS(mvartitolo_->CodiceTitolo(), mvartitolo_->nome(), 1);
}

void Grafico::TS_MostElementalViewResult()
{
    if (FinestraPrincipale *p = Principale())
        p->MostraRisultatiTS(mvartitolo_->CodiceTitolo(), mvartitolo_->nome(), 2);
}

void Grafico::TS_RsiViewResult()
{
    if (FinestraPrincipale *p = Principale())
        p->MostraRisultatiTS(mvartitolo_->CodiceTitolo(), mvartitolo_->nome(), 3);
}

void Grafico::ModificaDatiTitolo()
{
    if (!ScritturaAmmessa())
        return;
    if (FinestraPrincipale *p = Principale())
        p->ModificaValoriTitolo(mvartitolo_->CodiceTitolo());
    // The security is reloaded even when no main window was found, so the chart rereads its stored
    // values after every allowed attempt.
    RicaricaTitolo();
}

void Grafico::ImpostaSplit()
{
    if (!ScritturaAmmessa())
        return;
    if (FinestraPrincipale *p = Principale())
        p->ModificaSplitTitolo(mvartitolo_->CodiceTitolo());
    RicaricaTitolo();
}

// The reload and the indicator recalculation share one wait-cursor block. Indicators are therefore
// computed from the reloaded day list, not the previous one. The explicit redraw runs only when
// ImpostaPeriodoIniziale() returns false.
void Grafico::RicaricaTitolo()
{
    {
        CursoreAttesa attesa;
        mvartitolo_->ReloadTitle();
        indicatori_.Ricalcola(mvartitolo_->DayDates());
    }
    if (!ImpostaPeriodoIniziale())
        Ridisegna();
}
