/*
 * Tests the options dialog by driving its widgets and buttons, then checking the Globale settings,
 * the main window's menu check marks and the recorded messages. The fixture snapshots every edited
 * setting before SetUp runs. It then sets known values under an Italian locale, and at teardown
 * puts the snapshot back with the C locale, so no test leaks settings into another. OpzioniProva
 * replaces the colour and font pickers with queues that the test fills before clicking: each pop
 * answers one dialog, and an empty optional stands for Cancel. The last test builds an archive and
 * a chart window to see OK repaint the active chart.
 */
#include "TestSupport.h"
#include "TitoloInArchivio.h"
#include "chart/Grafico.h"
#include "chart/PrincipaleRegistrata.h"
#include "core/ArchivioVuoto.h"
#include "core/DBDati.h"
#include "core/Impostazioni.h"
#include "core/Internationalization.h"
#include "shell/frmOptions.h"
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <deque>
#include <gtest/gtest.h>
#include <tuple>

namespace {
using Voce = FinestraPrincipale::VoceMenu;

// Every variable the dialog edits, to compare before and after.
auto Istantanea()
{
    using namespace Globale;
    // The tuple holds copies of all the settings the dialog edits, so a single equality check
    // shows whether any one of them changed.
    return std::make_tuple(Commissioni, MaxMinRelativi, ObvMaxMinRelativi, MacdMaxMinRelativi, PistaMaxMinRelativi,
                           VisZoom, VisDefault, CompactDB, VisCommenti, ColoriSfondo, CommentiForeColor,
                           CommentiBackColor, CommentiFontName, CommentiFontSize, CommentiFontBold, CommentiFontItalic);
}

// The variables are tied in the same order as in Istantanea; a change to one list must be made in
// the other, or values land in the wrong settings.
void Ripristina(const decltype(Istantanea()) &s)
{
    using namespace Globale;
    std::tie(Commissioni, MaxMinRelativi, ObvMaxMinRelativi, MacdMaxMinRelativi, PistaMaxMinRelativi, VisZoom,
             VisDefault, CompactDB, VisCommenti, ColoriSfondo, CommentiForeColor, CommentiBackColor, CommentiFontName,
             CommentiFontSize, CommentiFontBold, CommentiFontItalic) = s;
}

// The dialog with its colour and font dialogs answered from queues (nothing = cancel).
class OpzioniProva : public frmOptions {
public:
    using frmOptions::frmOptions;
    // Each colour dialog the dialog opens takes the front entry, so the test must queue at least
    // one entry per dialog before clicking.
    std::deque<std::optional<QColor>> colori;
    std::deque<std::optional<QFont>> font;
    // Records the colour each colour dialog was opened with, so a test can check which stored
    // colour the dialog started from.
    std::vector<QColor> coloriIniziali;

protected:
    std::optional<QColor> DialogoColore(const QColor &iniziale, const QString &) override
    {
        coloriIniziali.push_back(iniziale);
        auto c = colori.front();
        colori.pop_front();
        return c;
    }
    // The starting font is ignored; only the queued answer decides the result.
    std::optional<QFont> DialogoFont(const QFont &, const QString &) override
    {
        auto f = font.front();
        font.pop_front();
        return f;
    }
};

class Opzioni : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Italian locale makes the commission read and show with a decimal comma, as in 0,005.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        using namespace Globale;
        Commissioni = 0.005f;
        MaxMinRelativi = false;
        ObvMaxMinRelativi = true;
        MacdMaxMinRelativi = false;
        PistaMaxMinRelativi = true;
        VisZoom = 120;
        VisDefault = 2;
        CompactDB = true;
        VisCommenti = false;
        // Entry i gets the grey 0x010101*(i+1); for example, entry 3 holds 0x040404. Each swatch
        // therefore shows which entry it was filled from.
        for (size_t i = 0; i < ColoriSfondo.size(); ++i)
            ColoriSfondo[i] = static_cast<int32_t>(0x010101 * (i + 1));
        // Colours are stored with red in the low byte, so 0x0000FF is pure red and 0x00FF00 green
        // once shown in a palette.
        CommentiForeColor = 0x0000FF;
        CommentiBackColor = 0x00FF00;
        CommentiFontName = QStringLiteral("Courier");
        CommentiFontSize = 12;
        CommentiFontBold = true;
        CommentiFontItalic = false;
    }
    void TearDown() override
    {
        // Puts back the values held before this fixture's SetUp, not the ones SetUp wrote.
        Ripristina(iniziale_);
        QLocale::setDefault(QLocale::c());
    }

    // Tests read messaggi.messaggi for the messages shown and principale.spunte for the menu check
    // marks set by Apply or OK.
    MessaggiRegistrati messaggi;
    PrincipaleRegistrata principale;

private:
    // Member initialisers run before SetUp, so this holds the settings from before the fixture
    // changed them.
    decltype(Istantanea()) iniziale_ = Istantanea();
};
} // namespace

TEST_F(Opzioni, ShowsTheCurrentSettings)
{
    OpzioniProva f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Opzioni"));
    // 0.005f from SetUp, shown with the Italian comma.
    EXPECT_EQ(f.txtCommissioni->text(), QStringLiteral("0,005"));
    EXPECT_FALSE(f.chkMaxMinRelativi->isChecked());
    EXPECT_TRUE(f.chkObvMaxMinRelativi->isChecked());
    EXPECT_FALSE(f.chkMACDMaxMinRelativi->isChecked());
    EXPECT_TRUE(f.chkPistaMaxMinRelativi->isChecked());
    EXPECT_TRUE(f.chkCompattaInUscita->isChecked());
    EXPECT_FALSE(f.chkVisualizzaCommenti->isChecked());
    // VisZoom 120 matches the entry for 120 days.
    EXPECT_EQ(f.cbZoom->currentText(), QStringLiteral("120 gg (6 mesi)"));
    EXPECT_EQ(f.imgcbVisualizzazionePredefinita->currentText(), QStringLiteral("Istogramma"));
    EXPECT_EQ(f.tbsOptions->currentIndex(), 0);
    // Swatch 0 is the price pane (kind 3), swatch 1 the volume pane (kind 0).
    const int tipi[8] = {3, 0, 1, 2, 4, 5, 6, 7};
    // tipi maps each swatch to its ColoriSfondo entry. For swatch 0 that is entry 3, so the swatch
    // shows 0x040404, which is the QColor(4, 4, 4) checked below.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(f.ColoreSwatch(i), Globale::ColoriSfondo[static_cast<size_t>(tipi[i])]) << i;
    EXPECT_EQ(f.lblDesc[0]->text(), QStringLiteral("Background Grafico Titolo"));
    EXPECT_EQ(f.pctColor[0]->palette().color(QPalette::Window), QColor(4, 4, 4));
    EXPECT_EQ(f.ColoreTestoCommento(), 0x0000FF);
    // The stored 0x0000FF comes out as red in the text colour and 0x00FF00 as green in the
    // background.
    EXPECT_EQ(f.txtCommento->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(f.txtCommento->palette().color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_EQ(f.txtCommento->font().family(), QStringLiteral("Courier"));
    EXPECT_EQ(f.txtCommento->font().pointSizeF(), 12.0);
    EXPECT_TRUE(f.txtCommento->font().bold());
}

TEST_F(Opzioni, ZoomAndChartTypeOutsideTheListsShowTheFirstEntry)
{
    // Neither 33 nor 9 is in the lists, so each combo falls back to its first entry, and OK then
    // writes that entry's values: 700 for MaxZoom and 0 for the chart type.
    Globale::VisZoom = 33;
    Globale::VisDefault = 9;
    OpzioniProva f;
    EXPECT_EQ(f.cbZoom->currentText(), QStringLiteral("MaxZoom"));
    EXPECT_EQ(f.imgcbVisualizzazionePredefinita->currentIndex(), 0);
    f.cmdOK->click();
    EXPECT_EQ(Globale::VisZoom, 700);
    EXPECT_EQ(Globale::VisDefault, 0);
}

TEST_F(Opzioni, ApplySetsTheVariablesAndTheMenuChecks)
{
    OpzioniProva f;
    f.txtCommissioni->setText(QStringLiteral("0,0015"));
    f.chkMaxMinRelativi->setChecked(true);
    f.chkObvMaxMinRelativi->setChecked(false);
    f.chkMACDMaxMinRelativi->setChecked(true);
    f.chkPistaMaxMinRelativi->setChecked(false);
    f.chkCompattaInUscita->setChecked(false);
    f.chkVisualizzaCommenti->setChecked(true);
    // Entry 2 is the 20-day zoom, so Apply stores 20.
    f.cbZoom->setCurrentIndex(2);
    f.imgcbVisualizzazionePredefinita->setCurrentIndex(3);
    // One answer for the one swatch dialog opened below.
    f.colori = {QColor(0x12, 0x34, 0x56)};
    f.tbsOptions->setCurrentIndex(1); // only the page shown takes input
    f.cmdColor[4]->click();           // MACD pane
    f.cmdApply->click();

    EXPECT_FLOAT_EQ(Globale::Commissioni, 0.0015f);
    EXPECT_TRUE(Globale::MaxMinRelativi);
    EXPECT_FALSE(Globale::ObvMaxMinRelativi);
    EXPECT_TRUE(Globale::MacdMaxMinRelativi);
    EXPECT_FALSE(Globale::PistaMaxMinRelativi);
    EXPECT_FALSE(Globale::CompactDB);
    EXPECT_TRUE(Globale::VisCommenti);
    EXPECT_EQ(Globale::VisZoom, 20);
    EXPECT_EQ(Globale::VisDefault, 3);
    // QColor(0x12, 0x34, 0x56) is stored blue-green-red from the high byte down, giving 0x563412
    // in ColoriSfondo[4], which backs swatch 4.
    EXPECT_EQ(Globale::ColoriSfondo[4], 0x563412); // red in the low byte
    // The neighbouring entry keeps its 0x040404 from SetUp, so only the clicked swatch was
    // written.
    EXPECT_EQ(Globale::ColoriSfondo[3], 0x010101 * 4);
    EXPECT_TRUE(principale.spunte[Voce::mnuMaxMinRelativi]);
    EXPECT_FALSE(principale.spunte[Voce::mnuObvMaxMinRelativi]);
    EXPECT_TRUE(principale.spunte[Voce::mnuMACDMaxMinRelativi]);
    EXPECT_FALSE(principale.spunte[Voce::mnuPistaMaxMinRelativi]);
    // The notes check mark follows only at the next start.
    EXPECT_EQ(principale.spunte.count(Voce::mnuTextVisible), 0u);
    EXPECT_TRUE(messaggi.messaggi.empty());
    // result() is still 0 because Apply does not close the dialog.
    EXPECT_EQ(f.result(), 0); // Apply leaves the dialog open
}

TEST_F(Opzioni, CommissionThatIsNoNumberOrNoFractionIsRefusedAndChangesNothing)
{
    // Each text must be refused. The list mixes texts that are no number under the Italian locale,
    // a number too large for a float, and numbers such as 1 and -0,002 that the dialog will not
    // take as a commission.
    const char *casi[] = {"abc", "", "0.002.1", "1e999", "2 per mille", "-0,002", "1", "nan"};
    for (const char *testo : casi) {
        OpzioniProva f;
        // Other controls are changed too, to prove a refused commission stops the whole OK and not
        // just the commission field.
        f.chkMaxMinRelativi->setChecked(true);
        f.cbZoom->setCurrentIndex(1);
        f.txtCommissioni->setText(QString::fromLatin1(testo));
        // Taken after the dialog is built and before OK, so any write by OK would show.
        const auto prima = Istantanea();
        // Cleared so each case sees only its own warning.
        messaggi.messaggi.clear();
        f.cmdOK->click();
        EXPECT_EQ(Istantanea(), prima) << testo;
        EXPECT_EQ(f.result(), 0) << testo; // the dialog stays open
        ASSERT_EQ(messaggi.messaggi.size(), 1u) << testo;
        EXPECT_EQ(messaggi.messaggi[0].titolo, QStringLiteral("Attenzione"));
        EXPECT_EQ(messaggi.messaggi[0].icona, Messaggi::Icona::Avviso);
        EXPECT_TRUE(principale.spunte.empty()) << testo;
    }
}

TEST_F(Opzioni, CancelKeepsTheSettingsAndWhatApplyStored)
{
    const auto prima = Istantanea();
    {
        OpzioniProva f;
        f.txtCommissioni->setText(QStringLiteral("0,01"));
        f.chkCompattaInUscita->setChecked(false);
        f.tbsOptions->setCurrentIndex(1);
        // Reset only changes the swatches inside the dialog; Cancel must drop that as well.
        f.cmdReset->click();
        f.cmdCancel->click();
        EXPECT_EQ(f.result(), static_cast<int>(QDialog::Rejected));
    }
    EXPECT_EQ(Istantanea(), prima);
    EXPECT_TRUE(principale.spunte.empty());

    // What Apply stored stays after Cancel; only the later, unapplied change to the compact option
    // is dropped.
    OpzioniProva f;
    f.txtCommissioni->setText(QStringLiteral("0,01"));
    f.cmdApply->click();
    f.chkCompattaInUscita->setChecked(false);
    f.cmdCancel->click();
    EXPECT_FLOAT_EQ(Globale::Commissioni, 0.01f);
    EXPECT_TRUE(Globale::CompactDB);
}

TEST_F(Opzioni, CancelledColourDialogsKeepTheColours)
{
    OpzioniProva f;
    f.tbsOptions->setCurrentIndex(2);
    // Two cancels, one for the text colour dialog and one for the background dialog, in click
    // order.
    f.colori = {std::nullopt, std::nullopt};
    f.cmdColoreTesto->click();
    f.cmdColoreSfondo->click();
    EXPECT_EQ(f.ColoreTestoCommento(), 0x0000FF);
    EXPECT_EQ(f.ColoreSfondoCommento(), 0x00FF00);
    // The dialogs opened with the stored red text and green background.
    EXPECT_EQ(f.coloriIniziali, (std::vector<QColor>{QColor(255, 0, 0), QColor(0, 255, 0)}));

    // After a reset a cancelled swatch dialog puts back that pane's stored colour only.
    f.tbsOptions->setCurrentIndex(1);
    // Reset sets every swatch to ColoreFacciaPulsante. Cancelling the dialog for swatch 2 then
    // restores only that pane's stored entry 1, 0x020202, not its reset colour.
    f.cmdReset->click();
    f.colori = {std::nullopt};
    f.cmdColor[2]->click(); // RSI pane, kind 1
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(f.ColoreSwatch(i), i == 2 ? Globale::ColoriSfondo[1] : Globale::ColoreFacciaPulsante) << i;
    // OK stores the reset colour for the untouched panes, such as entry 3, while entry 1 keeps
    // 0x020202.
    f.cmdOK->click();
    EXPECT_EQ(Globale::ColoriSfondo[3], Globale::ColoreFacciaPulsante);
    EXPECT_EQ(Globale::ColoriSfondo[1], 0x010101 * 2);
}

TEST_F(Opzioni, FontDialogSetsTheNoteFontAndCancelKeepsIt)
{
    OpzioniProva f;
    f.tbsOptions->setCurrentIndex(2);
    // A cancelled font dialog leaves the note font as Courier.
    f.font = {std::nullopt};
    f.cmdCambiaFont->click();
    EXPECT_EQ(f.txtCommento->font().family(), QStringLiteral("Courier"));

    QFont scelto(QStringLiteral("Times"));
    scelto.setPointSizeF(8.5);
    scelto.setItalic(true);
    f.font = {scelto};
    f.cmdCambiaFont->click();
    f.cmdOK->click();
    EXPECT_EQ(Globale::CommentiFontName, QStringLiteral("Times"));
    EXPECT_FLOAT_EQ(Globale::CommentiFontSize, 8.5f);
    // Bold comes from the chosen font, which is not bold, so the stored true is replaced.
    EXPECT_FALSE(Globale::CommentiFontBold);
    EXPECT_TRUE(Globale::CommentiFontItalic);
}

TEST_F(Opzioni, CtrlTabChangesTheTabFromAnyControl)
{
    OpzioniProva f;
    struct Caso {
        Qt::Key tasto;
        Qt::KeyboardModifiers modificatori;
        int dopo;
    };
    // There are three tabs: Ctrl+Tab steps forward and wraps from the last tab to the first,
    // Ctrl+Shift+Backtab steps back, and Ctrl+A leaves the tab as it is.
    const Caso casi[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 1},
        {Qt::Key_Tab, Qt::ControlModifier, 2},
        {Qt::Key_Tab, Qt::ControlModifier, 0}, // wraps to the first
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
        {Qt::Key_A, Qt::ControlModifier, 1},
    };
    for (const Caso &c : casi) {
        QKeyEvent e(QEvent::KeyPress, c.tasto, c.modificatori);
        // The keys are sent to a control on the first page, to show the dialog handles them
        // whatever has focus.
        QCoreApplication::sendEvent(f.txtCommissioni, &e);
        EXPECT_EQ(f.tbsOptions->currentIndex(), c.dopo);
    }
    // Only the page shown is enabled, so the commission field on page 0 no longer takes input.
    EXPECT_TRUE(f.tbsOptions->widget(1)->isEnabled());
    EXPECT_FALSE(f.tbsOptions->widget(0)->isEnabled());
}

TEST_F(Opzioni, ShippedLanguageFileTranslatesTheDialog)
{
    // The language file is loaded from the source tree. English is set only while the dialog is
    // built, and cleared before the checks so later tests run in Italian.
    ASSERT_TRUE(Internationalization::CaricaLingua(QStringLiteral(VELARIX_SOURCE_DIR "/resources/Lingua.ini")));
    Globale::LinguaCorrente = QStringLiteral("English");
    OpzioniProva f;
    Globale::LinguaCorrente.clear();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(f.tbsOptions->tabText(1), QStringLiteral("Colours"));
    EXPECT_EQ(f.lblDesc[6]->text(), QStringLiteral("Fast stochastic pane background"));
    EXPECT_EQ(f.cbZoom->itemText(1), QStringLiteral("10 days (2 weeks)"));
    EXPECT_EQ(f.imgcbVisualizzazionePredefinita->itemText(1), QStringLiteral("Candlesticks"));
    EXPECT_EQ(f.cmdReset->text(), QStringLiteral("Reset"));
    EXPECT_EQ(f.chkCompattaInUscita->text(), QStringLiteral("Compact the archive when the program closes"));
    EXPECT_TRUE(messaggi.messaggi.empty());
}

namespace {
// A main window with a chart area, as the options dialog finds it.
class PrincipaleConGrafici : public PrincipaleRegistrata {
public:
    // Returns the real main window, so the dialog can find the chart area in it.
    QWidget *finestra() override { return &finestra_; }
    QMainWindow finestra_;
};

// Writes a security with id 1 and the given number of days, starting on 2 January, with the same
// fixed values on each day.
void TitoloConGiorni(const QString &nome, int giorni)
{
    std::vector<GiornoInArchivio> valori;
    for (int i = 1; i <= giorni; ++i)
        valori.push_back({QDate(2024, 1, 1).addDays(i), 10, 12, 9, 11, 1000});
    // The archive must already be open, as the test opens it first.
    ScriviTitolo(1, nome, valori);
}
} // namespace

TEST_F(Opzioni, OkRedrawsTheActiveChartWithTheNewColours)
{
    CartellaTemporanea dir;
    CreaArchivioVuoto(dir.path());
    DBDati::ApriBancaDati(dir.path());
    TitoloConGiorni(QStringLiteral("ACME"), 20);
    {
        PrincipaleConGrafici conGrafici;
        auto *area = new QMdiArea;
        conGrafici.finestra_.setCentralWidget(area);
        // setCentralWidget and addSubWindow hand ownership to the window, so the chart is
        // destroyed with conGrafici at the end of the block.
        auto *grafico = new Grafico;
        QMdiSubWindow *sub = area->addSubWindow(grafico);
        sub->resize(600, 400);
        conGrafici.finestra_.show();
        grafico->setNometitolo(QStringLiteral("ACME"));
        // The dialog redraws the active subwindow, so this chart must be the active one.
        area->setActiveSubWindow(sub);
        ASSERT_TRUE(grafico->IsDataOK());
        // Reads a pixel from the image of pane 1; the check that follows makes sure it starts in
        // another colour, so a change can be seen.
        const auto sfondo = [&] { return grafico->AreaGrafico(1)->superficie().immagine().pixelColor(1, 1); };
        ASSERT_NE(sfondo(), QColor(10, 20, 30));

        OpzioniProva f;
        f.colori = {QColor(10, 20, 30)};
        f.tbsOptions->setCurrentIndex(1);
        // Swatch 0 is the price pane.
        f.cmdColor[0]->click(); // price pane
        f.cmdOK->click();
        EXPECT_EQ(sfondo(), QColor(10, 20, 30));
    }
    // Closed only after the block has destroyed the chart window.
    DBDati::ChiudiBancaDati();
}
