// The indicator commands of the chart window: panes opened and closed with
// their indicators, refusals and their messages, the removal dialog.
#include "ArchivioGrafico.h"
#include "chart/Contrasto.h"
#include "chart/Grafico.h"
#include "core/Impostazioni.h"
#include "TitoloInArchivio.h"
#include "indicators/frmRemove.h"
#include <QApplication>
#include <QListWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
using Voce = FinestraPrincipale::VoceMenu;

// Runs `scelta` on the removal dialog as soon as it is shown modally, then confirms it.
void AllaRimozione(std::function<void(QListWidget &)> scelta)
{
    // A zero-delay timer fires only once an event loop runs. The removal dialog's modal loop is
    // the first one to run, so the callback finds the dialog open. Call this just before the
    // command that opens the dialog.
    QTimer::singleShot(0, [scelta] {
        // A failed ASSERT_NE here ends only this callback, not the test.
        auto *d = qobject_cast<frmRemove *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        scelta(*d->lista());
        // Accepting confirms whatever `scelta` left selected, so an untouched list removes
        // nothing.
        d->accept();
    });
}

// Passed to AllaRimozione to remove every entry the dialog lists.
void selezionaTutto(QListWidget &l) { l.selectAll(); }

// Counts the pixels exactly equal to `colore`. A line drawn in a colour no other element uses
// shows up as a count above zero.
int pixelDelColore(const QImage &img, QColor colore)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == colore;
    return n;
}

// Each apri call writes a new security into the fixture's archive and keeps its chart alive until
// the test ends.
class ComandiIndicatori : public archivio_grafico::ArchivioGrafico {
protected:
    // A chart of a security with that many days.
    Grafico &apri(int giorni) {
        // Codes count up from 1 (T1, T2, ...), so each chart in a test reads its own security and
        // no two inserts share a code.
        const QString nome = QStringLiteral("T%1").arg(++titoli_);
        ScriviTitolo(static_cast<int16_t>(titoli_), nome, GiorniGenerati(giorni));
        // Holding charts by unique_ptr keeps the returned references valid as the vector grows.
        grafici_.push_back(std::make_unique<Grafico>());
        Grafico &g = *grafici_.back();
        g.resize(900, 900);
        g.setNometitolo(nome);
        return g;
    }
    // Counts only the visible panes of kind `tipo` among the indicator slots, so a closed slot of
    // that kind does not count.
    int pannelli(Grafico &g, int16_t tipo) {
        int n = 0;
        for (int16_t i = Pannelli::PrimoIndicatore; i <= Pannelli::UltimoIndicatore; ++i)
            n += g.pannelli()[i].Visibile && g.pannelli()[i].Tipo == tipo;
        return n;
    }

    int titoli_ = 0;
    std::vector<std::unique_ptr<Grafico>> grafici_;
};
} // namespace

TEST_F(ComandiIndicatori, PannelliConUnSoloIndicatore)
{
    struct Caso {
        int16_t tipo;
        std::function<void(Grafico &)> attiva, disattiva;
        std::function<bool(Grafico &)> oggetto; // the indicator is held by the chart
        const char *messaggio;
    };
    // The cases pair kinds 0, 2, 4 and 5 with volume, OBV, MACD and Pista Ciclica. Volume holds no
    // indicator object, so its `oggetto` is always false and the held-object check is skipped for
    // it.
    const Caso casi[] = {
        {0, [](Grafico &g) { EXPECT_TRUE(g.AttivaVolume()); }, [](Grafico &g) { g.DisattivaVolume(); },
         [](Grafico &) { return false; },
         "Impossibile eliminare l'indicatore del volume. Non è presente nel gruppo del titolo"},
        {2, [](Grafico &g) { g.AttivaOBV(); }, [](Grafico &g) { g.DisattivaOBV(); },
         [](Grafico &g) { return g.indicatori().obv().mDati().Count() > 0; },
         "Impossibile eliminare l'indicatore dell'OBV. Non è presente nel gruppo del titolo"},
        {4, [](Grafico &g) { EXPECT_TRUE(g.AttivaMACD()); }, [](Grafico &g) { g.DisattivaMACD(); },
         [](Grafico &g) { return g.indicatori().macd().mDati().Count() > 0; },
         "Impossibile eliminare l'indicatore MACD. Non è presente nel gruppo del titolo"},
        {5, [](Grafico &g) { EXPECT_TRUE(g.AttivaPistaCiclica()); }, [](Grafico &g) { g.DisattivaPistaCiclica(); },
         [](Grafico &g) { return g.indicatori().pistaCiclica().mDati().Count() > 0; },
         "Impossibile eliminare l'indicatore Pista Ciclica. Non è presente nel gruppo del titolo"},
    };
    for (const Caso &c : casi) {
        // Each case gets a fresh 120-day chart, so panes left by one case never reach the next.
        Grafico &g = apri(120);
        c.attiva(g);
        c.attiva(g); // a second pane of the same kind is never opened
        EXPECT_EQ(pannelli(g, c.tipo), 1) << c.tipo;
        // Two panes: the price pane and the indicator's.
        EXPECT_EQ(g.pannelli().NumeroPannelli(), 2);
        if (c.tipo != 0)
            EXPECT_TRUE(c.oggetto(g)) << c.tipo;
        // The slot is read before closing, so the same slot can be checked empty afterwards.
        const int16_t slot = g.pannelli().TrovaIndicatore(c.tipo);
        EXPECT_NE(g.AreaGrafico(slot), nullptr);

        c.disattiva(g);
        EXPECT_EQ(pannelli(g, c.tipo), 0);
        EXPECT_EQ(g.AreaGrafico(slot), nullptr);
        EXPECT_FALSE(c.oggetto(g)) << c.tipo; // dropped: read again, it is a new empty one
        // Closing an open pane shows no message.
        EXPECT_TRUE(messaggi_.messaggi.empty());

        c.disattiva(g); // not open: the message, nothing else
        ASSERT_EQ(messaggi_.messaggi.size(), 1u);
        EXPECT_EQ(messaggi_.messaggi[0].testo, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(messaggi_.messaggi[0].titolo, "Attenzione");
        EXPECT_EQ(messaggi_.messaggi[0].pulsanti, Messaggi::Pulsanti::Ok);
        EXPECT_EQ(messaggi_.messaggi[0].icona, Messaggi::Icona::Nessuna);
        EXPECT_EQ(g.pannelli().NumeroPannelli(), 1);
        // Cleared so that the next case's message lands at index 0.
        messaggi_.messaggi.clear();
    }
}

TEST_F(ComandiIndicatori, MACDConTroppiPochiGiorni)
{
    struct Caso { int giorni; bool aggiunto; int messaggi; };
    // below 26 days the average cannot be computed; below 34 the signal has no value yet
    const Caso casi[] = {{25, false, 1}, {30, false, 0}, {34, true, 0}};
    // Traced: 25 days refuses with the 26-day warning, 30 days refuses silently, and 34 days opens
    // the pane.
    for (const Caso &c : casi) {
        Grafico &g = apri(c.giorni);
        EXPECT_EQ(g.AttivaMACD(), c.aggiunto) << c.giorni;
        EXPECT_EQ(pannelli(g, 4), c.aggiunto ? 1 : 0) << c.giorni;
        // Slot 2 is where the first indicator pane opens on a chart that has only the price pane.
        EXPECT_EQ(g.AreaGrafico(2) != nullptr, c.aggiunto);
        EXPECT_EQ(static_cast<int>(messaggi_.messaggi.size()), c.messaggi) << c.giorni;
        // The expected text keeps two spaces before the day count, and the comparison is exact.
        if (c.messaggi)
            EXPECT_EQ(messaggi_.messaggi[0].testo,
                      "La media a  26 giorni non è possibile. Non ci sono dati sufficienti nel titolo");
        messaggi_.messaggi.clear();
    }
}

TEST_F(ComandiIndicatori, RSIInUnPannelloComune)
{
    Grafico &g = apri(60);
    // RSI panes are kind 1, and every RSI period shares that one pane.
    g.AggiungiRSI(14);
    EXPECT_EQ(pannelli(g, 1), 1);
    // Period 9 with colour 200 and line style 2. The collection keys RSIs by their period as text,
    // hence Item("9").
    g.AggiungiRSI(9, 200, 2);
    EXPECT_EQ(pannelli(g, 1), 1); // the second joins the same pane
    ASSERT_EQ(g.indicatori().rsis().Count(), 2);
    EXPECT_EQ(g.indicatori().rsis().Item("9").colore(), 200);
    EXPECT_EQ(g.indicatori().rsis().Item("9").StileLinea(), 2);

    // The refusal comes as one message with the information icon, unlike the icon-less warnings of
    // the pane commands.
    g.AggiungiRSI(14); // same period: refused by the collection, the pane stays
    EXPECT_EQ(g.indicatori().rsis().Count(), 2);
    EXPECT_EQ(pannelli(g, 1), 1);
    ASSERT_EQ(messaggi_.messaggi.size(), 1u);
    EXPECT_EQ(messaggi_.messaggi[0].icona, Messaggi::Icona::Informazione);

    // a first RSI that does not fit the days leaves no pane behind
    Grafico &corto = apri(20);
    // Period 20 cannot be computed on 20 days. No pane is left behind, and the message count
    // reaches two.
    corto.AggiungiRSI(20);
    EXPECT_EQ(corto.indicatori().rsis().Count(), 0);
    EXPECT_EQ(pannelli(corto, 1), 0);
    EXPECT_EQ(corto.pannelli().NumeroPannelli(), 1);
    EXPECT_EQ(messaggi_.messaggi.size(), 2u);
}

TEST_F(ComandiIndicatori, MedieMobiliEDoppioni)
{
    Grafico &g = apri(60);
    // Type 0 is keyed with S and type 1 with E after the period, so two 20-day averages live side
    // by side as 20S and 20E.
    g.AggiungiMedia(20, 0);
    g.AggiungiMedia(20, 1, 200, 1);
    EXPECT_TRUE(g.indicatori().medieMobili().Exists("20S"));
    EXPECT_TRUE(g.indicatori().medieMobili().Exists("20E"));
    EXPECT_EQ(g.pannelli().NumeroPannelli(), 1); // on the price pane
    EXPECT_TRUE(messaggi_.messaggi.empty());

    // Each case must be refused with one warning while both averages stay. Type 2 hits the
    // existing 20E, so it is taken as exponential. 61 days exceed the 60 in the archive, and 0
    // days is refused as unset.
    struct Caso { int16_t giorni; int32_t tipo; const char *testo; Messaggi::Icona icona; };
    const Caso casi[] = {
        {20, 0, "La media mobile a  20 giorni Semplice è già presente nel grafico.", Messaggi::Icona::Informazione},
        {20, 1, "La media mobile a  20 giorni Esponenziale è già presente nel grafico.", Messaggi::Icona::Informazione},
        {20, 2, "La media mobile a  20 giorni Esponenziale è già presente nel grafico.", Messaggi::Icona::Informazione},
        {61, 0, "La media a  61 giorni non è possibile. Non ci sono dati sufficienti nel titolo", Messaggi::Icona::Nessuna},
        {0, 1, "Non è stato impostato il numero di giorni della media", Messaggi::Icona::Nessuna},
    };
    for (const Caso &c : casi) {
        // Cleared per case, so index 0 holds this case's message.
        messaggi_.messaggi.clear();
        g.AggiungiMedia(c.giorni, c.tipo);
        EXPECT_EQ(g.indicatori().medieMobili().Count(), 2) << c.testo;
        ASSERT_EQ(messaggi_.messaggi.size(), 1u) << c.testo;
        EXPECT_EQ(messaggi_.messaggi[0].testo, QString::fromUtf8(c.testo));
        EXPECT_EQ(messaggi_.messaggi[0].titolo, "Attenzione");
        EXPECT_EQ(messaggi_.messaggi[0].icona, c.icona);
    }
}

TEST_F(ComandiIndicatori, StocasticiVelociELenti)
{
    Grafico &g = apri(60);
    // `tipo` is passed by reference, and the call may rewrite it. Type 3 is a fast oscillator in
    // pane kind 6; type 1 is a slow one in pane kind 7.
    int32_t tipo = 3;
    g.AggiungiStochastic(14, tipo, 1);
    EXPECT_EQ(tipo, 3);
    EXPECT_EQ(pannelli(g, 6), 1);
    // Keys join type, period and the fourth argument, which is 3 unless given. So (14, 3, 1) gives
    // 3_14_3, and (10, 1, 3, 5) below gives 1_10_5.
    EXPECT_TRUE(g.indicatori().stochastics().Exists("3_14_3"));

    // a slow one that cannot be computed leaves no slow pane
    tipo = 1;
    // Period 50 with slowing 10 cannot be computed on 60 days. The refusal costs one message and
    // opens no pane.
    g.AggiungiStochastic(50, tipo, 10);
    EXPECT_EQ(pannelli(g, 7), 0);
    EXPECT_EQ(pannelli(g, 6), 1);
    EXPECT_EQ(messaggi_.messaggi.size(), 1u);

    tipo = 1;
    g.AggiungiStochastic(10, tipo, 3, 5, 0, 255, 200, 0, 2);
    EXPECT_EQ(pannelli(g, 7), 1);
    ASSERT_TRUE(g.indicatori().stochastics().Exists("1_10_5"));
    EXPECT_EQ(g.indicatori().stochastics().Item("1_10_5").PercDMethod(), 0);

    // a slow request with slowing period 1 is a fast oscillator: it goes to the fast pane
    tipo = 1;
    g.AggiungiStochastic(9, tipo, 1);
    EXPECT_EQ(tipo, 3);
    EXPECT_TRUE(g.indicatori().stochastics().Exists("3_9_3"));
    EXPECT_EQ(g.indicatori().stochastics().CountByType(3), 2);
    // Price, fast and slow panes: the second fast oscillator reused the fast pane.
    EXPECT_EQ(g.pannelli().NumeroPannelli(), 3);

    // the same one again is refused and changes no pane
    messaggi_.messaggi.clear();
    tipo = 3;
    g.AggiungiStochastic(14, tipo, 1);
    // Still the three oscillators 3_14_3, 1_10_5 and 3_9_3.
    EXPECT_EQ(g.indicatori().stochastics().Count(), 3);
    ASSERT_EQ(messaggi_.messaggi.size(), 1u);
    EXPECT_EQ(messaggi_.messaggi[0].icona, Messaggi::Icona::Informazione);
}

TEST_F(ComandiIndicatori, BandeDiBollinger)
{
    Grafico &g = apri(60);
    EXPECT_TRUE(g.AggiungiBollingerBands());
    const BollingerBands *prima = g.indicatori().bollingerBands();
    ASSERT_NE(prima, nullptr);
    EXPECT_TRUE(g.AggiungiBollingerBands()); // freshly computed ones replace them
    EXPECT_NE(g.indicatori().bollingerBands(), nullptr);
    // Bands draw on the price pane, so no pane is added.
    EXPECT_EQ(g.pannelli().NumeroPannelli(), 1);
    g.RimuoviBollingerBands();
    EXPECT_EQ(g.indicatori().bollingerBands(), nullptr);

    Grafico &corto = apri(15); // fewer days than the bands' period
    EXPECT_FALSE(corto.AggiungiBollingerBands());
    EXPECT_EQ(corto.indicatori().bollingerBands(), nullptr);
}

// New bands and their middle line stand out on the price pane's background,
// light or dark, and the middle line is not the red of a moving average.
TEST_F(ComandiIndicatori, BandeNuoveVisibiliSulloSfondo)
{
    const uint32_t sfondi[] = {0x8000000Fu, Superficie::RGB(255, 255, 255), Superficie::RGB(192, 192, 192),
                               Superficie::RGB(0, 0, 0), Superficie::RGB(0, 0, 96)};
    // Each background is tried on a fresh chart.
    for (const uint32_t sfondo : sfondi) {
        SCOPED_TRACE(sfondo);
        // Set before apri, so the chart opened next draws on it. Slot 3 is the one this test
        // treats as the price pane's background.
        Globale::ColoriSfondo[3] = static_cast<int32_t>(sfondo);
        Grafico &g = apri(60);
        ASSERT_TRUE(g.AggiungiBollingerBands());
        const BollingerBands &b = *g.indicatori().bollingerBands();
        const QColor fondo = SuperficieQt::colore(sfondo);
        for (const int32_t colore : {b.colore(), b.coloreMA()})
            EXPECT_GE(Contrasto::Rapporto(SuperficieQt::colore(static_cast<uint32_t>(colore)), fondo), 3.0) << colore;
        // The middle line must also differ from a default MediaMobile's colour and from 255, so it
        // cannot pass for an average.
        EXPECT_NE(b.coloreMA(), MediaMobile().colore());
        EXPECT_NE(b.coloreMA(), 255);
    }
}

TEST_F(ComandiIndicatori, RimozioneConIlDialogo)
{
    Grafico &g = apri(80);
    g.AggiungiRSI(14);
    g.AggiungiRSI(9);
    // One entry is selected, so one of the two RSIs goes.
    AllaRimozione([](QListWidget &l) { l.item(0)->setSelected(true); });
    g.RimuoviRSI(); // one RSI stays: so does the pane
    EXPECT_EQ(g.indicatori().rsis().Count(), 1);
    EXPECT_EQ(pannelli(g, 1), 1);
    // With an RSI left, its removal menu entry stays enabled.
    EXPECT_TRUE(principale_.abilitate[Voce::mnuRimuoviRSI]);
    AllaRimozione(selezionaTutto);
    g.RimuoviRSI();
    EXPECT_EQ(pannelli(g, 1), 0);
    EXPECT_FALSE(principale_.abilitate[Voce::mnuRimuoviRSI]);

    // the last fast stochastic closes the fast pane even with slow ones left
    int32_t veloce = 3, lento = 1;
    g.AggiungiStochastic(14, veloce, 1);
    g.AggiungiStochastic(14, lento, 3);
    AllaRimozione(selezionaTutto); // the dialog lists the fast ones only
    // Removing the fast oscillators closes pane kind 6. The slow pane and its one stochastic
    // remain, and only the slow-delete entry stays enabled.
    g.RimuoviStochastic(3);
    EXPECT_EQ(pannelli(g, 6), 0);
    EXPECT_EQ(pannelli(g, 7), 1);
    EXPECT_EQ(g.indicatori().stochastics().Count(), 1);
    EXPECT_FALSE(principale_.abilitate[Voce::mnuStochasticFastDelete]);
    EXPECT_TRUE(principale_.abilitate[Voce::mnuStochasticSlowDelete]);
    AllaRimozione([](QListWidget &) {}); // nothing selected: nothing goes
    // Accepting an empty selection keeps the slow stochastic and its pane.
    g.RimuoviStochastic(1);
    EXPECT_EQ(pannelli(g, 7), 1);
}

TEST_F(ComandiIndicatori, LaMediaEDLaSuaLegendaSparisconoConLaRimozione)
{
    Grafico &g = apri(80);
    const QColor verde(0, 255, 0);
    // The bare chart has no green, so any green later comes from the average.
    EXPECT_EQ(pixelDelColore(g.AreaGrafico(1)->superficie().immagine(), verde), 0);
    g.AggiungiMedia(10, 0, Superficie::RGB(0, 255, 0));
    // More than 50 green pixels show the pure-green 10-day average was drawn.
    EXPECT_GT(pixelDelColore(g.AreaGrafico(1)->superficie().immagine(), verde), 50);
    AllaRimozione(selezionaTutto);
    g.RimuoviMedia();
    EXPECT_EQ(g.indicatori().medieMobili().Count(), 0);
    EXPECT_FALSE(principale_.abilitate[Voce::mnuRimuoviMedia]);
    // Back to zero: neither the line nor its legend leaves green behind after removal.
    EXPECT_EQ(pixelDelColore(g.AreaGrafico(1)->superficie().immagine(), verde), 0);
}

TEST_F(ComandiIndicatori, SenzaDoResizeNonSiDisegna)
{
    Grafico &g = apri(80);
    const QImage prima = g.AreaGrafico(1)->superficie().immagine().copy();
    int32_t tipo = 3;
    // A last argument of false on each command adds the indicator without redrawing.
    g.AggiungiMedia(10, 0, 255, 0, false);
    g.AggiungiBollingerBands(false);
    g.AggiungiRSI(14, 255, 0, false);
    g.AggiungiStochastic(14, tipo, 1, 3, 1, 255, 200, 0, 2, false);
    g.AttivaVolume(false);
    g.AttivaOBV(false);
    g.AttivaMACD(false);
    g.AttivaPistaCiclica(false);
    // Seven panes: price plus RSI, fast stochastic, volume, OBV, MACD and Pista Ciclica. The
    // average and the bands sit on the price pane.
    EXPECT_EQ(g.pannelli().NumeroPannelli(), 7);
    // The price pane's image still matches the copy, so nothing was drawn.
    EXPECT_EQ(g.AreaGrafico(1)->superficie().immagine(), prima);
    g.Ridisegna();
    // Ridisegna draws everything added so far.
    EXPECT_NE(g.AreaGrafico(1)->superficie().immagine(), prima);
}

TEST_F(ComandiIndicatori, AttivazioneSegnaIPannelliDelGrafico)
{
    Grafico &g = apri(80);
    g.AttivaVolume();
    g.AttivaMACD();
    g.AggiungiBollingerBands();
    g.AggiungiMedia(10, 0);
    int32_t lento = 1;
    g.AggiungiStochastic(14, lento, 3);
    // Form_Activate sets the main window's ticks and enabled entries from what this chart holds,
    // and principale_ records both.
    g.Form_Activate();
    EXPECT_TRUE(principale_.spunte[Voce::mnuVolumi]);
    EXPECT_TRUE(principale_.spunte[Voce::mnuMACD]);
    EXPECT_FALSE(principale_.spunte[Voce::mnuOBV]);
    EXPECT_FALSE(principale_.spunte[Voce::mnuPistaCiclica]);
    EXPECT_TRUE(principale_.spunte[Voce::mnuBollingerBands]);
    EXPECT_TRUE(principale_.abilitate[Voce::mnuRimuoviMedia]);
    // No RSI and only a slow stochastic, so those two removal entries stay off.
    EXPECT_FALSE(principale_.abilitate[Voce::mnuRimuoviRSI]);
    EXPECT_FALSE(principale_.abilitate[Voce::mnuStochasticFastDelete]);
    EXPECT_TRUE(principale_.abilitate[Voce::mnuStochasticSlowDelete]);
}
