/*
 * Tests the security chooser. Its group combo starts with an empty entry and no selection, and its
 * security combo lists names in sorted order. Choosing a group narrows that list, matching the
 * group regardless of case, and clears the earlier choice. OK gives the chosen name, or nothing
 * when no row is chosen, and Cancel always gives nothing. The main window's open command, from the
 * menu or the toolbar, opens a chart only for OK with a row chosen.
 */
#include "AmbienteShell.h"
#include "shell/Dialog.h"
#include "shell/GraficoAttivo.h"
#include "shell/frmPrincipale.h"
#include <QApplication>
#include <QMdiArea>
#include <QTimer>
#include <QAction>
#include <QComboBox>
#include <QPushButton>

namespace {
QStringList voci(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}
} // namespace

TEST_F(AmbienteShell, ChooserListsTheSecuritiesAndFiltersByTheFirstMarketGroup)
{
    AggiungiMercato("AZIONI");
    AggiungiMercato("Obbligazioni");
    AggiungiTitolo(1, "Zeta", "AZIONI");
    AggiungiTitolo(2, "Alfa", "Obbligazioni");
    AggiungiTitolo(3, "Senza", QString());
    AggiungiTitolo(4, "Beta", "azioni"); // the group matches whatever its case

    Dialog d;
    EXPECT_EQ(d.windowTitle(), "Seleziona Titolo");
    // The leading empty entry stands for no group. "Senza", which has no group, only shows there.
    EXPECT_EQ(voci(d.cbGruppo), QStringList({"", "AZIONI", "Obbligazioni"}));
    EXPECT_EQ(d.cbGruppo->currentIndex(), -1);
    EXPECT_EQ(voci(d.cbTitolo), QStringList({"Alfa", "Beta", "Senza", "Zeta"}));
    EXPECT_EQ(d.cbTitolo->currentIndex(), -1);

    struct Caso {
        int gruppo;
        QStringList titoli;
    };
    // Group 1 (AZIONI) keeps Beta, whose group is "azioni", and Zeta. Index 0 brings back all
    // four.
    const Caso casi[] = {{1, {"Beta", "Zeta"}}, {2, {"Alfa"}}, {0, {"Alfa", "Beta", "Senza", "Zeta"}}};
    for (const Caso &c : casi) {
        // A row is chosen first, so the check below sees the group change clear it.
        d.cbTitolo->setCurrentIndex(0);
        d.cbGruppo->setCurrentIndex(c.gruppo);
        // setCurrentIndex does not emit activated, so the signal is sent as a user's choice would
        // send it.
        emit d.cbGruppo->activated(c.gruppo);
        EXPECT_EQ(voci(d.cbTitolo), c.titoli) << c.gruppo;
        EXPECT_EQ(d.cbTitolo->currentIndex(), -1); // the earlier choice is gone
    }
}

TEST_F(AmbienteShell, ChooserOkGivesTheChosenNameOrNothing)
{
    AggiungiTitolo(1, "Alfa", QString());
    struct Caso {
        int riga;
        const char *pulsante;
        QString atteso;
    };
    const Caso casi[] = {{0, "OKButton", "Alfa"}, {-1, "OKButton", ""}, {0, "CancelButton", ""}};
    for (const Caso &c : casi) {
        Dialog d;
        d.cbTitolo->setCurrentIndex(c.riga);
        d.findChild<QPushButton *>(c.pulsante)->click();
        EXPECT_EQ(d.TitoloScelto, c.atteso) << c.pulsante << c.riga;
        EXPECT_TRUE(d.isHidden());
    }
}

TEST_F(AmbienteShell, OpenCommandOpensTheChosenSecurityOrNothing)
{
    AggiungiTitoloConDati(1, "Alfa");
    frmPrincipale &w = ApriPrincipale();
    w.show();
    // Answers the chooser once it is on screen: a row (or none) and a button.
    auto scegli = [](int riga, const char *pulsante) {
        // A zero-delay timer runs only once the modal chooser's event loop is going, so the dialog
        // is the active modal widget by then.
        QTimer::singleShot(0, [riga, pulsante] {
            auto *d = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->cbTitolo->setCurrentIndex(riga);
            d->findChild<QPushButton *>(pulsante)->click();
        });
    };
    scegli(0, "CancelButton");
    w.MenuFileOpen->trigger();
    EXPECT_TRUE(w.AreaGrafici()->subWindowList().isEmpty());
    scegli(-1, "OKButton");
    w.MenuFileOpen->trigger();
    EXPECT_TRUE(w.AreaGrafici()->subWindowList().isEmpty());
    scegli(0, "OKButton");
    // The toolbar button takes the same path as the menu item.
    w.Pulsante("tbApri")->trigger();
    ASSERT_EQ(w.AreaGrafici()->subWindowList().size(), 1);
    EXPECT_EQ(w.GraficoCorrente()->nometitolo(), "Alfa");
}
