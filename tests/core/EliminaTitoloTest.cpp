/*
 * Checks that deleting a security removes the rows tied to its code in each dependent table and
 * leaves a second security untouched. It also checks that a later security reusing the freed code
 * inherits no old links. The fixture gives two securities the same set of rows: prices, trend,
 * chart setting, split, group membership, import ticker, trading-system parameters and results. A
 * helper sums their rows table by table. A second test makes the delete fail through a trigger and
 * expects every count unchanged.
 */
#include "ArchivioProva.h"
#include "core/DBDatiGrafico.h"
#include "core/DBDatiQuery.h"
#include "core/DBDatiScrittura.h"
#include "core/DBDatiSplit.h"

namespace {

class EliminaTitoloTest : public ArchivioProva {
protected:
    // Every kind of row a security can own.
    void popola(int cod, const QString &nome)
    {
        titolo(cod, nome);
        prezzo(cod, QDate(2024, 1, 2), 1, 2, 1, 2, 10);
        prezzo(cod, QDate(2024, 1, 3), 2, 3, 2, 3, 20);
        DBDati::SalvaTrendTitolo(nome, static_cast<int16_t>(cod), {{QDate(2024, 1, 2), 1, QDate(2024, 1, 3), 2, 0, false}});
        DBDati::SalvaImpostazioneGrafico(static_cast<int16_t>(cod), {{"TIPO_VISUALIZZAZIONE", "1"}});
        DBDati::InserisciSplit(static_cast<int16_t>(cod), QDate(2024, 1, 3), 1, 2, 1, QDate());
        DBDati::AggiungiTitoloGruppoUtente(QStringLiteral("Preferiti"), static_cast<int16_t>(cod));
        DBDati::AssociaTicker(nome, QStringLiteral("Prof"), static_cast<int16_t>(cod));
        // ?1 is a numbered SQLite parameter, bound to the code before run().
        auto p = BancaDati().prepare(QStringLiteral(
            "INSERT INTO Titolo_TS_Parameters (cod_titolo, tipo_ts, nomeparametro, valoreparametro, ordine) "
            "VALUES (?1, 1, 'n', 'v', 0)"));
        p.bind(1, cod).run();
        auto t = BancaDati().prepare(QStringLiteral(
            "INSERT INTO Trading_Result (cod_titolo, tipo_ts, giorni_ts, data_acq, valore_acq, data_ven, valore_ven) "
            "VALUES (?1, 1, '5', '2024-01-02', 1, '2024-01-03', 2)"));
        t.bind(1, cod).run();
    }
    static int righe(int cod)
    {
        // Titolo itself is in the list, so an intact code also counts its own row and a fully
        // deleted code counts 0.
        static const char *const tabelle[] = {"Chiusura", "Trend", "ImpostazioneGraficoTitolo", "Split",
                                              "Titolo_Gruppo_Utente", "Profilo_Importazione_Ticker_Titolo",
                                              "Titolo_TS_Parameters", "Trading_Result", "Titolo"};
        int n = 0;
        for (const char *t : tabelle) {
            // A table name cannot be bound as a parameter, so it is spliced in with arg while the
            // code stays bound.
            auto st = BancaDati().prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cod_titolo = ?1").arg(QLatin1String(t)));
            st.bind(1, cod);
            // COUNT(*) yields exactly one row, so next() needs no check.
            st.next();
            n += st.integer(0);
        }
        return n;
    }
    void SetUp() override
    {
        ArchivioProva::SetUp();
        DBDati::AggiungiGruppoUtente(QStringLiteral("Preferiti"));
        DBDati::AggiungiProfilo(QStringLiteral("Prof"), QStringLiteral("Metastock"));
        // Both securities get identical rows, so their totals can be compared directly before the
        // delete.
        popola(4, QStringLiteral("Resta"));
        popola(5, QStringLiteral("Va'via"));
    }
};

TEST_F(EliminaTitoloTest, RemovesEveryRowAndANewSecurityWithTheCodeInheritsNothing)
{
    const int resta = righe(4);
    // Equal totals show the fixture filled both codes alike before anything is removed.
    ASSERT_EQ(righe(5), resta);
    DBDati::EliminaTitolo(5);
    EXPECT_EQ(righe(5), 0);
    EXPECT_EQ(righe(4), resta);
    EXPECT_EQ(messaggi.attese, 0); // the hourglass went back

    // The next security takes the freed code.
    const int nuovo = DBDati::LeggiMassimoCodTitolo().toInt() + 1;
    EXPECT_EQ(nuovo, 5);
    // The new security takes the deleted one's name as its third argument, yet the ticker lookup
    // below must still find nothing.
    titolo(nuovo, QStringLiteral("Nuovo"), QStringLiteral("Va'via"));
    EXPECT_EQ(DBDati::TrovaTitoloTicker(QStringLiteral("Va'via"), QStringLiteral("Prof")), -1);
    auto membri = DBDati::ApriTitoliGruppoUtente(QStringLiteral("Preferiti"));
    ASSERT_TRUE(membri.next());
    EXPECT_EQ(membri.value(QStringLiteral("desc_titolo")).toString(), "Resta");
    EXPECT_FALSE(membri.next());
    EXPECT_FALSE(DBDati::ApriTrendTitolo(QStringLiteral("Nuovo")).next());
    EXPECT_FALSE(DBDati::ApriImpostazioneGrafico(QStringLiteral("Nuovo")).next());
}

TEST_F(EliminaTitoloTest, AFailureChangesNothing)
{
    // The trigger aborts any delete from Titolo, so EliminaTitolo fails. The unchanged count
    // afterwards shows no dependent row was removed either.
    esegui("CREATE TRIGGER blocca BEFORE DELETE ON Titolo BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    const int prima = righe(5);
    EXPECT_THROW(DBDati::EliminaTitolo(5), DbError);
    EXPECT_EQ(righe(5), prima);
    // The wait indicator is released on the failing path as well.
    EXPECT_EQ(messaggi.attese, 0);
}

} // namespace
