// One long task at a time: an import in progress keeps the other writing
// commands away, and closing the program stops it cleanly first.
#include "AmbienteShell.h"
#include "chart/Grafico.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include "core/DBDatiTrading.h"
#include "dataimport/CartellaImportazione.h"
#include "dataimport/GruppiUtente.h"
#include "dataimport/frmChangeGroup.h"
#include "dataimport/frmGestioneGruppi.h"
#include "dataimport/frmNuovoGruppoUtente.h"
#include "dataimport/frmNuovoTitolo.h"
#include "dataimport/frmProfiloMetastock.h"
#include "dataimport/frmSplitAdd.h"
#include "dataimport/frmTitoli.h"
#include "dataimport/frmValoreTitolo.h"
#include "shell/Progress_TS.h"
#include "shell/frmOptions.h"
#include "shell/frmPrincipale.h"
#include "trading/EsecuzioneTS.h"
#include "trading/STS.h"
#include "trading/SimpleTS.h"
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <chrono>
#include <functional>
#include <thread>

namespace {
// Builds an exchange file with a fixed header line and righe CRLF lines, each carrying the same
// values on one day. The days run from 1 January 2001 plus primoGiorno. For example, (30, 0)
// covers 1 to 30 January and (60, 100) starts on 11 April.
QByteArray fileDiScambio(int righe, int primoGiorno)
{
    QByteArray testo = "DNTVCOLH\r\n";
    for (int i = 0; i < righe; ++i)
        testo += QDate(2001, 1, 1).addDays(primoGiorno + i).toString(Qt::ISODate).toLatin1() +
                 ",Titolo,T,1000,10.5,10.25,10,11\r\n";
    return testo;
}

// A progress window that runs something of the user's at a given step. What
// the action posts runs when the window next lets events run, which it does
// a few times a second: the step lingers well past that, so it runs there.
class ProgressoConAzione : public Progress_TS {
public:
    void StepEseguiti(int64_t passo) override
    {
        // passi counts every call. The default alPasso of -1 is never reached, so without setting
        // it the window behaves like the plain one.
        if (++passi == alPasso) {
            azione();
            // The pause keeps the import at this step while the window's periodic event handling
            // runs whatever the action posted.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        // The base window still sees every step, including the one that ran the action.
        Progress_TS::StepEseguiti(passo);
    }
    int passi = 0;
    int alPasso = -1;
    std::function<void()> azione;
};

int conta(const char *sql)
{
    // This helper expects the query to return a row and reads its first column.
    auto st = BancaDati().prepare(QString::fromUtf8(sql));
    st.next();
    return st.integer(0);
}

class CompitiLunghiTest : public AmbienteShell {
protected:
    // Two exchange files waiting: the second is in hand from the 41st step.
    QString prepara()
    {
        // The import subfolder is created before the two files are written into it.
        QDir(cartella->path()).mkpath("importa");
        cartella->scrivi("importa/a.dat", fileDiScambio(30, 0));
        cartella->scrivi("importa/b.dat", secondo);
        return cartella->path();
    }
    // This is a member so that a test can compare the untouched second file byte for byte after an
    // interrupted import.
    const QByteArray secondo = fileDiScambio(60, 100);
};
} // namespace

TEST_F(CompitiLunghiTest, WritingCommandsWaitForTheImportInProgress)
{
    frmPrincipale &w = ApriPrincipale();
    w.show();
    const QString programma = prepara();
    // The flag starts true, so the test also fails if the action never runs.
    bool abilitatiDurante = true;
    {
        ProgressoConAzione p;
        // Step 45 lies within the second file's steps, while the import is still in progress.
        p.alPasso = 45;
        p.azione = [&] {
            abilitatiDurante = w.mnuImporta->isEnabled() || w.ImportOtherFormat->isEnabled() ||
                               w.mnuMultiMelts->isEnabled() || w.mnuOpzioni->isEnabled();
            // Pressed anyway, as from a shortcut.
            w.mnuImporta->trigger();
            w.mnuMultiMelts->trigger();
        };
        p.show();
        CartellaImportazione::ImportaCartellaDati(programma, p);
    }
    EXPECT_FALSE(abilitatiDurante);
    EXPECT_EQ(messaggi.testi(), QStringList{"L'importazione è terminata correttamente"});
    // 90 is the 30 rows of the first file plus the 60 of the second, so the ignored commands did
    // not disturb the import.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Chiusura"), 90);
    // Once it has ended they are back.
    EXPECT_TRUE(w.mnuImporta->isEnabled());
    EXPECT_TRUE(w.mnuMultiMelts->isEnabled());
}

TEST_F(CompitiLunghiTest, ClosingDuringAnImportStopsItAndKeepsTheFileInHand)
{
    frmPrincipale &w = ApriPrincipale();
    w.show();
    const QString programma = prepara();
    {
        ProgressoConAzione p;
        p.alPasso = 60;
        // The close is posted rather than called, so it runs from the window's event handling
        // inside the import.
        p.azione = [&] { QTimer::singleShot(0, &w, [&w] { w.close(); }); };
        p.show();
        // The import ends by throwing once the close has asked the question and stopped it.
        EXPECT_ANY_THROW(CartellaImportazione::ImportaCartellaDati(programma, p));
        EXPECT_TRUE(w.isVisible()); // the close waits for the task to end
    }
    // Lets the deferred close finish now that the task has ended.
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    ASSERT_FALSE(messaggi.testi().isEmpty());
    EXPECT_EQ(messaggi.testi().front(),
              "Un'operazione è in corso. Interromperla e chiudere il programma? Il lavoro già registrato resta "
              "nell'archivio.");
    EXPECT_EQ(messaggi.testi().size(), 1);

    // The finished file is in and gone; the one in hand is as it was.
    DBDati::ApriBancaDati(cartella->file("dati"));
    // 30 is exactly the first file's rows, so none of the second file's rows were kept.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Chiusura"), 30);
    // SQLite's integrity check returns a single row reading "ok" when it finds no problem.
    auto st = BancaDati().prepare(QStringLiteral("PRAGMA integrity_check"));
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.text(0), "ok");
    // The fully imported file has been removed, while the file in hand remains with its original
    // content.
    EXPECT_FALSE(QFile::exists(cartella->file("importa/a.dat")));
    QFile b(cartella->file("importa/b.dat"));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), secondo);
}

// Each writer, used while a group run is in hand, tells the user to wait and
// writes nothing: not only the menu commands are kept away.
TEST_F(CompitiLunghiTest, EveryWriterRefusesWhileAGroupRunRuns)
{
    AggiungiMercato("Borsa");
    AggiungiTitoloConDati(1, "Alfa", 40);
    // Puts Alfa in the Borsa group that the run below processes, so the run has one security to
    // work on.
    BancaDati().exec("UPDATE Titolo SET desc_yahoo = desc_titolo, cod_yahoo = 'ALF', nome_gruppo_titolo = 'Borsa'");
    DBDati::SostituisciParametriTS(1, 2, {{"Titolo", "Alfa"}});
    ASSERT_TRUE(GruppiUtente::Salva("Preferiti", {{"Alfa", 1}}));
    Grafico *g = MostraGrafico("Alfa");
    ASSERT_NE(g, nullptr);
    frmPrincipale &w = *principale;
    const struct {
        const char *scrittore;
        std::function<void()> usa;
    } casi[] = {
        {"securities window: delete", [&w] {
             frmTitoli t(&w);
             t.dbgTitoli->selectRow(0);
             t.EliminaTitoli();
         }},
        {"change of groups", [&w] {
             frmChangeGroup c(&w, 1);
             c.OKButton->click();
         }},
        {"groups window: save", [&w] {
             frmGestioneGruppi gg(&w, QString());
             const int i = gg.cmbGruppoUtente->findText("Preferiti");
             gg.cmbGruppoUtente->setCurrentIndex(i);
             // Emitting activated loads the group's members as a user's choice would;
             // setCurrentIndex alone does not emit it.
             emit gg.cmbGruppoUtente->activated(i);
             // With the list emptied, a successful save would remove Alfa from the group.
             gg.lstTarget->clear();
             gg.Applica();
         }},
        {"groups window: delete", [&w] {
             frmGestioneGruppi gg(&w, QString());
             gg.cmbGruppoUtente->setCurrentIndex(gg.cmbGruppoUtente->findText("Preferiti"));
             gg.Elimina();
         }},
        {"new group", [&w] {
             frmNuovoGruppoUtente n(&w);
             n.txtNomeGruppo->setText("Nuovo");
             n.cmdOK->click();
         }},
        {"new security", [&w] {
             frmNuovoTitolo n(&w);
             n.txtCodTitolo->setText("NEW");
             n.txtNomeTitolo->setText("Nuovo");
             n.cmdOK->click();
         }},
        {"split", [&w] {
             frmSplitAdd s(&w, 1);
             s.txtFattoreMoltiplicativo->setText("2");
             s.cmdOK->click();
         }},
        {"daily values: save", [&w] {
             frmValoreTitolo v(&w, 1);
             v.Salva();
         }},
        {"chart: delete results", [g] { g->TS_SingoloTitoloDelResult(); }},
        {"chart: save settings", [g] { g->SalvaImpostazioneGrafico(); }},
        {"chart: save trends", [g] { g->SalvaTrends(); }},
        {"main window: delete every system's results", [&w] {
             // Disabled meanwhile; the command asks all the same.
             auto *voce = w.findChild<QAction *>("mnuEliminaRisultatiMultiTitolo");
             // Enabled by hand so that the command runs and reaches its own check.
             voce->setEnabled(true);
             voce->trigger();
         }},
        {"options", [&w] {
             frmOptions o(&w);
             o.cmdOK->click();
         }},
        {"Metastock profile", [&w] {
             frmProfiloMetastock f(&w);
             f.txtNomeProfilo->setText("Nuovo");
             f.cmdOK->click();
         }},
        {"trading dialog: run", [] { STS::Istanza().OKButton->click(); }},
    };
    // Opens the trading dialog on the chart, so the last case can press its OK button, which is
    // closed afterwards.
    g->TS_MEDIAMOBILEFormExecute();
    const QString attendere = QStringLiteral("Un'altra operazione è in corso: attendere che termini.");
    std::vector<QStringList> detti;
    {
        ProgressoConAzione p;
        // All cases run within this single step, while the group run is in progress.
        p.alPasso = 5;
        p.azione = [&] {
            for (const auto &c : casi) {
                messaggi.messaggi.clear();
                // Every confirmation is answered yes in advance, so only the busy check can stop a
                // write.
                messaggi.risposte = {Messaggi::Risposta::Si};
                c.usa();
                detti.push_back(messaggi.testi());
            }
            // Clears the last case's messages, so whatever the run itself reports afterwards is
            // not mixed in.
            messaggi.messaggi.clear();
        };
        p.show();
        SimpleTS ts;
        ts.setProgresso(&p);
        ts.setDataInizio(QDate(2024, 3, 1));
        // The run still completes, despite every writer being used during it.
        EXPECT_EQ(EsecuzioneTS::EseguiGruppo(ts, "Borsa", {"SEMPLICE", "DOMANI"}, {}),
                  EsecuzioneTS::EsitoGruppo::Completato);
    }
    STS::Istanza().close();
    ASSERT_EQ(detti.size(), std::size(casi));
    for (size_t i = 0; i < detti.size(); ++i)
        EXPECT_EQ(detti[i].join(u'|').toStdString(), attendere.toStdString()) << casi[i].scrittore;
    // The counts below match the state before the run: one security still in Borsa, 40 price rows,
    // one user group still holding Alfa, no splits, a single type-2 parameter row, no chart
    // settings and no new profile.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Titolo"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Titolo WHERE nome_gruppo_titolo = 'Borsa'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Chiusura"), 40);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Gruppo_Utente"), 1);
    EXPECT_EQ(GruppiUtente::Membri("Preferiti"), (std::vector<VoceTitolo>{{"Alfa", 1}}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Split"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Titolo_TS_Parameters WHERE tipo_ts = 2"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ImpostazioneGraficoTitolo"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Profilo_Importazione WHERE nome_profilo = 'Nuovo'"), 0);
}
