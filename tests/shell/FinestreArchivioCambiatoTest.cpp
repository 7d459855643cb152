// Windows that stay open while another window deletes Alfa (code 1) and a
// new security, Zeta, takes the free code: each acts on the archive as it is
// now, writes nothing into Zeta and tells the user.
#include "AmbienteShell.h"
#include "chart/Grafico.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include "core/DBDatiScrittura.h"
#include "core/DBDatiTrading.h"
#include "dataimport/GruppiUtente.h"
#include "dataimport/frmGestioneGruppi.h"
#include "dataimport/frmTitoli.h"
#include "shell/frmPrincipale.h"
#include "trading/STS.h"
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

namespace {

// The securities window shows tickers and descriptions.
void tickerEDescrizione() { BancaDati().exec("UPDATE Titolo SET desc_yahoo = desc_titolo, cod_yahoo = upper(desc_titolo)"); }

// This helper expects the query to return a row and reads its first column.
int conta(const char *sql)
{
    auto st = BancaDati().prepare(QString::fromUtf8(sql));
    st.next();
    return st.integer(0);
}

class FinestreArchivioCambiatoTest : public AmbienteShell {};

TEST_F(FinestreArchivioCambiatoTest, EachWindowActsOnTheArchiveAsItIsNow)
{
    // Each case opens its window on Alfa and returns the user's command.
    using Comando = std::function<void()>;
    const struct {
        const char *finestra;
        // apri runs before the archive changes, and the command it returns runs after the change.
        std::function<Comando(frmPrincipale &, Grafico &)> apri;
    } casi[] = {
        {"chart: delete results", [](frmPrincipale &, Grafico &g) { return Comando([&g] { g.TS_SingoloTitoloDelResult(); }); }},
        {"chart: save", [](frmPrincipale &, Grafico &g) {
             return Comando([&g] {
                 // Saving the chart settings is expected to fail for the vanished security.
                 EXPECT_FALSE(g.SalvaImpostazioneGrafico());
                 g.SalvaTrends();
             });
         }},
        {"trading dialog", [](frmPrincipale &, Grafico &g) {
             // The dialog is opened on Alfa before the change, so the OK press happens afterwards.
             g.TS_MEDIAMOBILEFormExecute();
             return Comando([] { STS::Istanza().OKButton->click(); });
         }},
        {"securities window", [](frmPrincipale &w, Grafico &) {
             // Created on the heap and deleted on close, so the window outlives this lambda and
             // goes away when its command closes it.
             auto *t = new frmTitoli(&w);
             t->setAttribute(Qt::WA_DeleteOnClose);
             const QList<QTableWidgetItem *> alfa = t->dbgTitoli->findItems("Alfa", Qt::MatchExactly);
             EXPECT_EQ(alfa.size(), 1);
             t->dbgTitoli->selectRow(alfa.value(0)->row());
             return Comando([t] {
                 t->EliminaTitoli();
                 t->close();
             });
         }},
        {"groups window", [](frmPrincipale &w, Grafico &) {
             auto *gg = new frmGestioneGruppi(&w, QString());
             gg->setAttribute(Qt::WA_DeleteOnClose);
             const int i = gg->cmbGruppoUtente->findText("Preferiti");
             gg->cmbGruppoUtente->setCurrentIndex(i);
             // Emitting activated loads the group's members, since setCurrentIndex alone does not
             // emit it.
             emit gg->cmbGruppoUtente->activated(i);
             EXPECT_EQ(gg->lstTarget->count(), 1);
             return Comando([gg] {
                 gg->Applica();
                 gg->close();
             });
         }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.finestra);
        // Drops the previous round's main window before the archive is rebuilt.
        principale.reset();
        // The database is opened explicitly for the setup writes, since showing the chart closes
        // it and its load opens it again.
        DBDati::ApriBancaDati(cartella->file("dati"));
        // Clears the previous round's securities and group, so every round starts from the same
        // archive.
        for (int16_t cod : {1, 2})
            DBDati::EliminaTitolo(cod);
        DBDati::EliminaGruppoUtente("Preferiti");
        AggiungiTitoloConDati(1, "Alfa");
        AggiungiTitoloConDati(2, "Beta");
        tickerEDescrizione();
        ASSERT_TRUE(GruppiUtente::Salva("Preferiti", {{"Alfa", 1}}));
        Grafico *g = MostraGrafico("Alfa");
        ASSERT_NE(g, nullptr);
        const Comando comando = c.apri(*principale, *g);

        // The change made behind the open window: Alfa is deleted and Zeta takes code 1 with one
        // type-1 parameter row.
        DBDati::EliminaTitolo(1);
        AggiungiTitoloConDati(1, "Zeta");
        tickerEDescrizione();
        DBDati::SostituisciParametriTS(1, 1, {{"Titolo", "Zeta"}});
        // Only the messages from the command itself are checked.
        messaggi.messaggi.clear();
        comando();

        // Zeta must be intact: its name, its one parameter row, no trading periods, no chart
        // settings, and no membership in Preferiti.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM Titolo WHERE cod_titolo = 1 AND desc_titolo = 'Zeta'"), 1);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM Titolo_TS_Parameters WHERE cod_titolo = 1"), 1);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM Trading_Periodo WHERE cod_titolo = 1"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM ImpostazioneGraficoTitolo WHERE cod_titolo = 1"), 0);
        EXPECT_EQ(GruppiUtente::Membri("Preferiti"), std::vector<VoceTitolo>());
        const QStringList detti = messaggi.testi();
        // The last message must name the vanished Alfa.
        EXPECT_TRUE(!detti.isEmpty() && detti.back().startsWith("Il titolo Alfa non esiste più"))
            << detti.join(u'|').toStdString();
    }
}

} // namespace
