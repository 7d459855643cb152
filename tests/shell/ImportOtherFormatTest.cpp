// The import dialog is modeless: the command returns with it open, the main
// window stays usable, one dialog at a time, and an import run from it is a
// long task like the others.
#include "AmbienteShell.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include "core/Formato.h"
#include "dataimport/frmImport.h"
#include "shell/Progress_TS.h"
#include "shell/frmPrincipale.h"
#include "shell/frmWorkSpace.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidgetItem>

namespace {
const QString occupato = QStringLiteral("Un'altra operazione è in corso: attendere che termini.");

int righeChiusura()
{
    auto st = BancaDati().prepare(QStringLiteral("SELECT COUNT(*) FROM Chiusura"));
    st.next();
    return st.integer(0);
}

QStringList foglieTutti(frmPrincipale &w)
{
    QStringList nomi;
    QTreeWidgetItem *tutti = w.WorkSpace() ? w.WorkSpace()->Nodo(QStringLiteral("ALL")) : nullptr;
    for (int i = 0; tutti && i < tutti->childCount(); ++i)
        nomi << tutti->child(i)->text(0);
    return nomi;
}

class ImportOtherFormatTest : public AmbienteShell {
protected:
    // Runs the command; a dialog that would block (a modal one) is closed so
    // that the command returns. The open import dialog, or null.
    frmImport *comando(frmPrincipale &w)
    {
        QTimer rete;
        QObject::connect(&rete, &QTimer::timeout, [] {
            if (QWidget *m = QApplication::activeModalWidget())
                m->close();
        });
        rete.start(50);
        w.ImportOtherFormat->trigger();
        const QList<frmImport *> aperti = w.findChildren<frmImport *>();
        EXPECT_LE(aperti.size(), 1);
        // Profiles.ini and PrnProfiles.ini are not beside the test program.
        messaggi.messaggi.clear();
        return aperti.isEmpty() ? nullptr : aperti.front();
    }
    // The main window shown with the dialog open on the ASCII page, set to
    // import testi/alfa.txt (40 days) into "Alfa"; null when it did not open.
    frmImport *apriPerTesto()
    {
        AggiungiTitolo(1, QStringLiteral("Alfa"), QString());
        frmPrincipale &w = ApriPrincipale();
        w.show();
        frmImport *d = comando(w);
        if (d)
            preparaTesto(*d);
        return d;
    }
    void preparaTesto(frmImport &d)
    {
        QByteArray testo = "Data,Chiusura\r\n";
        for (int g = 0; g < 40; ++g)
            testo += QDate(2004, 1, 5).addDays(g).toString(QStringLiteral("MM/dd/yyyy")).toLatin1() + ",1.5\r\n";
        QDir(cartella->path()).mkpath(QStringLiteral("testi"));
        cartella->scrivi(QStringLiteral("testi/alfa.txt"), testo);
        d.tbsOptions->setCurrentIndex(1);
        d.SelezionaCartella(2, cartella->file(QStringLiteral("testi")));
        d.lstDatiMetastock[2]->setCurrentRow(0);
        d.cbTitolo->setCurrentIndex(d.cbTitolo->findText(QStringLiteral("Alfa")));
        d.txtStringaImportazione[0]->setText(QStringLiteral("DC"));
        d.txtDa->setText(Formato::DataBreve(QDate(2004, 1, 1)));
        ASSERT_TRUE(d.cmdImporta->isEnabled());
    }
};
} // namespace

TEST_F(ImportOtherFormatTest, TheCommandShowsOneModelessDialog)
{
    frmPrincipale &w = ApriPrincipale();
    w.show();
    QPointer<frmImport> d = comando(w);
    ASSERT_TRUE(d) << "the command returns with the dialog open";
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(d->parentWidget(), &w);
    EXPECT_TRUE(w.mnuInfTitoli->isEnabled()) << "the main window stays usable";

    // Again: the same dialog comes to the front.
    w.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(comando(w), d.data());
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), d.data());

    // Closing it rebuilds the tree with what was created meanwhile, and the
    // dialog goes; the next command makes a fresh one.
    AggiungiTitolo(9, QStringLiteral("Nuovo"), QString());
    EXPECT_FALSE(foglieTutti(w).contains(QStringLiteral("Nuovo")));
    d->cmdOK->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(d);
    EXPECT_TRUE(foglieTutti(w).contains(QStringLiteral("Nuovo")));
    QPointer<frmImport> nuovo = comando(w);
    ASSERT_TRUE(nuovo);
    EXPECT_NE(nuovo->cbTitolo->findText(QStringLiteral("Nuovo")), -1);

    // It closes with the main window.
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(!nuovo || !nuovo->isVisible());
    EXPECT_TRUE(messaggi.testi().isEmpty()) << messaggi.testi().join(u'\n').toStdString();
}

TEST_F(ImportOtherFormatTest, ItsWritersRefuseWhileAnotherLongTaskRuns)
{
    QPointer<frmImport> d = apriPerTesto();
    ASSERT_TRUE(d);
    {
        Progress_TS altro; // another task's progress window
        altro.show();
        d->cmdImporta->click();
        d->tbsOptions->setCurrentIndex(0);
        for (void (frmImport::*scrittore)() :
             {&frmImport::cmdImporta_Click, &frmImport::cmdMultiImport_Click, &frmImport::cmdNewTitolo_Click,
              &frmImport::cmdNuovoProfilo_Click, &frmImport::cmdModProfilo_Click, &frmImport::cmdDelProf_Click,
              &frmImport::cmdAssocia_Click, &frmImport::cmdDisAssocia_Click})
            (d->*scrittore)();
    }
    EXPECT_EQ(messaggi.testi(), QStringList(9, occupato));
    EXPECT_EQ(righeChiusura(), 0);

    // Once the other task has ended the import runs.
    messaggi.messaggi.clear();
    d->tbsOptions->setCurrentIndex(1);
    d->cmdImporta->click();
    EXPECT_EQ(messaggi.testi().value(0), "Sei sicuro di voler importare i dati del file alfa.txt in quelli Alfa?");
    EXPECT_TRUE(messaggi.testi().last().startsWith("Importazione terminata. Righe lette: 40. Importate: 40."))
        << messaggi.testi().last().toStdString();
    EXPECT_EQ(righeChiusura(), 40);
}

TEST_F(ImportOtherFormatTest, AnImportFromItIsALongTask)
{
    QPointer<frmImport> d = apriPerTesto();
    ASSERT_TRUE(d);
    frmPrincipale &w = *principale;
    bool scrittoriAbilitati = true, controlliAbilitati = true, chiusoDurante = true, inCorso = false;
    // Runs at the first step of the import.
    QTimer::singleShot(0, &w, [&] {
        inCorso = w.Compiti().InCorso();
        scrittoriAbilitati = w.mnuImporta->isEnabled() || w.mnuInfTitoli->isEnabled() || w.mnuMultiMelts->isEnabled();
        controlliAbilitati = d->tbsOptions->isEnabled() || d->cmdImporta->isEnabled() || d->cmdOK->isEnabled();
        d->close(); // waits for the import
        chiusoDurante = !d->isVisible();
    });
    d->cmdImporta->click();
    EXPECT_TRUE(inCorso);
    EXPECT_FALSE(scrittoriAbilitati);
    EXPECT_FALSE(controlliAbilitati);
    EXPECT_FALSE(chiusoDurante);
    EXPECT_EQ(righeChiusura(), 40);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->cmdOK->isEnabled());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(d) << "the close comes once the import has ended";
    EXPECT_TRUE(w.mnuImporta->isEnabled());
    EXPECT_EQ(messaggi.testi().value(0), "Sei sicuro di voler importare i dati del file alfa.txt in quelli Alfa?");
    EXPECT_TRUE(messaggi.testi().last().startsWith("Importazione terminata. Righe lette: 40. Importate: 40."));
}

TEST_F(ImportOtherFormatTest, ClosingTheProgramStopsItsImport)
{
    QPointer<frmImport> d = apriPerTesto();
    ASSERT_TRUE(d);
    frmPrincipale &w = *principale;
    QTimer::singleShot(0, &w, [&w] { w.close(); });
    EXPECT_ANY_THROW(d->cmdImporta_Click());
    EXPECT_TRUE(w.isVisible()) << "the close waits for the task to end";
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(!d || !d->isVisible());
    EXPECT_EQ(messaggi.testi(),
              (QStringList{"Sei sicuro di voler importare i dati del file alfa.txt in quelli Alfa?",
                           "Un'operazione è in corso. Interromperla e chiudere il programma? Il lavoro già "
                           "registrato resta nell'archivio."}));
    DBDati::ApriBancaDati(cartella->file(QStringLiteral("dati")));
    EXPECT_EQ(righeChiusura(), 0) << "the file in hand is rolled back";
}
