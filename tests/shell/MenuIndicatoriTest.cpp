// The main window's indicator commands on the active chart: the add
// dialogs, the pane toggles with their check marks and the view flags.
#include "AmbienteShell.h"
#include "TitoloInArchivio.h"
#include "chart/Grafico.h"
#include "chart/MouseGrafico.h"
#include "chart/frmDati.h"
#include "indicators/AddMedia.h"
#include "indicators/AddRSI.h"
#include "indicators/AddStochastic.h"
#include "shell/frmPrincipale.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QElapsedTimer>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {
// Fills the dialog of type D as soon as it is shown modally; a dialog still
// open afterwards (its check refused the input) is cancelled.
template <typename D>
void AlDialogo(std::function<void(D &)> compila)
{
    QTimer::singleShot(0, [compila] {
        auto *d = qobject_cast<D *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        compila(*d);
        if (d->isVisible())
            d->reject();
    });
}

void scrivi(QWidget &d, const char *campo, const QString &testo)
{
    d.findChild<QLineEdit *>(QString::fromLatin1(campo))->setText(testo);
}

void ok(QWidget &d) { d.findChild<QPushButton *>(QStringLiteral("OKButton"))->click(); }

// Through the menus and dialogs: a 20-day simple average, Bollinger bands,
// volumes when asked, RSI, MACD and a slow stochastic.
void AggiungiIndicatori(frmPrincipale &w, bool volumi)
{
    AlDialogo<AddMedia>([](AddMedia &d) {
        scrivi(d, "txtGiorni", "20");
        d.findChild<QComboBox *>(QStringLiteral("cbTipo"))->setCurrentIndex(0);
        ok(d);
    });
    w.mnuAggiungiMedia->trigger();
    w.mnuBollingerBands->trigger();
    if (volumi)
        w.mnuVolumi->trigger();
    AlDialogo<AddRSI>([](AddRSI &d) { ok(d); });
    w.mnuAggiungiRSI->trigger();
    w.mnuMACD->trigger();
    AlDialogo<AddStochastic>([](AddStochastic &d) { ok(d); });
    w.mnuStochasticSlowAdd->trigger();
}

class MenuIndicatori : public AmbienteShell {
protected:
    // The main window with the chart of a security of that many days.
    Grafico &apri(int giorni) {
        ScriviTitolo(1, QStringLiteral("ACME"), GiorniGenerati(giorni));
        Grafico *g = MostraGrafico(QStringLiteral("ACME"), QSize(1000, 800));
        EXPECT_NE(g, nullptr);
        return *g;
    }
};
} // namespace

TEST_F(MenuIndicatori, MediaMobileDalDialogo)
{
    Grafico &g = apri(120);
    frmPrincipale &w = *principale;
    struct Caso { QString giorni; int tipo; int medie; QString messaggio; };
    const Caso casi[] = {
        {"20", 0, 1, {}},
        {"20", 1, 2, {}},
        {"20", 1, 2, "La media mobile a  20 giorni Esponenziale è già presente nel grafico."},
        {"500", 0, 2, "La media a  500 giorni non è possibile. Non ci sono dati sufficienti nel titolo"},
        {"0", 0, 2, "Non è stato impostato il numero di giorni della media"},
        {"99999", 0, 2, "Giorni deve essere compreso tra 1 e 32767"}, // the dialog itself refuses it
    };
    for (const Caso &c : casi) {
        messaggi.messaggi.clear();
        AlDialogo<AddMedia>([&c](AddMedia &d) {
            scrivi(d, "txtGiorni", c.giorni);
            d.findChild<QComboBox *>(QStringLiteral("cbTipo"))->setCurrentIndex(c.tipo);
            ok(d);
        });
        w.mnuAggiungiMedia->trigger();
        EXPECT_EQ(g.indicatori().medieMobili().Count(), c.medie) << c.giorni.toStdString();
        if (c.messaggio.isEmpty())
            EXPECT_TRUE(messaggi.messaggi.empty()) << c.giorni.toStdString();
        else
            EXPECT_EQ(messaggi.testi().value(0), c.messaggio);
    }
    EXPECT_TRUE(g.indicatori().medieMobili().Exists("20S"));

    // cancelling leaves the removal entry as it was
    w.mnuRimuoviMedia->setEnabled(false);
    AlDialogo<AddMedia>([](AddMedia &d) { d.reject(); });
    w.mnuAggiungiMedia->trigger();
    EXPECT_FALSE(w.mnuRimuoviMedia->isEnabled());
    EXPECT_EQ(g.indicatori().medieMobili().Count(), 2);
}

TEST_F(MenuIndicatori, RSIEStocasticiDaiDialoghi)
{
    Grafico &g = apri(120);
    frmPrincipale &w = *principale;
    w.mnuRimuoviRSI->setEnabled(false);
    AlDialogo<AddRSI>([](AddRSI &d) {
        scrivi(d, "txtGiorni", "9");
        ok(d);
    });
    w.mnuAggiungiRSI->trigger();
    ASSERT_TRUE(g.indicatori().rsis().Exists("9"));
    EXPECT_TRUE(g.pannelli().EsisteIndicatore(1));
    EXPECT_TRUE(w.mnuRimuoviRSI->isEnabled());

    // a slow stochastic enables its own removal entry only
    w.mnuStochasticFastDelete->setEnabled(false);
    w.mnuStochasticSlowDelete->setEnabled(false);
    AlDialogo<AddStochastic>([](AddStochastic &d) {
        scrivi(d, "txtGiorni", "10");
        scrivi(d, "txtSlowingPeriod", "4");
        ok(d);
    });
    w.mnuStochasticSlowAdd->trigger();
    ASSERT_TRUE(g.indicatori().stochastics().Exists("1_10_3"));
    EXPECT_EQ(g.indicatori().stochastics().Item("1_10_3").GiorniSlowingPeriod(), 4);
    EXPECT_TRUE(g.pannelli().EsisteIndicatore(7));
    EXPECT_TRUE(w.mnuStochasticSlowDelete->isEnabled());
    EXPECT_FALSE(w.mnuStochasticFastDelete->isEnabled());

    AlDialogo<AddStochastic>([](AddStochastic &d) { ok(d); }); // the fast defaults
    w.mnuStochasticFastAdd->trigger();
    EXPECT_TRUE(g.indicatori().stochastics().Exists("3_14_3"));
    EXPECT_TRUE(g.pannelli().EsisteIndicatore(6));
    EXPECT_TRUE(w.mnuStochasticFastDelete->isEnabled());
}

TEST_F(MenuIndicatori, InterruttoriDeiPannelli)
{
    Grafico &g = apri(120);
    frmPrincipale &w = *principale;
    struct Caso { QAction *voce; std::function<bool()> presente; };
    const Caso casi[] = {
        {w.mnuVolumi, [&g] { return g.pannelli().EsisteIndicatore(0); }},
        {w.mnuOBV, [&g] { return g.pannelli().EsisteIndicatore(2); }},
        {w.mnuMACD, [&g] { return g.pannelli().EsisteIndicatore(4); }},
        {w.mnuPistaCiclica, [&g] { return g.pannelli().EsisteIndicatore(5); }},
        {w.mnuBollingerBands, [&g] { return g.indicatori().bollingerBands() != nullptr; }},
    };
    for (const Caso &c : casi) {
        const std::string nome = c.voce->objectName().toStdString();
        ASSERT_FALSE(c.voce->isChecked()) << nome;
        c.voce->trigger();
        EXPECT_TRUE(c.voce->isChecked()) << nome;
        EXPECT_TRUE(c.presente()) << nome;
        c.voce->trigger();
        EXPECT_FALSE(c.voce->isChecked()) << nome;
        EXPECT_FALSE(c.presente()) << nome;
    }
    EXPECT_TRUE(messaggi.messaggi.empty());
}

TEST_F(MenuIndicatori, PannelliCheNonSiPossonoCalcolareRestanoSenzaSpunta)
{
    Grafico &g = apri(15); // fewer days than the MACD and the bands need
    frmPrincipale &w = *principale;
    w.mnuMACD->trigger();
    EXPECT_FALSE(w.mnuMACD->isChecked());
    EXPECT_FALSE(g.pannelli().EsisteIndicatore(4));
    w.mnuBollingerBands->trigger();
    EXPECT_FALSE(w.mnuBollingerBands->isChecked());
    EXPECT_EQ(g.indicatori().bollingerBands(), nullptr);
    w.mnuPistaCiclica->trigger();
    EXPECT_TRUE(w.mnuPistaCiclica->isChecked());
}

TEST_F(MenuIndicatori, ScalaSuiGiorniVisibili)
{
    Grafico &g = apri(300);
    frmPrincipale &w = *principale;
    g.ImpostaGiorni(20);
    w.mnuMaxMinRelativi->setChecked(false);
    g.Ridisegna();
    const float tutti = g.titolo().MassimoRel();
    w.mnuMaxMinRelativi->trigger(); // inverts the mark and redraws the chart
    EXPECT_TRUE(w.mnuMaxMinRelativi->isChecked());
    EXPECT_LT(g.titolo().MassimoRel(), tutti);
    w.mnuMaxMinRelativi->trigger();
    EXPECT_EQ(g.titolo().MassimoRel(), tutti);
}

// A real index with an average, bands, RSI, MACD and a slow stochastic added
// through the menus; the picture of the window goes to the build folder.
TEST_F(MenuIndicatori, FinestraConGliIndicatori)
{
    ScriviTitolo(1, QStringLiteral("S&P 500"), GiorniDaFile(QStringLiteral(VELARIX_DATA_DIR "/sp500-2000.csv"), 300));
    Grafico *g = MostraGrafico(QStringLiteral("S&P 500"), QSize(1280, 800));
    ASSERT_NE(g, nullptr);
    frmPrincipale &w = *principale;
    w.GraficoAttivo()->showMaximized();
    AggiungiIndicatori(w, false);
    QApplication::processEvents();
    g->Ridisegna();
    EXPECT_TRUE(messaggi.messaggi.empty());

    // three panes under the prices, none over another, each with its scale
    ASSERT_EQ(g->pannelli().NumeroPannelli(), 4);
    std::vector<QRect> occupati{g->AreaGrafico(1)->geometry(), g->LblValori(1)->geometry()};
    for (int16_t i = Pannelli::PrimoIndicatore; i <= Pannelli::UltimoIndicatore; ++i) {
        if (!g->pannelli()[i].Visibile)
            continue;
        const QRect area = g->AreaGrafico(i)->geometry(), scala = g->LblValori(i)->geometry();
        for (const QRect &r : occupati) {
            EXPECT_FALSE(area.intersects(r)) << i;
            EXPECT_FALSE(scala.intersects(r)) << i;
        }
        occupati.push_back(area);
        occupati.push_back(scala);
        const QImage img = g->LblValori(i)->superficie().immagine();
        int scuri = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                scuri += img.pixelColor(x, y).lightness() < 100;
        EXPECT_GT(scuri, 30) << i;
    }
    EXPECT_TRUE(w.grab().save(QStringLiteral(VELARIX_BINARY_DIR "/velarix-indicatori.png")));
}

// A chart window that is not maximized, too short at first for price, volume,
// RSI, MACD and a slow stochastic: every pane comes out whole, and the data
// window opens beside the chart with every row inside it. The picture of the
// screen goes to the build folder.
TEST_F(MenuIndicatori, FinestraNonMassimizzataConLaFinestraDati)
{
    ScriviTitolo(1, QStringLiteral("S&P 500"), GiorniDaFile(QStringLiteral(VELARIX_DATA_DIR "/sp500-2000.csv"), 300));
    // a main window as large as the screen allows, a chart that leaves room on its right
    const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
    Grafico *g = MostraGrafico(QStringLiteral("S&P 500"), QSize(1200, 740).boundedTo(schermo.size() - QSize(20, 60)));
    ASSERT_NE(g, nullptr);
    frmPrincipale &w = *principale;
    QMdiSubWindow *sub = w.GraficoAttivo();
    sub->showNormal();
    const int sinistra = sub->parentWidget()->mapToGlobal(QPoint(0, 0)).x() - schermo.left();
    sub->setGeometry(10, 10, std::min(720, schermo.width() - sinistra - 290), 380);
    AggiungiIndicatori(w, true);
    QApplication::processEvents();
    EXPECT_TRUE(messaggi.messaggi.empty());
    ASSERT_EQ(g->pannelli().NumeroPannelli(), 5);

    // the window grew; from top to bottom each control lies below the one before, inside the window
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_GT(sub->height(), 380);
    std::vector<QRect> controlli = {g->slgrafico()->geometry(), g->AreaGrafico(1)->geometry()};
    for (int16_t i = Pannelli::UltimoIndicatore; i >= Pannelli::PrimoIndicatore; --i) {
        if (g->pannelli()[i].Visibile) {
            controlli.push_back(g->Dimensionatore(i)->geometry());
            controlli.push_back(g->AreaGrafico(i)->geometry());
        }
    }
    controlli.push_back(g->LblPeriodo()->geometry());
    controlli.push_back(g->HScroll()->geometry());
    for (size_t k = 1; k < controlli.size(); ++k)
        EXPECT_GE(controlli[k].top(), controlli[k - 1].top() + controlli[k - 1].height()) << k;
    EXPECT_LE(controlli.back().bottom(), g->height() - 1);
    EXPECT_GE(g->AreaGrafico(1)->height(), 1134 / 15);

    // the data window, its cursor in the middle of the chart
    w.mnuFinestraDati->trigger();
    g->mouse().DisegnaCursore(10000);
    frmDati *dati = w.FinestraDati();
    ASSERT_TRUE(dati->isVisible());
    ASSERT_TRUE(dati->righe().has_value());
    EXPECT_EQ(dati->righe()->indicatori.size(), 1u + 3u + 1u + 1u + 1u + 2u + 1u); // the MACD's signal too
    for (int k = 0; k < 200 && !(w.windowHandle()->isExposed() && dati->windowHandle()->isExposed()); ++k)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const QRect grafico(sub->mapToGlobal(QPoint(0, 0)), sub->size());
    const QRect finestraDati(dati->mapToGlobal(QPoint(0, 0)), dati->size());
    EXPECT_FALSE(finestraDati.intersects(grafico)) << finestraDati.x() << "," << finestraDati.y() << " "
                                                   << finestraDati.width() << "x" << finestraDati.height() << " chart "
                                                   << grafico.x() << "," << grafico.y() << " " << grafico.width()
                                                   << "x" << grafico.height() << " screen "
                                                   << dati->screen()->availableGeometry().width();
    EXPECT_TRUE(dati->screen()->availableGeometry().contains(finestraDati));
    const QFontMetrics fm = dati->fontMetrics();
    for (const auto *gruppo : {&dati->righe()->intestazione, &dati->righe()->indicatori}) {
        for (const auto &r : *gruppo) {
            EXPECT_LT(50 + fm.horizontalAdvance(r.etichetta) * 15, dati->ColonnaValori()) << r.etichetta.toStdString();
            EXPECT_LE(dati->ColonnaValori() + fm.horizontalAdvance(r.valore) * 15, dati->width() * 15 - 25);
        }
    }

    // the screen as the user sees it, once both windows have drawn; without a
    // window system, the two windows where they stand
    for (QElapsedTimer attesa; !attesa.isValid() || !attesa.hasExpired(300);) {
        if (!attesa.isValid())
            attesa.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QPixmap foto = QGuiApplication::platformName() == QLatin1String("xcb") ? w.screen()->grabWindow(0) : QPixmap();
    if (foto.isNull()) {
        foto = QPixmap(w.screen()->geometry().size());
        foto.fill(Qt::darkGray);
        QPainter p(&foto);
        p.drawPixmap(w.mapToGlobal(QPoint(0, 0)), w.grab());
        p.drawPixmap(finestraDati.topLeft(), dati->grab());
    }
    EXPECT_TRUE(foto.save(QStringLiteral(VELARIX_BINARY_DIR "/velarix-grafico-normale.png")));
}
