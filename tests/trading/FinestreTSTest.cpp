// The parameter dialogs, the results window and the alarm window, driven as
// the user would, over a small archive.
#include "TradingProva.h"
#include "chart/PrincipaleRegistrata.h"
#include "core/DBDatiQuery.h"
#include "core/DBDatiTrading.h"
#include "core/Formato.h"
#include "trading/ServiziTS.h"
#include "trading/STS.h"
#include "trading/frmAllarmi.h"
#include "trading/frmMelts.h"
#include "trading/frmResultTSSimple.h"
#include "trading/frmRsiTS.h"
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Hands the test's progress recorder to the windows and plays the active chart.
class ServiziProva : public ServiziTS {
public:
    // Each call is forwarded to the fixture's recorder. The window can then destroy its own
    // progress object while the step count and cancel setting live on in the test.
    struct Inoltro : Progresso {
        explicit Inoltro(ProgressoProva &p) : p(p) {}
        void Titolo(const QString &t) override { p.Titolo(t); }
        void Intervallo(int64_t a, int64_t b) override { p.Intervallo(a, b); }
        void StepEseguiti(int64_t s) override { p.StepEseguiti(s); }
        bool Annullato() const override { return p.Annullato(); }
        void AzzeraAnnullato() override { p.AzzeraAnnullato(); }
        ProgressoProva &p;
    };
    // No translation runs during the tests.
    void TraduciForm(QWidget *) override {}
    std::unique_ptr<Progresso> ApriProgresso(QWidget *) override
    {
        // The tests check through this count that a run opens exactly one progress window, or none
        // when it is refused.
        ++progressiAperti;
        return std::make_unique<Inoltro>(progresso);
    }
    // Chart names are recorded instead of opening charts.
    void AggiungiGrafico(const QString &nome) override { graficiAperti << nome; }

    ProgressoProva progresso;
    int progressiAperti = 0;
    QStringList graficiAperti;
};

class FinestreTSTest : public TradingProva {
protected:
    void SetUp() override
    {
        TradingProva::SetUp();
        // Every window opened in the test uses servizi. TearDown unregisters it before servizi is
        // destroyed.
        FinestreTS::ImpostaServizi(&servizi);
    }
    void TearDown() override
    {
        // Any window of the five kinds still open is deleted, so no dialog carries over into the
        // next test. A kind with no open window gives nullptr, and deleting nullptr does nothing.
        for (QWidget *w : std::initializer_list<QWidget *>{STS::Aperto(), frmMelts::Aperto(), frmRsiTS::Aperto(),
                                                           frmResultTSSimple::Aperto(), frmAllarmi::Aperto()})
            delete w;
        FinestreTS::ImpostaServizi(nullptr);
        TradingProva::TearDown();
    }
    // Windows that closed themselves go away.
    static void scarica() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Unlike the other test file, only the number of stored parameter rows is counted here.
    static int parametri(int cod, int tipo)
    {
        auto st = DBDati::ApriDatiTS(static_cast<int16_t>(cod), static_cast<int16_t>(tipo));
        int n = 0;
        while (st.next())
            ++n;
        return n;
    }
    static QStringList colonna(QTableWidget *g, int c)
    {
        QStringList l;
        for (int r = 0; r < g->rowCount(); ++r)
            l << (g->item(r, c) ? g->item(r, c)->text() : QString());
        return l;
    }
    // Only column 0 of the row is looked at.
    static bool rossa(QTableWidget *g, int r) { return g->item(r, 0)->foreground().color() == QColor(255, 0, 0); }

    ServiziProva servizi;
};

TEST_F(FinestreTSTest, FreshDialogShowsTheSystemDefaultsAndTheStopLossFollowsItsBox)
{
    serie(1, "A", onda(40));
    auto t = carica("A");
    STS::Mostra(t.get());
    STS &d = STS::Istanza();
    EXPECT_EQ(d.windowTitle(), "Simple Trading System");
    // The data end in 2020: the start proposed lies inside them.
    EXPECT_EQ(d.calInizioTS->selectedDate(), SistemaTrading::DataInizioProposta(t->DayDates()));
    EXPECT_EQ(d.calInizioTS->selectedDate(), Primo);
    EXPECT_EQ(d.txtStart->text(), "3");
    EXPECT_EQ(d.txtEnd->text(), "70");
    EXPECT_EQ(d.cbTipo->currentText(), "ESPONENZIALE");
    EXPECT_EQ(d.cbTipoAcquisto->currentText(), "DOMANI");
    // The default stop loss shows with a point here; the format test below checks it under a comma
    // locale.
    EXPECT_EQ(d.txtPercSL->text(), "1.0");
    EXPECT_FALSE(d.chkStopLoss->isChecked());
    EXPECT_FALSE(d.frameStopLoss->isEnabled());
    // A dialog opened for one security hides the group box. frmMelts, opened without one, shows it
    // with nothing chosen.
    EXPECT_FALSE(d.cbGruppo->isVisible());
    // Each click toggles the box, and the stop-loss frame is enabled only while it is checked.
    d.chkStopLoss->click();
    EXPECT_TRUE(d.frameStopLoss->isEnabled());
    EXPECT_TRUE(d.txtPercSL->isEnabled());
    d.chkStopLoss->click();
    EXPECT_FALSE(d.txtPercSL->isEnabled());

    frmMelts::Mostra(nullptr);
    frmMelts &m = frmMelts::Istanza();
    EXPECT_EQ(m.txtStart->text(), "3");
    EXPECT_EQ(m.txtEnd[0]->text(), "50");
    EXPECT_EQ(m.txtEnd[1]->text(), "80");
    // The average type below the short and long rows, in the column of the boxes.
    EXPECT_GT(m.cbTipo->y(), m.txtEnd[1]->geometry().bottom());
    EXPECT_EQ(m.cbTipo->x(), m.txtStart->x());
    EXPECT_GT(d.cbTipo->y(), d.txtEnd->geometry().bottom());
    EXPECT_TRUE(m.cbGruppo->isVisible());
    EXPECT_EQ(m.cbGruppo->currentIndex(), -1);
}

TEST_F(FinestreTSTest, LeavingThePercentageBoxRefusesWhatIsNotAPercentage)
{
    frmRsiTS::Mostra(nullptr);
    frmRsiTS &d = frmRsiTS::Istanza();
    // These messages give their examples with a point, unlike the Italian ones checked in the
    // other file.
    const QString numerico = "Il valore deve essere numerico. (es. 1.0 o 2.5)";
    const QString intervallo = "Il valore deve essere compreso fra 0 e 100. (es. 1.0 o 2.5)";
    struct Caso {
        const char *testo;
        QString messaggio;
    };
    const Caso casi[] = {{"0", {}}, {"100", {}}, {"2.5", {}}, {"100.5", intervallo}, {"-1", intervallo},
                         {"abc", numerico}, {"", numerico}};
    for (const Caso &c : casi) {
        messaggi.messaggi.clear();
        d.txtPercSL->setText(QString::fromUtf8(c.testo));
        // Leaving the box with Tab is what triggers the check, and a refused value gives exactly
        // one warning.
        QFocusEvent uscita(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(d.txtPercSL, &uscita);
        if (c.messaggio.isEmpty()) {
            EXPECT_TRUE(messaggi.messaggi.empty()) << c.testo;
        } else {
            ASSERT_EQ(messaggi.messaggi.size(), 1u) << c.testo;
            EXPECT_EQ(messaggi.messaggi[0].testo, c.messaggio);
            EXPECT_EQ(messaggi.messaggi[0].titolo, "Attenzione");
            EXPECT_EQ(messaggi.messaggi[0].icona, Messaggi::Icona::Avviso);
        }
    }
    // Switching to another window is not leaving the box.
    messaggi.messaggi.clear();
    // Losing focus because another window became active must not run the check.
    QFocusEvent altraFinestra(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(d.txtPercSL, &altraFinestra);
    EXPECT_TRUE(messaggi.messaggi.empty());
}

// A click on Cancel moves the focus out of a refused box: the dialog closes
// without a word about the value.
TEST_F(FinestreTSTest, CancelClosesWithARefusedPercentageInTheBox)
{
    STS::Mostra(nullptr);
    frmRsiTS::Mostra(nullptr);
    frmMelts::Mostra(nullptr);
    // All three dialogs share the DialogoTS members used below.
    for (DialogoTS *d : {static_cast<DialogoTS *>(&STS::Istanza()), static_cast<DialogoTS *>(&frmRsiTS::Istanza()),
                         static_cast<DialogoTS *>(&frmMelts::Istanza())}) {
        SCOPED_TRACE(d->objectName().toStdString());
        messaggi.messaggi.clear();
        // The dialog is made the active window so that setFocus really gives txtPercSL the focus.
        d->activateWindow();
        QApplication::setActiveWindow(d);
        QCoreApplication::processEvents();
        // The percentage box is enabled only while the stop loss is checked, so it is checked
        // first.
        if (!d->chkStopLoss->isChecked())
            d->chkStopLoss->click();
        d->txtPercSL->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(d->txtPercSL->hasFocus());
        d->txtPercSL->setText("abc");
        // What a mouse press on the button does before its click.
        d->CancelButton->setFocus(Qt::MouseFocusReason);
        d->CancelButton->click();
        // If the dialog is deleted, the QPointer becomes null.
        const QPointer<DialogoTS> aperto(d);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.testi().join(' ').toStdString();
        // Either outcome counts as closed: deleted, or still alive but hidden.
        EXPECT_TRUE(aperto.isNull() || !aperto->isVisible());
    }
}

// The proposed stop loss follows the number format in force when the dialog
// is shown, not the one it was built under.
TEST_F(FinestreTSTest, ProposedStopLossShowsInTheCurrentFormat)
{
    QLocale::setDefault(QLocale::c());
    STS::Mostra(nullptr);
    frmRsiTS::Mostra(nullptr);
    frmMelts::Mostra(nullptr);
    // The first three Mostra calls built the dialogs under the C locale. These three show them
    // again under German, whose decimal separator is a comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    STS::Mostra(nullptr);
    frmRsiTS::Mostra(nullptr);
    frmMelts::Mostra(nullptr);
    EXPECT_EQ(STS::Istanza().txtPercSL->text().toStdString(), "1,0");
    EXPECT_EQ(frmRsiTS::Istanza().txtPercSL->text().toStdString(), "1,0");
    EXPECT_EQ(frmMelts::Istanza().txtPercSL->text().toStdString(), "1,0");
    // The system locale is restored for the tests that follow.
    QLocale::setDefault(QLocale::system());
}

TEST_F(FinestreTSTest, SingleRunStoresItsRowsClosesAndShowsTheBestPeriodFirst)
{
    serie(1, "A", onda(120));
    auto t = carica("A");
    STS::Mostra(t.get());
    STS &d = STS::Istanza();
    d.calInizioTS->setSelectedDate(Primo);
    d.txtStart->setText("4");
    // "9abc" reads as 9, so the run covers periods 4 to 9: six rows of results.
    d.txtEnd->setText("9abc");
    d.OKButton->click();
    scarica();

    // The dialog has closed itself and been deleted.
    EXPECT_EQ(STS::Aperto(), nullptr);
    EXPECT_EQ(servizi.progressiAperti, 1);
    // Type 1 here is the simple system, whose run stores nine parameter rows.
    EXPECT_EQ(parametri(1, 1), 9);
    ASSERT_GT(righe(1, 1), 0);
    frmResultTSSimple *r = frmResultTSSimple::Aperto();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isVisible());
    EXPECT_FALSE(r->IsToUnload);
    // The data grid shows one row per stored parameter row, with the security first.
    EXPECT_EQ(r->dgDatiTS->rowCount(), 9);
    EXPECT_EQ(r->dgDatiTS->item(0, 1)->text(), "A");
    // Periods 4 to 9, the most profitable first.
    QStringList periodi = colonna(r->dgResult, 0);
    // The grid's order is by total, so the periods are sorted before being compared as a set.
    periodi.sort();
    EXPECT_EQ(periodi, QStringList({"4", "5", "6", "7", "8", "9"}));
    const QStringList totali = colonna(r->dgResult, 1);
    // The totals must never increase going down the grid.
    for (int i = 1; i < totali.size(); ++i)
        EXPECT_GE(totali[i - 1].toDouble(), totali[i].toDouble());
    EXPECT_EQ(r->dgResult->currentRow(), 0);
    // Row 0 is current, so the trades grid lists its trades: as many as its column 2 counts.
    EXPECT_EQ(r->dgOperazioni->rowCount(), r->dgResult->item(0, 2)->text().toInt());
}

// A start after the last day is no refusal: the run covers the whole history
// from the first day of the first period's average, which the results name.
TEST_F(FinestreTSTest, SingleRunWithAStartAfterTheLastDayRunsTheWholeHistory)
{
    serie(1, "A", onda(60));
    auto t = carica("A");
    STS::Mostra(t.get());
    STS &d = STS::Istanza();
    d.calInizioTS->setSelectedDate(QDate(2030, 1, 1));
    d.txtStart->setText("3");
    d.txtEnd->setText("5");
    d.OKButton->click();
    scarica();

    EXPECT_EQ(STS::Aperto(), nullptr);
    EXPECT_GT(righe(1, 1), 0);
    // The run sends exactly one message, and it names giorno(3), the first day of the 3-day
    // average.
    ASSERT_EQ(messaggi.testi().size(), 1u);
    EXPECT_TRUE(messaggi.testi()[0].contains(Formato::DataBreve(giorno(3)))) << messaggi.testi()[0].toStdString();
    frmResultTSSimple *r = frmResultTSSimple::Aperto();
    ASSERT_NE(r, nullptr);
    // Row 1 of the data grid is Data Inizio, shown in the short date format.
    EXPECT_EQ(r->dgDatiTS->item(1, 1)->text(), Formato::DataBreve(giorno(3)));
}

// The window system may close the dialog while its run processes events: the
// run goes on with its dialog and closes it at the end.
TEST_F(FinestreTSTest, ClosingTheDialogDuringItsRunWaitsForTheRun)
{
    serie(1, "A", onda(120));
    auto t = carica("A");
    STS::Mostra(t.get());
    STS &d = STS::Istanza();
    d.calInizioTS->setSelectedDate(Primo);
    // At step 2 the dialog is closed and pending deletions are delivered, as the window system
    // could do while the run processes events.
    servizi.progresso.alPasso = [&d](int passo) {
        if (passo == 2) {
            d.close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    d.OKButton->click();
    // The hook is cleared so that later progress steps in this test do nothing.
    servizi.progresso.alPasso = nullptr;
    scarica();

    EXPECT_EQ(STS::Aperto(), nullptr);
    EXPECT_GT(righe(1, 1), 0);
    EXPECT_NE(frmResultTSSimple::Aperto(), nullptr);
}

TEST_F(FinestreTSTest, ResultsAreThoseOfTheSecurityRunWhateverChartIsActive)
{
    // Chart B is opened too: the active chart no longer picks the results.
    serie(1, "A", onda(120));
    serie(2, "B", onda(120));
    auto a = carica("A");
    // B is loaded but never run. It only stands for another chart being open.
    auto b = carica("B");
    frmMelts::Mostra(a.get());
    frmMelts &d = frmMelts::Istanza();
    d.calInizioTS->setSelectedDate(Primo);
    d.OKButton->click();
    scarica();

    frmResultTSSimple *r = frmResultTSSimple::Aperto();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->dgDatiTS->item(0, 1)->text(), "A");
    EXPECT_GT(r->dgResult->rowCount(), 0);
}

TEST_F(FinestreTSTest, GroupRunCoversEverySecurityOfTheChosenGroup)
{
    serie(1, "A", onda(80));
    serie(2, "B", onda(90));
    serie(3, "C", onda(80));
    gruppo(1, "MIB");
    gruppo(2, "MIB");
    gruppo(3, "ALTRO");
    frmRsiTS::Mostra(nullptr);
    frmRsiTS &d = frmRsiTS::Istanza();
    d.calInizioTS->setSelectedDate(Primo);
    d.txtStart->setText("5");
    d.txtEnd->setText("8");

    // No group chosen: nothing happens and the dialog stays.
    d.OKButton->click();
    scarica();
    EXPECT_EQ(messaggi.testi(), QStringList{"Nessun Gruppo Selezionato"});
    ASSERT_NE(frmRsiTS::Aperto(), nullptr);
    // Nothing is stored for code 1 with type 3, and no progress window opens.
    EXPECT_EQ(parametri(1, 3), 0);
    EXPECT_EQ(servizi.progressiAperti, 0);

    messaggi.messaggi.clear();
    d.cbGruppo->setCurrentText("MIB");
    d.OKButton->click();
    scarica();
    EXPECT_EQ(messaggi.testi(), QStringList{"Elaborazione completata correttamente"});
    // A group run closes its dialog and opens no results window.
    EXPECT_EQ(frmRsiTS::Aperto(), nullptr);
    EXPECT_EQ(frmResultTSSimple::Aperto(), nullptr);
    EXPECT_EQ(servizi.progressiAperti, 1);
    EXPECT_EQ(parametri(1, 3), 8);
    EXPECT_EQ(parametri(2, 3), 8);
    // C belongs only to ALTRO and gets no rows.
    EXPECT_EQ(parametri(3, 3), 0);
    EXPECT_GT(righe(1, 3), 0);
    EXPECT_GT(righe(2, 3), 0);
}

TEST_F(FinestreTSTest, CancelledGroupRunStopsBeforeTheNextSecurity)
{
    PrincipaleRegistrata principale;
    // The registered main window collects the status texts the run sets, read below under
    // CurrentCursor.
    ImpostaPrincipale(&principale);
    for (int cod : {1, 2, 3}) {
        // Codes 1 to 3 get the names A, B and C.
        serie(cod, QString(QChar('A' + cod - 1)), onda(80));
        gruppo(cod, "MIB");
    }
    // Four periods a security: the sixth step falls in the second one.
    servizi.progresso.annullaAlPasso = 6;
    // The answer Si confirms the cancel question.
    messaggi.risposte = {Messaggi::Risposta::Si};
    frmRsiTS::Mostra(nullptr);
    frmRsiTS &d = frmRsiTS::Istanza();
    d.calInizioTS->setSelectedDate(Primo);
    d.txtStart->setText("5");
    d.txtEnd->setText("8");
    d.cbGruppo->setCurrentText("MIB");
    d.OKButton->click();
    scarica();
    ImpostaPrincipale(nullptr);

    // A group run asks for confirmation, then reports the cancel.
    EXPECT_EQ(messaggi.testi(),
              QStringList({"Sei sicuro di voler terminare l'elaborazione?", "Operazione Annullata"}));
    // The last status set names B, the security cancelled.
    EXPECT_EQ(principale.stato["CurrentCursor"], "Elaborazione di B");
    // A finished before the cancel. B's parameters were written but none of its results, and C was
    // never started.
    EXPECT_GT(righe(1, 3), 0);
    EXPECT_EQ(parametri(2, 3), 8);
    EXPECT_EQ(righe(2, 3), 0);
    EXPECT_EQ(parametri(3, 3), 0);
    EXPECT_EQ(frmRsiTS::Aperto(), nullptr);
}

// A cancelled single run asks its question but, unlike a group run, sends no cancel notice.
TEST_F(FinestreTSTest, CancelledRunKeepsItsParametersAndOpensNoResults)
{
    serie(1, "A", onda(120));
    auto t = carica("A");
    servizi.progresso.annullaAlPasso = 3;
    messaggi.risposte = {Messaggi::Risposta::Si};
    frmMelts::Mostra(t.get());
    frmMelts &d = frmMelts::Istanza();
    d.calInizioTS->setSelectedDate(Primo);
    // Only the long average's end is changed, the other periods keep their defaults.
    d.txtEnd[1]->setText("60");
    d.OKButton->click();
    scarica();

    EXPECT_EQ(messaggi.testi(), QStringList{"Sei sicuro di voler terminare l'elaborazione?"});
    EXPECT_EQ(frmMelts::Aperto(), nullptr);
    EXPECT_EQ(frmResultTSSimple::Aperto(), nullptr);
    EXPECT_EQ(parametri(1, 2), 10);
    EXPECT_EQ(righe(1, 2), 0);
}

TEST_F(FinestreTSTest, ResultsWithoutTradesTellTheUserAndUnload)
{
    serie(1, "A", onda(40));
    // No trades are stored for security 1 with type 1, so the window has nothing to show.
    frmResultTSSimple::MostraRisultatiTS(1, "A", 1);
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo, "Non Ci sono Dati per questo Trading System. Lancia la procedura di calcolo");
    EXPECT_EQ(messaggi.messaggi[0].icona, Messaggi::Icona::Informazione);
    frmResultTSSimple *r = frmResultTSSimple::Aperto();
    // The window may already be gone, or only marked to unload and hidden. After the deletions are
    // delivered it is gone either way.
    if (r) {
        EXPECT_TRUE(r->IsToUnload);
        EXPECT_FALSE(r->isVisible());
    }
    scarica();
    EXPECT_EQ(frmResultTSSimple::Aperto(), nullptr);
}

TEST_F(FinestreTSTest, ResultsListPeriodsByTotalAndTheTradesOfTheChosenOne)
{
    serie(1, "A", onda(40));
    trade(1, 1, "5", 10, 22.5);
    trade(1, 1, "7", 10, 16.25);
    trade(1, 1, "7", 10, 16.25);
    trade(1, 1, "9", 10, 7, "SL");
    trade(1, 1, "11", 10, 10);
    frmResultTSSimple::MostraRisultatiTS(1, "A", 1);
    frmResultTSSimple *r = frmResultTSSimple::Aperto();
    ASSERT_NE(r, nullptr);
    // The rows follow the totals, and only the last one, period 9 with its SL trade, is red.
    EXPECT_EQ(colonna(r->dgResult, 0), QStringList({"5", "7", "11", "9"}));
    EXPECT_EQ(r->dgResult->columnCount(), 10);
    EXPECT_EQ(r->dgResult->horizontalHeaderItem(2)->text(), "N° Operaz.");
    EXPECT_FALSE(rossa(r->dgResult, 0));
    EXPECT_FALSE(rossa(r->dgResult, 2));
    EXPECT_TRUE(rossa(r->dgResult, 3));
    // Row 0, period 5, is current at opening, so its single trade is listed, with column 1
    // current.
    EXPECT_EQ(r->dgOperazioni->rowCount(), 1);
    EXPECT_EQ(r->dgOperazioni->currentColumn(), 1);
    // Another row lists its trades; another column of the same row changes nothing.
    r->dgResult->setCurrentCell(3, 0);
    ASSERT_EQ(r->dgOperazioni->rowCount(), 1);
    EXPECT_EQ(r->dgOperazioni->item(0, 6)->text(), "SL");
    EXPECT_TRUE(rossa(r->dgOperazioni, 0));
    // The trades grid is emptied, then only the column changes within row 3. A refill here would
    // show that a column change reloads the trades.
    r->dgOperazioni->setRowCount(0);
    r->dgResult->setCurrentCell(3, 4);
    EXPECT_EQ(r->dgOperazioni->rowCount(), 0);
    // Row 1 is period 7, which has two trades.
    r->dgResult->setCurrentCell(1, 0);
    EXPECT_EQ(r->dgOperazioni->rowCount(), 2);
}

// Rows a grid shows at once.
int righeVisibili(QTableWidget *g) { return g->viewport()->height() / g->rowHeight(0); }

TEST_F(FinestreTSTest, ResultsWindowOpensWithManyRowsAndItsGridsGrowWithIt)
{
    serie(1, "A", onda(40));
    // There are 30 periods of 12 trades each, more than the two grids can show at once.
    for (int giorni = 5; giorni < 35; ++giorni)
        for (int k = 0; k < 12; ++k)
            trade(1, 1, QString::number(giorni), 10, 10 + giorni % 7 - k % 3);
    frmResultTSSimple::MostraRisultatiTS(1, "A", 1);
    frmResultTSSimple *r = frmResultTSSimple::Aperto();
    ASSERT_NE(r, nullptr);
    QCoreApplication::processEvents();
    // Between them, the two grids must show at least 15 rows at opening.
    EXPECT_GE(righeVisibili(r->dgResult) + righeVisibili(r->dgOperazioni), 15);
    // The data grid's columns fit without horizontal scrolling.
    EXPECT_GE(r->dgDatiTS->viewport()->width(), r->dgDatiTS->horizontalHeader()->length());
    const QSize periodi = r->dgResult->size(), operazioni = r->dgOperazioni->size();
    // The 200 extra pixels of height are shared, 100 to each grid. Each grid also takes the full
    // 100 of extra width.
    r->resize(r->size() + QSize(100, 200));
    QCoreApplication::processEvents();
    EXPECT_EQ(r->dgResult->size(), periodi + QSize(100, 100));
    EXPECT_EQ(r->dgOperazioni->size(), operazioni + QSize(100, 100));
}

TEST_F(FinestreTSTest, AlarmWindowShowsEveryColumnAndGrowsWithTheWindow)
{
    // Twenty securities, each with a Titolo row for type 1 and one trade, fill the alarm list.
    for (int c = 1; c <= 20; ++c) {
        serie(c, QStringLiteral("Titolo %1").arg(c), onda(40));
        DBDati::SostituisciParametriTS(static_cast<int16_t>(c), 1, {{"Titolo", QStringLiteral("Titolo %1").arg(c)}});
        trade(c, 1, "5", 10, 11);
    }
    frmAllarmi::Mostra();
    frmAllarmi &f = frmAllarmi::Istanza();
    QCoreApplication::processEvents();
    ASSERT_EQ(f.dgAlarm->rowCount(), 20);
    EXPECT_GE(righeVisibili(f.dgAlarm), 15);
    // All the columns fit in the grid's width.
    EXPECT_LE(f.dgAlarm->horizontalHeader()->length(), f.dgAlarm->viewport()->width());
    const QSize prima = f.dgAlarm->size();
    f.resize(f.size() + QSize(100, 100));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.dgAlarm->size(), prima + QSize(100, 100));
}

TEST_F(FinestreTSTest, AlarmWindowShowsTheSignalOfTheLastDay)
{
    // Flat, then a close below the average and a last close above it: buy.
    std::vector<double> chiusure(30, 50.0);
    chiusure.push_back(45);
    chiusure.push_back(60);
    serie(1, "A", chiusure);
    serie(2, "B", onda(40));
    DBDati::SostituisciParametriTS(1, 1, {{"Titolo", "A"}});
    // B has a row for type 3 but no trades.
    DBDati::SostituisciParametriTS(2, 3, {{"Titolo", "B"}});
    // A has trades for periods 3 and 4, and the scan uses period 3.
    trade(1, 1, "3", 10, 11);
    trade(1, 1, "4", 10, 9);

    frmAllarmi::Mostra();
    frmAllarmi &f = frmAllarmi::Istanza();
    ASSERT_EQ(f.dgAlarm->rowCount(), 2);
    // Column 0 is hidden. Column 1 names each system.
    EXPECT_TRUE(f.dgAlarm->isColumnHidden(0));
    EXPECT_EQ(colonna(f.dgAlarm, 1), QStringList({"MEDIE MOBILI", "RSI"}));
    // The scan opens one progress window, and the window is enabled again afterwards.
    f.cmdCalcola->click();
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(servizi.progressiAperti, 1);
    EXPECT_EQ(colonna(f.dgAlarm, 2), QStringList({"A", "B"}));
    // B, without trades, shows no period.
    EXPECT_EQ(colonna(f.dgAlarm, 3), QStringList({"3", ""}));
    // The 30 flat days plus two give A's last day as giorno(32).
    EXPECT_EQ(f.dgAlarm->item(0, 4)->text(), Formato::DataBreve(giorno(32)));
    // BUY is shown in red and NO DATA in blue.
    EXPECT_EQ(colonna(f.dgAlarm, 5), QStringList({"BUY", "NO DATA"}));
    EXPECT_EQ(f.dgAlarm->item(0, 5)->foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(f.dgAlarm->item(1, 5)->foreground().color(), QColor(0, 0, 255));

    f.dgAlarm->setCurrentCell(1, 2);
    // A double-click on B's row asks servizi to open chart B.
    emit f.dgAlarm->cellDoubleClicked(1, 2);
    EXPECT_EQ(servizi.graficiAperti, QStringList{"B"});
}

TEST_F(FinestreTSTest, AlarmWindowWithoutOptimisedSecuritiesCannotRun)
{
    frmAllarmi::Mostra();
    // An empty archive leaves the scan button disabled, with one information message.
    EXPECT_FALSE(frmAllarmi::Istanza().cmdCalcola->isEnabled());
    EXPECT_EQ(frmAllarmi::Istanza().dgAlarm->rowCount(), 0);
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].icona, Messaggi::Icona::Informazione);
}

TEST_F(FinestreTSTest, AlarmWindowOutlivesAnEscOrCloseQueuedAsTheScanStarts)
{
    serie(1, "A", onda(40));
    DBDati::SostituisciParametriTS(1, 1, {{"Titolo", "A"}});
    trade(1, 1, "3", 10, 11);
    // Like the progress window, each step lets pending window events run.
    servizi.progresso.alPasso = [](int) { QCoreApplication::processEvents(); };
    // The two kinds of closing tried: an Esc key press, and close().
    const std::function<void(frmAllarmi *)> chiusure[] = {
        [](frmAllarmi *f) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(f, &esc);
        },
        [](frmAllarmi *f) { f->close(); },
    };
    for (const auto &chiudi : chiusure) {
        frmAllarmi::Mostra();
        QPointer<frmAllarmi> f = &frmAllarmi::Istanza();
        QCoreApplication::processEvents();
        // Queued before the click: the scan's first event pass delivers it.
        QTimer::singleShot(0, f, [f, chiudi] { chiudi(f); });
        f->cmdCalcola->click();
        // The window must survive the queued closing and stay visible and usable once the scan is
        // over.
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->isEnabled());
        scarica();
        // Delivering pending deletions must not remove it either.
        ASSERT_TRUE(f);
        // With the scan over the window closes as usual.
        f->close();
        scarica();
        EXPECT_FALSE(f);
    }
}

} // namespace
