/*
 * Tests the chart window's commands that act on the security itself: deleting its stored trading
 * results, opening the related windows, and reloading it after its prices change. The fixture
 * writes two 60-day securities and gives each three Trading_Result rows and three
 * Titolo_TS_Parameters rows. It then opens ACME's chart, so the second security, ALTRO, shows
 * whether a deletion reaches beyond the first.
 */
#include "ArchivioGrafico.h"
#include "chart/Grafico.h"

using namespace archivio_grafico;

namespace {
// Sums one security's Trading_Result and Titolo_TS_Parameters rows; the fixture starts each
// security at 6.
int risultati(int16_t cod)
{
    auto st = BancaDati().prepare(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM Trading_Result WHERE cod_titolo = ?1)"
        " + (SELECT COUNT(*) FROM Titolo_TS_Parameters WHERE cod_titolo = ?1)"));
    st.bind(1, static_cast<int>(cod));
    st.next();
    return st.integer(0);
}

class ComandiTitolo : public ArchivioGrafico {
protected:
    void SetUp() override {
        ArchivioGrafico::SetUp();
        titolo(1, "ACME", giorni(QDate(2003, 1, 2), 60));
        titolo(2, "ALTRO", giorni(QDate(2003, 1, 2), 60));
        for (int16_t cod : {1, 2})
            for (int16_t tipo : {1, 2, 3}) {
                auto r = BancaDati().prepare(QStringLiteral(
                    "INSERT INTO Trading_Result (cod_titolo, tipo_ts, giorni_ts) VALUES (?1, ?2, '10')"));
                r.bind(1, static_cast<int>(cod)).bind(2, static_cast<int>(tipo));
                r.run();
                auto p = BancaDati().prepare(QStringLiteral(
                    "INSERT INTO Titolo_TS_Parameters (cod_titolo, tipo_ts, nomeparametro, ordine) VALUES (?1, ?2, 'x', 1)"));
                p.bind(1, static_cast<int>(cod)).bind(2, static_cast<int>(tipo));
                p.run();
            }
        g_.resize(600, 400);
        g_.setNometitolo("ACME");
    }
    Grafico g_;
};
} // namespace

TEST_F(ComandiTitolo, RisultatiEliminatiSoloDiQuestoTitolo)
{
    // The first command removes two of ACME's six rows, and the second removes the rest, while
    // ALTRO keeps all six.
    g_.TS_MeltsDelResult();
    EXPECT_EQ(risultati(1), 4);
    g_.TS_SingoloTitoloDelResult();
    EXPECT_EQ(risultati(1), 0);
    EXPECT_EQ(risultati(2), 6);
    ASSERT_EQ(messaggi_.messaggi.size(), 2u);
    EXPECT_EQ(messaggi_.messaggi[1].testo, "Dati Eliminati");
    EXPECT_EQ(messaggi_.messaggi[1].icona, Messaggi::Icona::Informazione);
}

TEST_F(ComandiTitolo, FinestreDeiLivelliSuperiori)
{
    g_.TS_MEDIAMOBILEFormExecute();
    g_.TS_RSIFormExecute();
    g_.TS_MostElementalViewResult();
    g_.ImpostaSplit();
    EXPECT_EQ(principale_.finestre, (QStringList{"TS 1", "TS 3", "Risultati 1 ACME 2", "Split 1"}));
}

TEST_F(ComandiTitolo, ValoriModificatiRicaricatiConIlPeriodoIniziale)
{
    g_.ImpostaGiorni(20);
    // Runs just before the chart reloads, so the reload reads highs that its cached copy does not
    // have.
    principale_.primaDelRicaricamento = [] {
        auto st = BancaDati().prepare(QStringLiteral("UPDATE Chiusura SET Max = 40 WHERE cod_titolo = 1"));
        st.run();
    };
    g_.ModificaDatiTitolo();
    EXPECT_EQ(g_.titolo().Massimo(), 40.0f);
    EXPECT_EQ(g_.titolo().DayVisible(), 60); // the opening period again
}
