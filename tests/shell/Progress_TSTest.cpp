#include "AmbienteShell.h"
#include "core/DBDatiEsecuzione.h"
#include "shell/Progress_TS.h"
#include <QProgressBar>
#include <QPushButton>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <qpa/qwindowsysteminterface.h>

namespace {
// Counts the passes in which posted events are delivered: each pass delivers
// the event it finds waiting, and the one posted then waits for the next.
class Passaggi : public QObject {
public:
    explicit Passaggi(std::function<void()> aOgniPassaggio) : aOgniPassaggio_(std::move(aOgniPassaggio)) { posta(); }
    int volte = 0;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++volte;
        aOgniPassaggio_();
        posta();
        return true;
    }

private:
    void posta() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    std::function<void()> aOgniPassaggio_;
};
} // namespace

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
            p.show();
            p.WithAnnulla(conAnnulla);   // as a task offers it, once its window shows
            EXPECT_TRUE(p.isVisible());
            EXPECT_EQ(p.windowFlags().testFlag(Qt::WindowCloseButtonHint), conAnnulla) << "a close box where it cancels";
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

TEST_F(AmbienteShell, ProgressWindowLetsEventsRunAtABoundedRateYetTheCancelReachesTheTask)
{
    // A task stepping once a row: the window lets events run far fewer times
    // than the task steps, and a cancel by any way still reaches the task.
    const int64_t passi = 100000;
    struct Modo {
        const char *nome;
        std::function<void(Progress_TS &)> annulla;
    };
    const Modo modi[] = {
        {"button", [](Progress_TS &p) { QTimer::singleShot(0, p.cmdAnnulla, &QPushButton::click); }},
        {"Esc", [](Progress_TS &p) {
             QCoreApplication::postEvent(&p, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
         }},
        {"close box", [](Progress_TS &p) { QCoreApplication::postEvent(&p, new QCloseEvent); }},
    };
    for (const Modo &m : modi) {
        SCOPED_TRACE(m.nome);
        Progress_TS p;
        p.WithAnnulla(true);
        p.Intervallo(0, passi);
        p.show();
        bool primo = false;
        QTimer::singleShot(0, &p, [&primo] { primo = true; });
        QElapsedTimer durata;
        durata.start();
        // Whenever events run the bar shows the step just done; in between
        // it is off by a thousandth of the range at the most.
        int64_t s = 0, barraSbagliata = 0, barraLontana = 0;
        Passaggi passaggi([&] {
            if (p.pbStep->value() != std::min(s, passi))
                ++barraSbagliata;
        });
        p.StepEseguiti(0);
        EXPECT_TRUE(primo) << "the first step lets waiting events run";

        // Cancelled halfway; the task goes on until it sees it, or gives up
        // long after any interval the window could wait.
        while (s < passi || (!p.Annullato() && durata.elapsed() < kAttesaMassimaMs)) {
            ++s;
            if (s == passi / 2)
                m.annulla(p);
            p.StepEseguiti(s);
            if (std::abs(p.pbStep->value() - std::min(s, passi)) > passi / 1000)
                ++barraLontana;
        }
        EXPECT_TRUE(p.Annullato()) << "the cancel never reached the task";
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(barraSbagliata, 0);
        EXPECT_EQ(barraLontana, 0);
        EXPECT_EQ(p.pbStep->value(), passi) << "the bar ends full";
        EXPECT_GE(passaggi.volte, 1);
        // Passes come an interval apart however slowly the steps come, so
        // a loaded machine that slows the task does not add passes.
        EXPECT_LE(passaggi.volte, 1 + durata.elapsed() / 10) << s << " steps in " << durata.elapsed() << " ms";
    }
}

namespace {
// Input as the window system delivers it: queued until the program lets
// window events run, not sent straight to a widget.
void clicDalSistema(QWidget *w)
{
    QWindow *finestra = w->window()->windowHandle();
    const QPointF punto = w->mapTo(w->window(), w->rect().center());
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            finestra, punto, finestra->mapToGlobal(punto), t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
            Qt::LeftButton, t);
}
} // namespace

TEST_F(AmbienteShell, ProgressWindowAloneTakesInputWhileATransactionIsOpen)
{
    // A task that writes a whole file in one transaction: its Cancel, Esc
    // and close box still stop it, and no other window takes input meanwhile.
    struct Modo {
        const char *nome;
        std::function<void(Progress_TS &)> annulla;
    };
    const Modo modi[] = {
        {"button", [](Progress_TS &p) { clicDalSistema(p.cmdAnnulla); }},
        {"Esc", [](Progress_TS &p) {
             for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
                 QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                     p.windowHandle(), t, Qt::Key_Escape, Qt::NoModifier);
         }},
        {"close box", [](Progress_TS &p) {
             QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(p.windowHandle());
         }},
    };
    for (const Modo &m : modi) {
        SCOPED_TRACE(m.nome);
        QPushButton altra(QStringLiteral("altra"));
        int premuta = 0;
        QObject::connect(&altra, &QPushButton::clicked, [&premuta] { ++premuta; });
        altra.show();
        Progress_TS p;
        p.WithAnnulla(true);
        p.Intervallo(0, 10);
        p.show();
        p.activateWindow();
        QApplication::processEvents();
        {
            DBDati::TransazioneArchivio transazione;
            m.annulla(p);
            clicDalSistema(&altra);
            p.StepEseguiti(1);
            EXPECT_TRUE(p.Annullato());
            EXPECT_EQ(premuta, 0) << "another window waits for the task";
        }
        QApplication::processEvents();
        EXPECT_EQ(premuta, 0) << "what it was sent meanwhile is not played later";
        EXPECT_TRUE(p.isVisible());
    }
}
