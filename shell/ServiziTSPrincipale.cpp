/*
 * Connects the trading windows' service calls to the main window: translation, a progress window,
 * chart opening and the busy check.
 */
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
    // The progress window always opens with Annulla and its close box, and shows before it is
    // returned.
    p->WithAnnulla(true);
    p->show();
    return p;
}

bool ServiziTSPrincipale::Occupato() { return principale_.Compiti().Rifiuta(); }

void ServiziTSPrincipale::AggiungiGrafico(const QString &nome) { principale_.AggiungiGrafico(nome); }
