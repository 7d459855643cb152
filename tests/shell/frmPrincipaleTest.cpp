/*
 * Tests the main window in the AmbienteShell environment: menus and toolbar enabled or disabled,
 * status panels and their timed clearing, the zoom box, chart type marks, and closing with and
 * without a chart. It also covers the recent list and its stored settings, menu windows opened
 * once, and exits where a step fails. Windows come from ApriPrincipale, and securities are written
 * with AggiungiTitolo or AggiungiTitoloConDati before a chart opens them. Any action that asks a
 * question needs its answers queued in messaggi.risposte first. After a window is closed, deferred
 * deletions are flushed before windows are counted.
 */
#include "AmbienteShell.h"
#include "core/BancaDati.h"
#include "core/Impostazioni.h"
#include "shell/frmPrincipale.h"
#include "shell/GraficoAttivo.h"
#include "shell/MRU.h"
#include "shell/frmSplash.h"
#include <QAction>
#include <QCoreApplication>
#include <QTimer>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QMdiArea>
#include <QMenu>
#include <QSettings>
#include <QToolBar>

namespace {
// Turns a list of C strings into a QStringList, so the checks can loop over action names.
QStringList nomi(const std::initializer_list<const char *> &l)
{
    QStringList r;
    for (const char *n : l)
        r << QString::fromLatin1(n);
    return r;
}
} // namespace

TEST_F(AmbienteShell, MenusAreBuiltWithChartCommandsDisabledWithoutAChart)
{
    frmPrincipale &w = ApriPrincipale();
    EXPECT_EQ(w.windowTitle(), "Velarix");
    // Chart commands: disabled with no chart.
    for (const QString &n : nomi({"mnuSalva", "mnuPrint", "mnuRefresh", "mnuAggiungiMedia", "mnuAggiungiRSI",
                                  "mnuRimuoviMedia", "mnuRimuoviRSI", "mnuStochasticFastAdd", "mnuStochasticFastDelete",
                                  "mnuStochasticSlowAdd", "mnuStochasticSlowDelete", "mnuMaxMinRelativi",
                                  "mnuObvMaxMinRelativi", "mnuMACDMaxMinRelativi", "mnuPistaMaxMinRelativi",
                                  "mnuFinestraDati", "mnuSingleStock", "mnuVolumi", "mnuOBV", "mnuPistaCiclica",
                                  "mnuMACD", "mnuBollingerBands", "mnuMirino", "mnuTrendVisibile",
                                  "mnuModificaDatiTitolo", "mnuSplitList", "mnuAddText", "mnuModificaCommento",
                                  "mnuCancellaCommento", "mnuTextVisible", "mnuTipoGraficoVista_0",
                                  "mnuTipoGraficoVista_3", "mnuCallHelp"})) {
        // Actions are found by object name, and the ASSERT stops before a missing action is used.
        QAction *a = w.findChild<QAction *>(n);
        ASSERT_NE(a, nullptr) << n.toStdString();
        EXPECT_FALSE(a->isEnabled()) << n.toStdString();
    }
    for (const QString &n : nomi({"MenuFileOpen", "mnuExit", "mnuViewToolbar", "mnuStatusBar", "mnuStockList",
                                  "mnuWindowsCascade", "mnuAbout", "mnuHomePage"})) {
        QAction *a = w.findChild<QAction *>(n);
        ASSERT_NE(a, nullptr) << n.toStdString();
        EXPECT_TRUE(a->isEnabled()) << n.toStdString();
    }
    EXPECT_FALSE(w.cbZoom->isEnabled());
    EXPECT_FALSE(w.mnuDesigner->isVisible());
    EXPECT_TRUE(w.mnuStockList->isChecked()); // the tree is docked at load
    EXPECT_TRUE(BancaDati().isOpen());

    // Toolbar: 18 positions, only open and import enabled among the buttons.
    EXPECT_EQ(w.tbPrincipale->actions().size(), 18);
    int abilitati = 0;
    for (QAction *a : w.tbPrincipale->actions())
        if (!a->isSeparator() && !a->objectName().isEmpty() && a->isEnabled())
            ++abilitati;
    EXPECT_EQ(abilitati, 2);
    EXPECT_TRUE(w.Pulsante("tbApri")->isEnabled());
    EXPECT_TRUE(w.Pulsante("tbImportVLRX")->isEnabled());
    EXPECT_EQ(w.Pulsante("tbApri")->toolTip(), "Carica un nuovo Titolo");

    // Menu icons: the key is kept, the suffix is not shown.
    EXPECT_EQ(w.MenuFileOpen->text(), "&Open...");
    // The menu keeps the image key iOpen, and Exit has none.
    EXPECT_EQ(GestoreMenu::ChiaveImmagine(w.MenuFileOpen), "iOpen");
    EXPECT_FALSE(w.MenuFileOpen->icon().isNull());
    EXPECT_TRUE(GestoreMenu::ChiaveImmagine(w.mnuExit).isEmpty());

    // Status bar panels.
    w.SBGraficoTesto("TitleValue", "Step 1/4 completato");
    EXPECT_EQ(w.Pannello("TitleValue")->text(), "Step 1/4 completato");
    EXPECT_NE(w.Pannello("CurrentCursor"), nullptr);
}

// A task's step text does not stay as the state long after the task.
TEST_F(AmbienteShell, StatusTextsClearAWhileAfterTheLastTaskEnds)
{
    frmPrincipale &w = ApriPrincipale();
    // The timer is found by object name; its real interval must be at least 3 s, and it is
    // shortened to 20 ms so the test runs quickly.
    auto *tmr = w.findChild<QTimer *>(QStringLiteral("tmrStato"));
    ASSERT_NE(tmr, nullptr);
    EXPECT_GE(tmr->interval(), 3000) << "long enough to be read";
    tmr->setInterval(20);
    int scadenze = 0;
    QObject::connect(tmr, &QTimer::timeout, [&scadenze] { ++scadenze; });
    // Until the timer has gone off once more, however late that is.
    const auto attendi = [&scadenze] {
        const int prima = scadenze;
        ASSERT_TRUE(AspettaChe([&] { return scadenze > prima; })) << "the timer never went off";
    };
    // Between Inizia and Finisce a task runs, and its panel texts survive a timeout; the first
    // timeout after Finisce clears both panels.
    w.Compiti().Inizia();
    w.SBGraficoTesto("CurrentCursor", "Elaborazione di Microsoft");
    w.SBGraficoTesto("TitleValue", "Step 3/4 completato");
    attendi();
    EXPECT_EQ(w.Pannello("CurrentCursor")->text(), "Elaborazione di Microsoft") << "kept while the task runs";
    w.Compiti().Finisce();
    attendi();
    EXPECT_EQ(w.Pannello("CurrentCursor")->text(), QString());
    EXPECT_EQ(w.Pannello("TitleValue")->text(), QString());
}

TEST_F(AmbienteShell, ZoomBoxHoldsItsEntriesWithTheirDays)
{
    frmPrincipale &w = ApriPrincipale();
    // Each entry is paired with the days stored as its data; MaxZoom carries 700.
    const std::pair<const char *, int> attese[] = {
        {"MaxZoom", 700},         {"10 gg (2 settimane)", 10}, {"20 gg (1 mese)", 20},  {"40 gg (2 mesi)", 40},
        {"60 gg (3 mesi)", 60},   {"80 gg (4 mesi)", 80},      {"120 gg (6 mesi)", 120}, {"180 gg (9 mesi)", 180},
        {"240 gg (1 anno)", 240}, {"480 gg (2 anni)", 480},
    };
    ASSERT_EQ(w.cbZoomListCount(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(w.cbZoom->itemText(i), QString::fromUtf8(attese[i].first));
        EXPECT_EQ(w.cbZoomItemData(i), attese[i].second);
    }
    EXPECT_EQ(w.cbZoom->currentIndex(), 0);
    EXPECT_EQ(w.cbZoom->toolTip(), "Fattore di Zoom");
}

TEST_F(AmbienteShell, ChartTypeMarksFollowTheIndex)
{
    frmPrincipale &w = ApriPrincipale();
    // Index 2 marks only the third entry in the chart type menu, in the view menu and among the
    // toolbar buttons.
    w.SettamnuTipoGrafico(2);
    const char *bottoni[] = {"tbChiusura", "tbCandele", "tbIstogramma", "tbOpenClose"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w.mnuTipoGrafico[i]->isChecked(), i == 2);
        EXPECT_EQ(w.mnuTipoGraficoVista[i]->isChecked(), i == 2);
        EXPECT_EQ(w.Pulsante(bottoni[i])->isChecked(), i == 2);
    }
}

// With no chart open, close asks nothing, and the archive is closed.
TEST_F(AmbienteShell, ClosingAsksOnlyWithAChartOpen)
{
    frmPrincipale &w = ApriPrincipale();
    w.show();
    // No chart: no question, the archive is closed.
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(messaggi.messaggi.empty());
    EXPECT_FALSE(BancaDati().isOpen());
}

TEST_F(AmbienteShell, AnsweringNoToTheClosingQuestionKeepsEverythingOpen)
{
    AggiungiTitoloConDati(1, "Alfa");
    frmPrincipale &w = ApriPrincipale();
    w.show();
    w.AggiungiGrafico("Alfa");
    ASSERT_NE(w.GraficoAttivo(), nullptr);
    EXPECT_TRUE(w.mnuSalva->isEnabled());

    // The queued No makes close return false, leaving the archive, the chart and the docked tree
    // in place.
    messaggi.risposte = {Messaggi::Risposta::No};
    EXPECT_FALSE(w.close());
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].titolo, "Attenzione");
    EXPECT_EQ(messaggi.messaggi[0].pulsanti, Messaggi::Pulsanti::SiNo);
    EXPECT_TRUE(messaggi.messaggi[0].testo.startsWith("Sei sicuro di voler chiudere l'applicazione"));
    EXPECT_TRUE(BancaDati().isOpen());
    EXPECT_TRUE(w.mnuStockList->isChecked());

    // A Yes closes the window, the archive and every chart window.
    messaggi.risposte = {Messaggi::Risposta::Si};
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(BancaDati().isOpen());
    EXPECT_TRUE(w.AreaGrafici()->subWindowList().isEmpty());
}

TEST_F(AmbienteShell, ASecurityWithoutDaysOpensNothing)
{
    // An empty data string gives a security with no days.
    AggiungiTitolo(1, "Vuoto", QString());
    AggiungiTitoloConDati(2, "Alfa");
    frmPrincipale &w = ApriPrincipale();
    w.show();
    w.AggiungiGrafico("Vuoto");
    EXPECT_EQ(messaggi.testi(), QStringList({"Non ci sono dati per questo titolo"}));
    // Runs pending deleteLater deletions, so the removed window no longer counts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.AreaGrafici()->subWindowList().isEmpty());
    // A failed open adds nothing to the recent list, shows no window separator and leaves Save
    // disabled.
    EXPECT_EQ(w.ElencoRecenti().Elenco().Count(), 0);
    EXPECT_FALSE(w.mnuSeparatoreWindow->isVisible());
    EXPECT_FALSE(w.mnuSalva->isEnabled());

    // The same security twice: one window, one entry in each list.
    w.AggiungiGrafico("Alfa");
    // Opening a security that is already open adds no window and no second recent entry.
    w.AggiungiGrafico("Alfa");
    EXPECT_EQ(w.AreaGrafici()->subWindowList().size(), 1);
    EXPECT_EQ(w.ElencoRecenti().Elenco().Count(), 1);
    EXPECT_EQ(w.mnuMRU[0]->text(), "&1 Alfa");
    EXPECT_TRUE(w.mnuSalva->isEnabled());
    EXPECT_TRUE(w.mnuFinestre[0]->isChecked());
}

TEST_F(AmbienteShell, ARecentEntryOpensItsSecurityAndClosingSavesTheList)
{
    AggiungiTitoloConDati(1, "Alfa");
    AggiungiTitoloConDati(2, "Beta");
    frmPrincipale &w = ApriPrincipale();
    w.show();
    w.AggiungiGrafico("Alfa");
    w.AggiungiGrafico("Beta");
    // The newest entry comes first: Beta is &1 and Alfa &2.
    ASSERT_EQ(w.mnuMRU[1]->text(), "&2 Alfa");
    // Triggering the entry brings Alfa's open chart forward without a new window, and moves Alfa
    // to the top of the list.
    w.mnuMRU[1]->trigger(); // brings the open chart to the front
    EXPECT_EQ(w.AreaGrafici()->subWindowList().size(), 2);
    EXPECT_EQ(w.mnuMRU[0]->text(), "&1 Alfa");

    messaggi.risposte = {Messaggi::Risposta::Si};
    EXPECT_TRUE(w.close());
    // Closing writes the list under Settaggi in order, and the unused MRU3 is empty.
    QSettings s(QStringLiteral("Velarix"), QStringLiteral("Velarix"));
    EXPECT_EQ(s.value("Settaggi/MRU1").toString(), "Alfa");
    EXPECT_EQ(s.value("Settaggi/MRU2").toString(), "Beta");
    EXPECT_EQ(s.value("Settaggi/MRU3").toString(), "");
}

TEST_F(AmbienteShell, ChartCommandsReachTheActiveChart)
{
    AggiungiTitoloConDati(1, "Alfa");
    Grafico *g = MostraGrafico("Alfa");
    ASSERT_NE(g, nullptr);
    frmPrincipale &w = *principale;

    // The view menu, the chart type menu and the toolbar button all set the chart type and keep
    // the marks in step.
    w.mnuTipoGraficoVista[1]->trigger();
    EXPECT_EQ(g->TipoGrafico(), 1);
    EXPECT_TRUE(w.mnuTipoGrafico[1]->isChecked());
    w.Pulsante("tbIstogramma")->trigger();
    EXPECT_EQ(g->TipoGrafico(), 2);
    EXPECT_TRUE(w.mnuTipoGraficoVista[2]->isChecked());
    EXPECT_FALSE(w.mnuTipoGraficoVista[1]->isChecked());

    // Each command changes the active chart's state; the values are checked as they are.
    w.mnuAggiungi->trigger();
    EXPECT_EQ(g->StatoGraficoTitolo, 2);
    EXPECT_EQ(g->PointerCorrente, 101);
    w.mnuAddText->trigger();
    EXPECT_EQ(g->StatoGraficoTitolo, 5);

    // Reload: No keeps the chart, Yes opens it again in a new window.
    messaggi.risposte = {Messaggi::Risposta::No, Messaggi::Risposta::Si};
    w.mnuRefresh->trigger();
    EXPECT_EQ(w.GraficoCorrente(), g);
    w.mnuRefresh->trigger();
    // The reload's old window is deleted later, so deferred deletes are flushed before counting
    // one window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(w.AreaGrafici()->subWindowList().size(), 1);
    EXPECT_EQ(w.GraficoCorrente()->nometitolo(), "Alfa");
    EXPECT_EQ(messaggi.messaggi.back().titolo, "Domanda");
}

TEST_F(AmbienteShell, SplashNamesVersionAndLanguageAndOffersOkOnlyAsAboutBox)
{
    // The language is added in parentheses only when one is given.
    EXPECT_EQ(frmSplash::TestoVersione("English"), "Version 3.5.0 (English)");
    EXPECT_EQ(frmSplash::TestoVersione(QString()), "Version 3.5.0");
    frmSplash splash;
    splash.Carica();
    EXPECT_TRUE(splash.cmdOK->isHidden());
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    frmSplash about;
    // AboutScreen must be set before Carica, which decides whether OK is shown.
    about.AboutScreen = true;
    about.Carica();
    EXPECT_FALSE(about.cmdOK->isHidden());
}

TEST_F(AmbienteShell, TheUsersZoomChoiceShowsThatManyDays)
{
    AggiungiTitoloConDati(1, "Alfa", 30);
    frmPrincipale &w = ApriPrincipale();
    w.show();
    w.AggiungiGrafico("Alfa");
    ASSERT_TRUE(w.cbZoom->isEnabled());
    w.cbZoom->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the test emits it the way a user choice would;
    // entry 1 shows 10 days.
    emit w.cbZoom->activated(1);
    EXPECT_EQ(w.GraficoCorrente()->titolo().DayVisible(), 10);
    // The chart selecting an entry itself runs nothing.
    w.cbZoomSeleziona(2);
    EXPECT_EQ(w.GraficoCorrente()->titolo().DayVisible(), 10);
}

TEST_F(AmbienteShell, NamesInTheRecentAndWindowMenusAreShownAsTheyAre)
{
    // The name's | and # characters must not be read as any menu markup: the entry shows the whole
    // name and no icon.
    const QString nome = QStringLiteral("Alfa|#iWeb");
    AggiungiTitoloConDati(1, nome);
    AggiungiTitoloConDati(2, "Beta");
    frmPrincipale &w = ApriPrincipale();
    w.show();
    w.AggiungiGrafico(nome);
    // Opening a second chart rebuilds the menus, which puts the first name at the second recent
    // position.
    w.AggiungiGrafico("Beta"); // refreshes the menus after the first name is in them
    for (QAction *voce : {w.mnuMRU[1], w.mnuFinestre[0]}) {
        EXPECT_TRUE(voce->text().endsWith(nome)) << voce->text().toStdString();
        EXPECT_TRUE(voce->icon().isNull());
    }
    // The entry still opens the security by its whole name.
    w.mnuMRU[1]->trigger();
    EXPECT_EQ(w.GraficoCorrente()->nometitolo(), nome);
}

TEST_F(AmbienteShell, AMinimisedMainWindowIsNotStoredAsMaximised)
{
    frmPrincipale &w = ApriPrincipale();
    w.show();
    // The maximised flag follows the window state, so minimising clears it and close stores FALSE.
    w.showMaximized();
    EXPECT_TRUE(Globale::PrincipaleMaximize);
    w.showMinimized();
    EXPECT_FALSE(Globale::PrincipaleMaximize);
    EXPECT_TRUE(w.close());
    QSettings s(QStringLiteral("Velarix"), QStringLiteral("Velarix"));
    EXPECT_EQ(s.value("Settaggi/PRINCIPALE_MAXIMIZE").toString(), "FALSE");
}

TEST_F(AmbienteShell, AnArchiveErrorWhileAChartLoadsLeavesNoWindowBehind)
{
    AggiungiTitoloConDati(1, "Alfa");
    frmPrincipale &w = ApriPrincipale();
    w.show();
    // The prices load, the trend lines after them cannot.
    BancaDati().exec(QStringLiteral("PRAGMA foreign_keys=OFF; DROP TABLE Trend;"));
    EXPECT_ANY_THROW(w.AggiungiGrafico("Alfa"));
    // After the throw there is no window left and no recent entry.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.AreaGrafici()->subWindowList().isEmpty());
    EXPECT_EQ(w.ElencoRecenti().Elenco().Count(), 0);
}

TEST_F(AmbienteShell, AModelessMenuWindowOpensOnceAndComesForwardAgain)
{
    frmPrincipale &w = ApriPrincipale();
    w.show();
    // (The import dialog has a test of its own.)
    for (const auto &[voce, nome] : {std::pair{w.mnuAltreFinestre, "frmWindows"}, {w.mnuScaricaDati, "frmScaricaDati"}}) {
        SCOPED_TRACE(nome);
        // Collects the visible top-level windows with that name, to count the copies open.
        const auto aperte = [nome = nome] {
            QList<QWidget *> r;
            for (QWidget *f : QApplication::topLevelWidgets())
                if (f->isVisible() && f->objectName() == QLatin1String(nome))
                    r << f;
            return r;
        };
        voce->trigger();
        ASSERT_EQ(aperte().size(), 1);
        QWidget *aperta = aperte().front();
        // Activating the main window first means the second trigger must bring the open window
        // forward itself.
        w.activateWindow();
        QCoreApplication::processEvents();
        voce->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(aperte(), QList<QWidget *>{aperta});
        EXPECT_EQ(QApplication::activeWindow(), aperta);
        aperta->close();
    }
}

namespace {
// A message interface whose first message fails, as a step of the exit can.
class PrimoMessaggioFallisce : public MessaggiRegistrati {
public:
    // Throws on the first call only; later calls are recorded as usual, so the error report about
    // the failure can be checked.
    Risposta mostra(const QString &testo, const QString &titolo, Pulsanti pulsanti, Icona icona) override
    {
        if (!fallito_) {
            fallito_ = true;
            throw std::runtime_error("message failed");
        }
        return MessaggiRegistrati::mostra(testo, titolo, pulsanti, icona);
    }
private:
    bool fallito_ = false;
};
} // namespace

TEST_F(AmbienteShell, AStepThatFailsAtTheExitIsToldAndTheExitGoesOn)
{
    frmPrincipale &w = ApriPrincipale();
    w.show();
    // A log left beside the archive makes the close report; that report fails.
    cartella->scrivi(QStringLiteral("dati/veldati.mdb-wal"), "x");
    {
        PrimoMessaggioFallisce falliti;
        EXPECT_TRUE(w.close());
        EXPECT_FALSE(BancaDati().isOpen());
        // The single recorded message is the error that follows the failed report, with the thrown
        // text after the line about the archive.
        ASSERT_EQ(falliti.messaggi.size(), 1u);
        EXPECT_EQ(falliti.messaggi[0].icona, Messaggi::Icona::Errore);
        EXPECT_TRUE(falliti.messaggi[0].testo.startsWith(
            QStringLiteral("Alla chiusura del programma non è stato possibile chiudere l'archivio:\nmessage failed")))
            << falliti.messaggi[0].testo.toStdString();
    }
    // Puts the fixture's recorder back as the message interface, since falliti was the one in use
    // and no longer exists.
    Messaggi::imposta(&messaggi);
}
