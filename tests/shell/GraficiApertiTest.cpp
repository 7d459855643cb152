/*
 * Tests how open charts are tracked by the main window's Window menu, the frmWindows list and the
 * static lookups of GraficiAperti. Each test registers securities with data, opens the main
 * window, adds charts by name, then checks menu entries, check marks, the list dialog and which
 * chart GraficoCorrente reports. Only the first six charts get an entry in mnuFinestre, and a
 * seventh shows mnuAltreFinestre instead. Closing a sub-window renumbers the later entries, and
 * reopening an open security activates its existing window.
 */
#include "AmbienteShell.h"
#include "shell/GraficiAperti.h"
#include "shell/GraficoAttivo.h"
#include "shell/frmPrincipale.h"
#include "shell/frmWindows.h"
#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {
// Collects, in slot order, the text of the mnuFinestre entries that are visible, so hidden slots
// drop out and the list matches what the menu shows.
QStringList vociVisibili(const frmPrincipale &w)
{
    QStringList l;
    for (QAction *a : w.mnuFinestre)
        if (a->isVisible())
            l << a->text();
    return l;
}
} // namespace

TEST_F(AmbienteShell, WindowMenuListsTheFirstSixChartsAndRenumbersAfterAClose)
{
    int cod = 0;
    for (const char *n : {"A", "B", "C", "D", "E", "F", "G"})
        AggiungiTitoloConDati(++cod, QString::fromLatin1(n));
    frmPrincipale &w = ApriPrincipale();
    w.show();
    EXPECT_FALSE(w.mnuSeparatoreWindow->isVisible());
    EXPECT_TRUE(vociVisibili(w).isEmpty());
    EXPECT_FALSE(w.mnuAltreFinestre->isVisible());

    for (const char *n : {"A", "B", "C", "D", "E", "F"})
        w.AggiungiGrafico(QString::fromLatin1(n));
    // Each text is an ampersand, the 1-based slot and the name: the sixth chart, F, gives "&6 F".
    EXPECT_EQ(vociVisibili(w), QStringList({"&1 A", "&2 B", "&3 C", "&4 D", "&5 E", "&6 F"}));
    EXPECT_TRUE(w.mnuSeparatoreWindow->isVisible());
    EXPECT_FALSE(w.mnuAltreFinestre->isVisible());
    EXPECT_TRUE(w.mnuFinestre[5]->isChecked()); // the chart opened last is active

    w.AggiungiGrafico("G");
    // Seven charts keep six entries and reveal mnuAltreFinestre; G, opened last and active, has no
    // entry, so nothing is checked.
    EXPECT_EQ(vociVisibili(w).size(), 6);
    EXPECT_TRUE(w.mnuAltreFinestre->isVisible());
    for (QAction *a : w.mnuFinestre)
        EXPECT_FALSE(a->isChecked()); // the active chart is beyond the menu

    // Built now, the list holds all seven names in opening order with no row selected.
    frmWindows elenco;
    ASSERT_EQ(elenco.lstWindows->count(), 7);
    EXPECT_EQ(elenco.lstWindows->item(6)->text(), "G");
    EXPECT_EQ(elenco.lstWindows->currentRow(), -1);

    // Bringing the second chart to the front by its position.
    GraficiAperti::AttivaGraficoAperto(1);
    // The position passed is zero-based: 1 brings B forward and checks the second entry.
    EXPECT_EQ(w.GraficoCorrente()->nometitolo(), "B");
    EXPECT_TRUE(w.mnuFinestre[1]->isChecked());
    // The title lookup ignores surrounding spaces and case, so "  c " activates C.
    GraficiAperti::AttivaGraficoTitolo("  c ");
    EXPECT_EQ(w.GraficoCorrente()->nometitolo(), "C");

    // Closing the second renumbers the later ones.
    for (QMdiSubWindow *s : w.AreaGrafici()->subWindowList())
        if (GraficoDi(s)->nometitolo() == "B")
            s->close();
    // With B gone, C takes "&2" and G fits in the sixth slot, so mnuAltreFinestre hides again; the
    // existence check also ignores case.
    EXPECT_EQ(vociVisibili(w), QStringList({"&1 A", "&2 C", "&3 D", "&4 E", "&5 F", "&6 G"}));
    EXPECT_FALSE(w.mnuAltreFinestre->isVisible());
    EXPECT_TRUE(GraficiAperti::EsisteGraficoAperto("g"));
}

TEST_F(AmbienteShell, OpeningAnOpenSecurityBringsItsChartToTheFront)
{
    AggiungiTitoloConDati(1, QStringLiteral("A"));
    AggiungiTitoloConDati(2, QStringLiteral("B"));
    frmPrincipale &w = ApriPrincipale();
    w.show();
    w.AggiungiGrafico("A");
    w.AggiungiGrafico("B");
    // Reopening A activates its window rather than adding a third.
    w.AggiungiGrafico("A");
    EXPECT_EQ(w.AreaGrafici()->subWindowList().size(), 2);
    ASSERT_NE(w.GraficoCorrente(), nullptr);
    EXPECT_EQ(w.GraficoCorrente()->nometitolo(), "A");

    // Closing it leaves no chart without its entry.
    w.AreaGrafici()->activeSubWindow()->close();
    // Running the pending deferred deletes removes the closed window before the counts, so the
    // list and the area must agree on one chart.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Globale::ElencoGraficiAperti.Count(), 1);
    EXPECT_EQ(w.AreaGrafici()->subWindowList().size(), 1);
}

// The list stays as it was filled while charts close: a pick goes to the
// chart of that name, and the name of a closed chart brings nothing forward.
TEST_F(AmbienteShell, WindowListPicksByNameAfterAChartCloses)
{
    int cod = 0;
    for (const char *n : {"A", "B", "C"})
        AggiungiTitoloConDati(++cod, QString::fromLatin1(n));
    frmPrincipale &w = ApriPrincipale();
    w.show();
    for (const char *n : {"A", "B", "C"})
        w.AggiungiGrafico(QString::fromLatin1(n));
    auto chiudi = [&w](const char *nome) {
        for (QMdiSubWindow *s : w.AreaGrafici()->subWindowList())
            if (GraficoDi(s)->nometitolo() == QLatin1String(nome))
                s->close();
    };
    auto apri = [] {
        auto *elenco = new frmWindows; // goes when closed
        elenco->show();
        return elenco;
    };
    {
        frmWindows *elenco = apri();
        // The list was filled before A closed, so row 1 still reads B and the pick goes by that
        // name.
        chiudi("A");
        elenco->lstWindows->setCurrentRow(1);
        ASSERT_EQ(elenco->lstWindows->currentItem()->text(), "B");
        elenco->findChild<QPushButton *>("cmdOK")->click();
        ASSERT_NE(w.GraficoCorrente(), nullptr);
        EXPECT_EQ(w.GraficoCorrente()->nometitolo(), "B");
    }
    {
        frmWindows *elenco = apri();
        chiudi("C");
        // Row 1 now names C, which is closed; OK then leaves B, activated here, in front.
        GraficiAperti::AttivaGraficoTitolo("B");
        elenco->lstWindows->setCurrentRow(1);
        ASSERT_EQ(elenco->lstWindows->currentItem()->text(), "C");
        elenco->findChild<QPushButton *>("cmdOK")->click();
        ASSERT_NE(w.GraficoCorrente(), nullptr);
        EXPECT_EQ(w.GraficoCorrente()->nometitolo(), "B");
    }
}
