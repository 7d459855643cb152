#include "AmbienteShell.h"
#include "chart/Grafico.h"
#include "core/BancaDati.h"
#include "dataimport/frmSplit.h"
#include "dataimport/frmValoreTitolo.h"
#include "shell/frmPrincipale.h"
#include "shell/frmStampa.h"
#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QTimer>

namespace {
int Conta(const QString &sql)
{
    auto st = BancaDati().prepare(sql);
    st.bind(1, 1);
    return st.next() ? st.integer(0) : -1;
}
int RigheImpostazione()
{
    return Conta(QStringLiteral("SELECT COUNT(*) FROM ImpostazioneGraficoTitolo WHERE cod_titolo = ?1"));
}
int RigheTrend() { return Conta(QStringLiteral("SELECT COUNT(*) FROM Trend WHERE cod_titolo = ?1")); }
} // namespace

// Saving writes the active chart's settings rows and its trend lines.
TEST_F(AmbienteShell, SaveWritesTheActiveChartSettingsAndTrends)
{
    AggiungiTitoloConDati(1, "Alfa");
    Grafico *g = MostraGrafico("Alfa");
    ASSERT_NE(g, nullptr);
    frmPrincipale &w = *principale;
    Punto da{1, g->titolo().DayDates().Item(1).Data, Valore{10}};
    Punto a{4, g->titolo().DayDates().Item(4).Data, Valore{14}};
    g->titolo().Trends().Add(da, a, 255, false);
    ASSERT_EQ(RigheImpostazione(), 0);

    w.mnuSalva->trigger();
    EXPECT_GT(RigheImpostazione(), 0);
    EXPECT_EQ(RigheTrend(), 1);
    EXPECT_EQ(messaggi.attese, 0); // the pointer is back to normal

    g->titolo().Trends().RemoveAll();
    w.Pulsante("tbSalva")->trigger();
    EXPECT_EQ(RigheTrend(), 0);
}

// The print preview's capture maximises the windows; closing the preview
// finds them, and the state stored at exit, as the user left them.
TEST_F(AmbienteShell, PrintPreviewGivesBackTheWindowsItMaximised)
{
    AggiungiTitoloConDati(1, "Alfa");
    Grafico *g = MostraGrafico("Alfa");
    ASSERT_NE(g, nullptr);
    frmPrincipale &w = *principale;
    w.showNormal();
    w.setGeometry(60, 60, 900, 600);
    QMdiSubWindow *sotto = w.GraficoAttivo();
    ASSERT_NE(sotto, nullptr);
    sotto->showNormal();
    sotto->setGeometry(10, 10, 500, 350);
    QCoreApplication::processEvents();
    const QRect principalePrima = w.geometry(), graficoPrima = sotto->geometry();

    // The preview opens once the capture is taken: closed as soon as it shows.
    bool anteprima = false;
    QTimer rete;
    QObject::connect(&rete, &QTimer::timeout, [&anteprima] {
        if (auto *m = qobject_cast<frmStampa *>(QApplication::activeModalWidget())) {
            anteprima = true;
            m->close();
        }
    });
    rete.start(20);
    w.mnuPrint->trigger();
    rete.stop();
    EXPECT_TRUE(anteprima);
    EXPECT_FALSE(w.isMaximized());
    EXPECT_FALSE(sotto->isMaximized());
    EXPECT_EQ(w.geometry(), principalePrima);
    EXPECT_EQ(sotto->geometry(), graficoPrima);
}

// The trend menu's save item stores the trend lines alone.
TEST_F(AmbienteShell, TrendSaveItemWritesTheTrendLinesOnly)
{
    AggiungiTitoloConDati(1, "Alfa");
    Grafico *g = MostraGrafico("Alfa");
    ASSERT_NE(g, nullptr);
    Punto da{1, g->titolo().DayDates().Item(1).Data, Valore{10}};
    Punto a{4, g->titolo().DayDates().Item(4).Data, Valore{14}};
    g->titolo().Trends().Add(da, a, 255, false);

    principale->mnuSalvaTrend->trigger();
    EXPECT_EQ(RigheTrend(), 1);
    EXPECT_EQ(RigheImpostazione(), 0);
}

// The daily-values and splits items open their editors on the charted
// security; the chart reads the security again when they close.
TEST_F(AmbienteShell, DataAndSplitItemsOpenTheirEditorsAndReload)
{
    struct Caso {
        const char *nome;
        QAction *frmPrincipale::*voce;
        bool (*eDellaForm)(QWidget *);
    };
    const Caso casi[] = {
        {"daily values", &frmPrincipale::mnuModificaDatiTitolo,
         [](QWidget *m) { return qobject_cast<frmValoreTitolo *>(m) != nullptr; }},
        {"splits", &frmPrincipale::mnuSplitList, [](QWidget *m) { return qobject_cast<frmSplit *>(m) != nullptr; }},
    };
    AggiungiTitoloConDati(1, "Alfa");
    Grafico *g = MostraGrafico("Alfa");
    ASSERT_NE(g, nullptr);
    frmPrincipale &w = *principale;
    int giorni = 5;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(g->titolo().DayDates().Count(), giorni);
        bool aperta = false;
        ++giorni;
        QTimer::singleShot(0, [&] {
            QWidget *m = QApplication::activeModalWidget();
            aperta = m && c.eDellaForm(m);
            // A day added while the editor is open shows after the reload.
            BancaDati()
                .prepare(QStringLiteral("INSERT INTO Giorno (cod_giorno, Data) VALUES (?, ?)"))
                .bind(1, giorni)
                .bind(2, QDate(2024, 3, 3).addDays(giorni))
                .run();
            BancaDati()
                .prepare(QStringLiteral("INSERT INTO Chiusura (cod_titolo, cod_giorno, Apertura, Chiusura, Min, Max, "
                                        "QtaScambiate) VALUES (1, ?, 10, 11, 9, 12, 100)"))
                .bind(1, giorni)
                .run();
            if (m)
                m->close();
        });
        (w.*c.voce)->trigger();
        EXPECT_TRUE(aperta);
        EXPECT_EQ(g->titolo().DayDates().Count(), giorni);
    }
}

// The note items edit and delete the active chart's selected note.
TEST_F(AmbienteShell, NoteItemsEditAndDeleteTheSelectedNote)
{
    AggiungiTitoloConDati(1, "Alfa");
    Grafico *g = MostraGrafico("Alfa");
    ASSERT_NE(g, nullptr);
    frmPrincipale &w = *principale;
    int aperture = 0;
    g->ApriDialogoTesto = [&](Testo &) { ++aperture; };
    g->AggiungiTesto("nota", g->titolo().DayDates().Item(2).Data, 11);
    g->testi().setSelezionato(1);
    g->AbilitaMenuCommento(true);

    w.mnuModificaCommento->trigger();
    EXPECT_EQ(aperture, 1);
    messaggi.risposte.push_back(Messaggi::Risposta::Si);
    w.mnuCancellaCommento->trigger();
    EXPECT_EQ(messaggi.testi(), QStringList{"Sei sicuro di voler eliminare il commento selezionato?"});
    EXPECT_TRUE(g->testi().Item(1).Cancellato());
}
