#include "AmbienteShell.h"
#include "shell/Progress_TS.h"
#include <QProgressBar>
#include <QPushButton>
#include <QKeyEvent>

TEST_F(AmbienteShell, ProgressWindowReportsStepsAndKeepsTheCancelFlagForTheTask)
{
    Progress_TS p;
    EXPECT_FALSE(p.WithAnnulla());
    EXPECT_TRUE(p.cmdAnnulla->isHidden());
    EXPECT_EQ(p.windowTitle(), "Attendere....");

    Progresso &task = p; // as a long task sees it
    task.Intervallo(10, 20);
    p.WithAnnulla(true);
    EXPECT_FALSE(p.cmdAnnulla->isHidden());
    p.show();
    task.StepEseguiti(15);
    EXPECT_EQ(p.pbStep->minimum(), 10);
    EXPECT_EQ(p.pbStep->maximum(), 20);
    EXPECT_EQ(p.pbStep->value(), 15);

    // Two presses before the task looks: one flag, reset only by the task.
    p.cmdAnnulla->click();
    p.cmdAnnulla->click();
    task.StepEseguiti(16);
    EXPECT_TRUE(task.Annullato());
    task.AzzeraAnnullato();
    EXPECT_FALSE(task.Annullato());
    p.cmdAnnulla->click();
    EXPECT_TRUE(task.Annullato());

    // A new window starts again without the button and without the flag.
    Progress_TS nuova;
    EXPECT_FALSE(nuova.Annullato());
    EXPECT_TRUE(nuova.cmdAnnulla->isHidden());
}

TEST_F(AmbienteShell, ProgressWindowScalesByteCountsBeyondTheBarRange)
{
    Progress_TS p;
    const int64_t totale = int64_t(6) * 1000 * 1000 * 1000;
    p.Intervallo(0, totale);
    p.StepEseguiti(totale / 2);
    EXPECT_NEAR(double(p.pbStep->value()) / p.pbStep->maximum(), 0.5, 1e-6);
    p.StepEseguiti(totale);
    EXPECT_EQ(p.pbStep->value(), p.pbStep->maximum());
}

TEST_F(AmbienteShell, ProgressWindowGoesOnlyThroughCancel)
{
    // Esc and the close box cancel when the task can be cancelled, and do
    // nothing otherwise: the window stays until the task ends.
    for (const bool conAnnulla : {true, false}) {
        for (const bool esc : {true, false}) {
            Progress_TS p;
            p.WithAnnulla(conAnnulla);
            p.show();
            if (esc) {
                QKeyEvent tasto(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&p, &tasto);
            } else {
                p.close();
            }
            EXPECT_TRUE(p.isVisible()) << conAnnulla << esc;
            EXPECT_EQ(p.Annullato(), conAnnulla) << conAnnulla << esc;
        }
    }
}
