/*
 * Writes a small English section to a temporary folder and checks how TraduciForm applies it to
 * one form. Captions, buttons and menu entries are matched by the control's name, and combo items
 * by name and index. Tab texts, tooltips and tree header columns are matched by their Italian
 * text. A control with no entry keeps its Italian text, and neither the load nor the translation
 * shows a message.
 */
#include "TestSupport.h"
#include "core/Internationalization.h"
#include "shell/TraduciForm.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

TEST(TraduciForm, CaptionsByNameTabsButtonsColumnsByText)
{
    CartellaTemporanea dir;
    // Each line reads form, key, index, property, text. The text may itself hold commas: lblA's
    // entry gives "one, two" whole, so everything after the fourth comma is the text.
    dir.scrivi(QStringLiteral("Lingua.ini"), "[English]\n"
                                             "frmX,frmX,,Caption,Options\n"
                                             "frmX,lblA,,Caption,one, two\n"
                                             "frmX,cmdOk_1,,Caption,Confirm\n"
                                             "frmX,cbZoom,0,Combo,Zero\n"
                                             "frmX,cbZoom,2,Combo,Two\n"
                                             "frmX,Generale,,Caption,General\n"
                                             "frmX,Apri titolo,,ToolTipText,Open security\n"
                                             "frmX,Nome,,Text,Name\n"
                                             "frmX,mnuFile,,Caption,&File\n"
                                             "frmX,mnuEsci,,Caption,E&xit\n");
    MessaggiRegistrati messaggi;
    Globale::LinguaCorrente = QStringLiteral("English");
    ASSERT_TRUE(Internationalization::CaricaLingua(dir.file(QStringLiteral("Lingua.ini"))));

    QWidget form;
    form.setObjectName(QStringLiteral("frmX"));
    form.setWindowTitle(QStringLiteral("Opzioni"));
    auto *etichetta = new QLabel(QStringLiteral("uno"), &form);
    etichetta->setObjectName(QStringLiteral("lblA"));
    auto *pulsante = new QPushButton(QStringLiteral("Conferma"), &form);
    pulsante->setObjectName(QStringLiteral("cmdOk_1"));
    // cmdAnnulla has no entry in the file, so it is the control that must keep its Italian text.
    auto *senza = new QPushButton(QStringLiteral("Annulla"), &form);
    senza->setObjectName(QStringLiteral("cmdAnnulla"));
    auto *combo = new QComboBox(&form);
    combo->setObjectName(QStringLiteral("cbZoom"));
    // There are three items but entries only for indexes 0 and 2, so item 1 shows an item left
    // untranslated.
    combo->addItems({QStringLiteral("zero"), QStringLiteral("uno"), QStringLiteral("due")});
    auto *tab = new QTabWidget(&form);
    // The page has no object name, so its entry is keyed by the tab text Generale itself.
    tab->addTab(new QWidget, QStringLiteral("Generale"));
    auto *barra = new QToolBar(&form);
    QAction *apri = barra->addAction(QStringLiteral("Apri"));
    // The tooltip is looked up by its own Italian text under ToolTipText, since the action here
    // has no object name.
    apri->setToolTip(QStringLiteral("Apri titolo"));
    auto *albero = new QTreeWidget(&form);
    albero->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Codice")});
    // The menu keeps the same title, "&File", with its mnemonic, while its action's "&Esci"
    // becomes "E&xit" with the ampersand where the entry puts it.
    auto *menu = new QMenu(QStringLiteral("&File"), &form);
    menu->setObjectName(QStringLiteral("mnuFile"));
    QAction *esci = menu->addAction(QStringLiteral("&Esci"));
    esci->setObjectName(QStringLiteral("mnuEsci"));

    Internationalization::TraduciForm(&form);
    // The language is cleared right after translating, so the global setting does not carry into
    // later tests in the same process.
    Globale::LinguaCorrente.clear();

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(etichetta->text(), QStringLiteral("one, two"));
    EXPECT_EQ(pulsante->text(), QStringLiteral("Confirm"));
    EXPECT_EQ(senza->text(), QStringLiteral("Annulla"));
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Zero"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("uno"));
    EXPECT_EQ(combo->itemText(2), QStringLiteral("Two"));
    EXPECT_EQ(tab->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(apri->toolTip(), QStringLiteral("Open security"));
    EXPECT_EQ(albero->headerItem()->text(0), QStringLiteral("Name"));
    EXPECT_EQ(albero->headerItem()->text(1), QStringLiteral("Codice"));
    EXPECT_EQ(menu->title(), QStringLiteral("&File"));
    EXPECT_EQ(esci->text(), QStringLiteral("E&xit"));
    // An empty list means neither loading the file nor translating the form showed any message.
    EXPECT_TRUE(messaggi.messaggi.empty());
}
