/*
 * Checks that the trading services tied to the main window do three things. They open charts and
 * make the last one current. Their progress window shows Cancel, and a press on it sets the flag
 * the task reads. The trading menu opens the Melts, STS and alarm dialogs, either for a group or
 * for the current chart.
 */
#include "AmbienteShell.h"
#include "chart/Grafico.h"
#include "core/Titolo.h"
#include "shell/Progress_TS.h"
#include "shell/ServiziTSPrincipale.h"
#include "shell/frmPrincipale.h"
#include "trading/STS.h"
#include "trading/frmAllarmi.h"
#include "trading/frmMelts.h"
#include <QPushButton>

TEST_F(AmbienteShell, TradingWindowsOpenChartsAndACancellableProgress)
{
    AggiungiTitoloConDati(1, QStringLiteral("A"));
    AggiungiTitoloConDati(2, QStringLiteral("B"));
    frmPrincipale &w = ApriPrincipale();
    ServiziTSPrincipale servizi(w);
    servizi.AggiungiGrafico(QStringLiteral("A"));
    servizi.AggiungiGrafico(QStringLiteral("B"));
    ASSERT_NE(w.GraficoCorrente(), nullptr);
    // The chart opened last becomes the current one, so B and not A.
    EXPECT_EQ(w.GraficoCorrente()->nometitolo(), "B");

    // ApriProgresso hands back the Progresso interface, not the window. The cast checks that a
    // visible Progress_TS with its Cancel shown stands behind it.
    auto progresso = servizi.ApriProgresso(&w);
    auto *finestra = dynamic_cast<Progress_TS *>(progresso.get());
    ASSERT_NE(finestra, nullptr);
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_TRUE(finestra->cmdAnnulla->isVisible());
    finestra->cmdAnnulla->click();
    EXPECT_TRUE(progresso->Annullato());
}

TEST_F(AmbienteShell, TradingMenuOpensTheDialogsForTheChartOrAGroupAndTheAlarms)
{
    AggiungiTitoloConDati(1, QStringLiteral("A"));
    frmPrincipale &w = ApriPrincipale();
    EXPECT_TRUE(w.mnuMultiMediaMobile->isEnabled());
    w.mnuMultiMelts->trigger();
    ASSERT_NE(frmMelts::Aperto(), nullptr);
    // The group Melts entry opens its dialog for a group, while the moving-average command below
    // opens STS for the current chart. That is why a chart of A is added between the two.
    EXPECT_TRUE(frmMelts::Aperto()->PerGruppo());
    EXPECT_EQ(frmMelts::Aperto()->parentWidget(), &w);

    w.AggiungiGrafico(QStringLiteral("A"));
    w.mnuTS_MediaMobileCalcola->trigger();
    ASSERT_NE(STS::Aperto(), nullptr);
    EXPECT_FALSE(STS::Aperto()->PerGruppo());
    EXPECT_EQ(STS::Aperto()->sistemaCorrente()->Titolo()->nome(), "A");

    w.mnuAllarmi->trigger();
    ASSERT_NE(frmAllarmi::Aperto(), nullptr);
    EXPECT_TRUE(frmAllarmi::Aperto()->isVisible());
    // The three dialogs reached through Aperto are deleted by hand at the end of the test.
    for (QWidget *f : std::initializer_list<QWidget *>{frmMelts::Aperto(), STS::Aperto(), frmAllarmi::Aperto()})
        delete f;
}
