/*
 * Tests for chart notes (Testo), covering placing, editing through frmTesto, deleting after a
 * confirmation, saving, widening the relative scale, hit zones, the minimum size and mouse drag
 * and resize. The Note fixture builds on the ArchivioGrafico archive with one security of 260 days
 * and an 800x600 chart bound to it. Message boxes and dialogs are swapped for queued answers or
 * hooks, so no test waits on the user.
 */
#include "ArchivioGrafico.h"
#include "chart/Grafico.h"
#include "chart/Testo.h"
#include "chart/frmTesto.h"
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace archivio_grafico;

namespace {
using Voce = FinestraPrincipale::VoceMenu;

class Note : public ArchivioGrafico {
protected:
    void SetUp() override {
        ArchivioGrafico::SetUp();
        Globale::CommentiForeColor = 0;
        Globale::CommentiBackColor = 16777215;
        // The notes-visible item is checked so that a new note's label is shown on the chart.
        principale_.spunte[Voce::mnuTextVisible] = true;
        titolo(1, "XYZ", giorni(QDate(2003, 1, 2), 260));
        g_.resize(800, 600);
        g_.setNometitolo("XYZ");
    }
    Grafico g_;
};
} // namespace

TEST_F(Note, AggiuntaModificaECancellazione)
{
    // Preset to a different state to show that placing a note sets it back to 1.
    g_.StatoGraficoTitolo = 5;
    g_.PosizionaTesto(10000, 11.0f);
    EXPECT_EQ(g_.StatoGraficoTitolo, 1);
    ASSERT_EQ(g_.testi().Count(), 1);
    // Notes are keyed by their label as a string, the first being "1".
    Testo &t = g_.testi().Item("1");
    EXPECT_EQ(t.Text(), "Doppio click per inserire il commento");
    EXPECT_EQ(t.Width, 200);
    EXPECT_EQ(t.Height, 100);
    EXPECT_TRUE(t.Label()->isVisibleTo(&g_));

    // editing: the dialog writes the note only on OK
    frmTesto d;
    // The colour chooser is replaced by a lambda that always picks 255, so the colour button opens
    // no real dialog.
    d.setSceltaColore([](int32_t, const QString &, QWidget *) { return std::optional<int32_t>(255); });
    d.setTesto(&t);
    d.txtCommento()->setPlainText("l'altro <i>testo</i>");
    d.cmdColoreTesto()->click();
    // Cancel throws away both the typed text and the chosen colour.
    d.cmdCancel()->click();
    EXPECT_EQ(t.Text(), "Doppio click per inserire il commento");
    EXPECT_EQ(t.colore, 0);
    d.setTesto(&t);
    d.txtCommento()->setPlainText("l'altro <i>testo</i>");
    d.cmdColoreTesto()->click();
    d.cmdOK()->click();
    EXPECT_EQ(t.Text(), "l'altro <i>testo</i>");
    EXPECT_EQ(t.Label()->text(), "l'altro <i>testo</i>");
    // The label shows the text as plain text, so "<i>" appears literally and is not set in
    // italics.
    EXPECT_EQ(t.Label()->textFormat(), Qt::PlainText);
    EXPECT_EQ(t.colore, 255);

    // deleting asks first; No keeps the note selected
    g_.CancellaTesto();
    EXPECT_TRUE(messaggi_.messaggi.empty()); // nothing selected: nothing asked
    g_.testi().setSelezionato(1);
    // Answers are used in order: No for the first confirmation, Si for the second.
    messaggi_.risposte = {Messaggi::Risposta::No, Messaggi::Risposta::Si};
    g_.CancellaTesto();
    EXPECT_FALSE(t.Cancellato());
    EXPECT_EQ(g_.testi().Selezionato(), 1);
    g_.CancellaTesto();
    ASSERT_EQ(messaggi_.messaggi.size(), 2u);
    EXPECT_EQ(messaggi_.messaggi[1].testo, "Sei sicuro di voler eliminare il commento selezionato?");
    EXPECT_TRUE(t.Cancellato());
    EXPECT_FALSE(t.Label()->isVisibleTo(&g_));
    EXPECT_EQ(g_.testi().Selezionato(), -1);
    // A deleted note stays in the collection and still counts; it is only flagged and hidden.
    EXPECT_EQ(g_.testi().Count(), 1);

    // the next note gets the next label; a deleted one is not saved
    Testo &t2 = g_.AggiungiTesto("due", QDate(2003, 3, 5), 11.0f);
    EXPECT_EQ(g_.testi().Count(), 2);
    EXPECT_EQ(&g_.testi().Item("2"), &t2);
    g_.SalvaImpostazioneGrafico();
    // Only one TESTO START row is expected because the deleted note is skipped when saving.
    auto st = BancaDati().prepare(
        QStringLiteral("SELECT COUNT(*) FROM ImpostazioneGraficoTitolo WHERE tipo_valore = 'TESTO' AND valore = 'START'"));
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.integer(0), 1);
}

TEST_F(Note, ModificaSenzaSelezioneNonApreNulla)
{
    int aperture = 0;
    // The hook stands in for the edit dialog and counts how often it would open.
    g_.ApriDialogoTesto = [&](Testo &) { ++aperture; };
    g_.ModificaTesto();
    EXPECT_EQ(aperture, 0);
    g_.AggiungiTesto("a", QDate(2003, 3, 5), 11.0f);
    g_.ModificaTesto(1);
    EXPECT_EQ(aperture, 1);
}

// With relative max/min on, a note's price of 50 becomes the scale's maximum only while its day
// falls in the visible window or the slot just right of it.
TEST_F(Note, NotaVisibileAllargaLaScala)
{
    // days 100 to 199 shown: a note one slot right of them still counts, two slots right not
    principale_.spunte[Voce::mnuMaxMinRelativi] = true;
    const struct {
        int16_t giorno;
        bool allarga;
    } casi[] = {{150, true}, {199, true}, {200, true}, {201, false}, {99, false}};
    for (const auto &caso : casi) {
        SCOPED_TRACE(caso.giorno);
        Grafico g;
        g.resize(800, 600);
        g.setNometitolo("XYZ");
        g.ImpostaGiorni(100);
        g.titolo().setStartDay(100);
        Testo &t = g.AggiungiTesto("su", g.titolo().DayDates().Item(caso.giorno).Data, 50.0f);
        g.Ridisegna();
        EXPECT_EQ(g.titolo().MassimoRel() == 50.0f, caso.allarga) << g.titolo().MassimoRel();
        // Once the note is flagged deleted, a redraw leaves it out of the maximum.
        t.setCancellato(true);
        g.Ridisegna();
        EXPECT_LT(g.titolo().MassimoRel(), 50.0f);
    }
}

TEST(Testo, ZoneDellaNotaSelezionata)
{
    Testo t;
    EXPECT_EQ(t.WhereIsCursor(50 * 15, 50 * 15), 0); // not selected
    t.Selected = true;
    const struct {
        int x, y, zona;
    } casi[] = {{100, 0, 2}, {0, 0, 9}, {200, 100, 5}, {197, 50, 4}, {50, 50, 1}, {100, 50, 1},
                {100, 100, 6}, {0, 50, 8}, {200, 0, 3}, {0, 100, 7}};
    for (const auto &c : casi)
        EXPECT_EQ(t.WhereIsCursor(c.x * 15.0f, c.y * 15.0f), c.zona) << c.x << "," << c.y;
}

TEST(Testo, RidimensionareNonScendeSotto20Pixel)
{
    SuperficieQt area(QSize(400, 300));
    area.Scale(0, 100, 20000, 0);
    for (int zona : {5, 9}) {
        Testo t;
        t.MoveStart(0, 0);
        // Dragging the bottom-right corner 300 pixels up-left would flip the note, yet it stops at
        // 20 by 20.
        t.Dimension(-300 * 15, -300 * 15, zona == 5 ? 5 : 9, area);
        if (zona == 9)
            t.Dimension(600 * 15, 600 * 15, 9, area); // inwards from the top-left corner
        EXPECT_EQ(t.Contorno().width, 20.0f);
        EXPECT_EQ(t.Contorno().height, 20.0f);
    }
}

namespace {
void mouse(QWidget *w, QEvent::Type tipo, QPoint p, Qt::MouseButton b, Qt::MouseButtons bb)
{
    // The global position comes from mapToGlobal, and sendEvent delivers the event at once, before
    // the next line runs.
    QMouseEvent e(tipo, QPointF(p), w->mapToGlobal(QPointF(p)), b, bb, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}
} // namespace

TEST_F(Note, TrascinareLaNotaNeSpostaLAncora)
{
    principale_.menuMostrati = 0;
    Testo &t = g_.AggiungiTesto("nota", g_.titolo().DayDates().Item(150).Data, 11.0f);
    g_.Ridisegna();
    QLabel *l = t.Label();
    // a right click shows the note menu and selects nothing
    mouse(l, QEvent::MouseButtonPress, {50, 50}, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(principale_.menuMostrati, 1);
    EXPECT_EQ(g_.testi().Selezionato(), -1);

    mouse(l, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton, Qt::LeftButton);
    mouse(l, QEvent::MouseButtonRelease, {50, 50}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(g_.testi().Selezionato(), 1);
    EXPECT_EQ(principale_.abilitate[Voce::mnuCancellaCommento], true);
    // A click without movement still sets the note's anchor to its current place, day 150.
    EXPECT_EQ(t.PosX, g_.titolo().DayDates().Item(150).Data); // a click commits the note where it is

    mouse(l, QEvent::MouseMove, {50, 50}, Qt::NoButton, Qt::NoButton);
    // Over the inside of a selected note the cursor shows the move shape.
    EXPECT_EQ(l->cursor().shape(), Qt::SizeAllCursor);
    mouse(l, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton, Qt::LeftButton);
    // Drag 100 pixels right and 30 up; the outline stays shown until release.
    mouse(l, QEvent::MouseMove, {150, 20}, Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(t.ContornoVisibile());
    mouse(l, QEvent::MouseButtonRelease, {150, 20}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(t.ContornoVisibile());
    // Moving right gives a later date, and moving up gives a higher value, because y grows upward
    // in the chart scale.
    EXPECT_GT(t.PosX, g_.titolo().DayDates().Item(150).Data);
    EXPECT_GT(t.PosY, 11.0f);
    EXPECT_EQ(t.Width, 200);

    // the bottom-right handle resizes
    mouse(l, QEvent::MouseMove, {199, 99}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(l->cursor().shape(), Qt::SizeFDiagCursor);
    mouse(l, QEvent::MouseButtonPress, {199, 99}, Qt::LeftButton, Qt::LeftButton);
    // From the corner handle at (199, 99), moving by (-50, +20) leaves a 150 by 120 note.
    mouse(l, QEvent::MouseMove, {149, 119}, Qt::NoButton, Qt::LeftButton);
    mouse(l, QEvent::MouseButtonRelease, {149, 119}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(t.Width, 150);
    EXPECT_EQ(t.Height, 120);
}
