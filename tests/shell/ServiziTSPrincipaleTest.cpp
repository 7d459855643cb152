#include "AmbienteShell.h"
#include "core/Titolo.h"
#include "shell/Progress_TS.h"
#include "shell/ServiziTSPrincipale.h"
#include "shell/frmPrincipale.h"
#include <QPushButton>

TEST_F(AmbienteShell, TradingWindowsReachTheActiveChartAndACancellableProgress)
{
    AggiungiTitoloConDati(1, QStringLiteral("A"));
    AggiungiTitoloConDati(2, QStringLiteral("B"));
    frmPrincipale &w = ApriPrincipale();
    ServiziTSPrincipale servizi(w);
    EXPECT_EQ(servizi.MostraGraficoAttivo(), nullptr);

    servizi.AggiungiGrafico(QStringLiteral("A"));
    servizi.AggiungiGrafico(QStringLiteral("B"));
    const Titolo *t = servizi.MostraGraficoAttivo();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->nome(), "B");

    auto progresso = servizi.ApriProgresso(&w);
    auto *finestra = dynamic_cast<Progress_TS *>(progresso.get());
    ASSERT_NE(finestra, nullptr);
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_TRUE(finestra->cmdAnnulla->isVisible());
    finestra->cmdAnnulla->click();
    EXPECT_TRUE(progresso->Annullato());
}
