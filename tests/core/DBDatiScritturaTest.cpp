/*
 * Tests the writers that return a code and the ones that throw, on an archive whose SetUp holds
 * securities 0, 1 and 2. The code-returning writers give -1 when the write is done, 0 when it is
 * not, and -2 for a ticker already linked; the group-member writer returns a bool. The
 * table-driven test runs its cases in sequence, each on the state the earlier ones left, counting
 * rows after each. Other tests cover market groups, deleting a run's results, a closed archive and
 * an archive held by another connection, where the fault must come out as a DbError.
 */
#include "ArchivioProva.h"
#include "core/DBDatiQuery.h"
#include "core/DBDatiScrittura.h"
#include <functional>
#include <sqlite3.h>

namespace {

class DBDatiScritturaTest : public ArchivioProva {
protected:
    void SetUp() override
    {
        ArchivioProva::SetUp();
        // Security 0 is a real code, so a lookup that returns 0 can be told apart from -1.
        titolo(0, QStringLiteral("Zero"));
        titolo(1, QStringLiteral("Uno"));
        titolo(2, QStringLiteral("Due"));
    }
};

TEST_F(DBDatiScritturaTest, PlainAndStrictWritersReportTheirCodes)
{
    struct Caso {
        const char *nome;
        std::function<int()> scrivi;
        int atteso;
        const char *conteggio;
        int righe;
    };
    const QString p = QStringLiteral("Prof");
    const QString m = QStringLiteral("Metastock");
    // A duplicate profile or member is skipped and reported done, while a user group differing
    // only in case fails with 0. Tickers are trimmed and compared without case, so ' AAA ' is
    // stored as AAA and 'aaa' meets that link and gets -2. Renames take the new name first, and
    // fail with 0 onto an existing name or from a missing one.
    const Caso casi[] = {
        {"link to no profile fails", [&] { return DBDati::AssociaTicker("AAA", p, 1); }, 0, "SELECT COUNT(*) FROM Profilo_Importazione_Ticker_Titolo", 0},
        {"profile", [&] { return DBDati::AggiungiProfilo(p, m); }, -1, "SELECT COUNT(*) FROM Profilo_Importazione", 1},
        {"link to no security fails", [&] { return DBDati::AssociaTicker("AAA", p, 99); }, 0, "SELECT COUNT(*) FROM Profilo_Importazione_Ticker_Titolo", 0},
        {"duplicate profile skipped", [&] { return DBDati::AggiungiProfilo(p, m); }, -1, "SELECT COUNT(*) FROM Profilo_Importazione", 1},
        {"link", [&] { return DBDati::AssociaTicker(" AAA ", p, 0); }, -1, "SELECT COUNT(*) FROM Profilo_Importazione_Ticker_Titolo WHERE Ticker = 'AAA'", 1},
        {"same link refused", [&] { return DBDati::AssociaTicker("AAA", p, 0); }, -2, "SELECT COUNT(*) FROM Profilo_Importazione_Ticker_Titolo", 1},
        {"other security refused", [&] { return DBDati::AssociaTicker("aaa", p, 2); }, -2, "SELECT cod_titolo FROM Profilo_Importazione_Ticker_Titolo", 0},
        {"unlink nothing", [&] { return DBDati::DisassociaTicker("BBB", p); }, -1, "SELECT COUNT(*) FROM Profilo_Importazione_Ticker_Titolo", 1},
        {"other profile", [&] { return DBDati::AggiungiProfilo("Altro", m); }, -1, "SELECT COUNT(*) FROM Profilo_Importazione", 2},
        {"rename profile onto an existing name fails", [&] { return DBDati::RinominaProfilo("ALTRO", p, m); }, 0, "SELECT COUNT(*) FROM Profilo_Importazione_Ticker_Titolo WHERE Nome_profilo = 'Prof'", 1},
        {"rename of no profile fails", [&] { return DBDati::RinominaProfilo("Nuovo", "Nessuno", m); }, 0, "SELECT COUNT(*) FROM Profilo_Importazione WHERE nome_profilo = 'Nuovo'", 0},
        {"rename profile, links follow", [&] { return DBDati::RinominaProfilo("Nuovo", p, m); }, -1, "SELECT COUNT(*) FROM Profilo_Importazione_Ticker_Titolo WHERE Nome_profilo = 'Nuovo'", 1},
        {"delete profile, links go", [&] { return DBDati::EliminaProfilo("Nuovo", m); }, -1, "SELECT COUNT(*) FROM Profilo_Importazione_Ticker_Titolo", 0},
        {"user group", [&] { return DBDati::AggiungiGruppoUtente("Banche"); }, -1, "SELECT COUNT(*) FROM Gruppo_Utente", 1},
        {"duplicate user group fails (strict)", [&] { return DBDati::AggiungiGruppoUtente("BANCHE"); }, 0, "SELECT COUNT(*) FROM Gruppo_Utente", 1},
        {"member", [&] { return int(DBDati::AggiungiTitoloGruppoUtente("Banche", 1)); }, 1, "SELECT COUNT(*) FROM Titolo_Gruppo_Utente", 1},
        {"duplicate member skipped (plain)", [&] { return int(DBDati::AggiungiTitoloGruppoUtente("Banche", 1)); }, 1, "SELECT COUNT(*) FROM Titolo_Gruppo_Utente", 1},
        {"member of no group fails", [&] { return int(DBDati::AggiungiTitoloGruppoUtente("Nessuno", 2)); }, 0, "SELECT COUNT(*) FROM Titolo_Gruppo_Utente", 1},
        {"member that is no security fails", [&] { return int(DBDati::AggiungiTitoloGruppoUtente("Banche", 99)); }, 0, "SELECT COUNT(*) FROM Titolo_Gruppo_Utente", 1},
        {"second group", [&] { return DBDati::AggiungiGruppoUtente("Auto"); }, -1, "SELECT COUNT(*) FROM Gruppo_Utente", 2},
        {"rename onto an existing name fails", [&] { return DBDati::RinominaGruppoUtente("Auto", "Banche"); }, 0, "SELECT COUNT(*) FROM Titolo_Gruppo_Utente WHERE nome_gruppo_utente = 'Banche'", 1},
        {"rename without a match fails", [&] { return DBDati::RinominaGruppoUtente("X", "Nessuno"); }, 0, "SELECT COUNT(*) FROM Gruppo_Utente WHERE nome_gruppo_utente = 'X'", 0},
        {"rename, members follow", [&] { return DBDati::RinominaGruppoUtente("Credito", "Banche"); }, -1, "SELECT COUNT(*) FROM Titolo_Gruppo_Utente WHERE nome_gruppo_utente = 'Credito'", 1},
        {"delete group, members go", [&] { return DBDati::EliminaGruppoUtente("Credito"); }, -1, "SELECT COUNT(*) FROM Titolo_Gruppo_Utente", 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.scrivi(), c.atteso);
        // For the refused relink, the cod_titolo query expects 0: the link still names security 0,
        // not 2.
        EXPECT_EQ(conta(QString::fromLatin1(c.conteggio)), c.righe);
    }
    // The profile holding the link was deleted, so the ticker no longer finds a security.
    EXPECT_EQ(DBDati::TrovaTitoloTicker(QStringLiteral("AAA"), p), -1);
}

TEST_F(DBDatiScritturaTest, TickerLinkToSecurityZeroIsFound)
{
    ASSERT_EQ(DBDati::AggiungiProfilo(QStringLiteral("P"), QStringLiteral("Metastock")), -1);
    ASSERT_EQ(DBDati::AssociaTicker(QStringLiteral("T"), QStringLiteral("P"), 0), -1);
    // The link to security 0 is found as 0, and an unknown ticker gives -1.
    EXPECT_EQ(DBDati::TrovaTitoloTicker(QStringLiteral("T"), QStringLiteral("P")), 0);
    EXPECT_EQ(DBDati::TrovaTitoloTicker(QStringLiteral("U"), QStringLiteral("P")), -1);
}

TEST_F(DBDatiScritturaTest, MarketGroups)
{
    // Blanks are trimmed. A name differing only in case is not added again, and the first spelling
    // is kept. Empty or blank names add nothing.
    DBDati::AggiungiGruppoMercato(QStringLiteral(" Borsa d'Italia "));
    DBDati::AggiungiGruppoMercato(QStringLiteral("BORSA D'ITALIA"));
    DBDati::AggiungiGruppoMercato(QString());
    DBDati::AggiungiGruppoMercato(QStringLiteral("   "));
    DBDati::AggiungiGruppoMercato(QStringLiteral("Nasdaq"));
    auto st = DBDati::ApriMercati();
    QStringList nomi;
    while (st.next())
        nomi << st.value(QStringLiteral("Nome_Gruppo_Titolo")).toString();
    EXPECT_EQ(nomi, (QStringList{"Borsa d'Italia", "Nasdaq"}));

    // The four names fill the group slots in order, and an empty or blank name leaves its slot
    // NULL.
    DBDati::ImpostaMercatiTitolo(QStringLiteral("Nasdaq"), QString(), QStringLiteral(" "), QString(), 1);
    EXPECT_EQ(DBDati::LeggiGruppoTitolo(1, 1).toString(), "Nasdaq");
    for (int k = 2; k <= 4; ++k)
        EXPECT_TRUE(DBDati::LeggiGruppoTitolo(1, k).isNull()) << k;
    // A group or a security that is not there leaves the rows as they were and says so.
    for (const auto &[gruppo, cod] : {std::pair{"Inesistente", 1}, std::pair{"Nasdaq", 99}}) {
        SCOPED_TRACE(gruppo);
        EXPECT_THROW(DBDati::ImpostaMercatiTitolo(QString::fromLatin1(gruppo), QString(), QString(), QString(),
                                                  static_cast<int16_t>(cod)),
                     DbError);
        // Security 1 keeps Nasdaq after each failed call.
        EXPECT_EQ(DBDati::LeggiGruppoTitolo(1, 1).toString(), "Nasdaq");
    }
    // A second security can hold groups in slots 1 and 2.
    DBDati::ImpostaMercatiTitolo(QStringLiteral("Nasdaq"), QStringLiteral("Borsa d'Italia"), QString(), QString(), 2);
    EXPECT_EQ(DBDati::LeggiGruppoTitolo(2, 2).toString(), "Borsa d'Italia");
}

TEST_F(DBDatiScritturaTest, EliminaRisultatiTSByTypeAndSecurity)
{
    // Two securities times three types, with one parameter row and one trade for each pair.
    for (int cod : {1, 2})
        for (int tipo : {1, 2, 3}) {
            auto p = BancaDati().prepare(QStringLiteral(
                "INSERT INTO Titolo_TS_Parameters (cod_titolo, tipo_ts, nomeparametro, valoreparametro, ordine) "
                "VALUES (?1, ?2, 'n', 'v', 0)"));
            p.bind(1, cod).bind(2, tipo).run();
            auto t = BancaDati().prepare(QStringLiteral(
                "INSERT INTO Trading_Result (cod_titolo, tipo_ts, giorni_ts, data_acq, valore_acq, data_ven, valore_ven) "
                "VALUES (?1, ?2, '5', '2024-01-02', 1, '2024-01-03', 2)"));
            t.bind(1, cod).bind(2, tipo).run();
        }
    // -1 as the security deletes the type for every security. Type 2 leaves both tables, and 6 - 2
    // = 4 trades stay.
    DBDati::EliminaRisultatiTS(-1, 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Titolo_TS_Parameters WHERE tipo_ts = 2")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Trading_Result WHERE tipo_ts = 2")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Trading_Result")), 4);
    // Only security 1, type 3, goes. Security 2 keeps its type-3 trade and its parameters for
    // types 1 and 3.
    DBDati::EliminaRisultatiTS(1, 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Trading_Result WHERE tipo_ts = 3")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Titolo_TS_Parameters WHERE cod_titolo = 2")), 2);
}

// A run's parameters and trades go together: when the trades cannot go,
// the parameters stay too.
TEST_F(DBDatiScritturaTest, EliminaRisultatiTSThatFailsDeletesNothing)
{
    // The trigger rejects every delete from Trading_Periodo, so removing the trade fails.
    esegui("INSERT INTO Titolo_TS_Parameters (cod_titolo, tipo_ts, nomeparametro, valoreparametro, ordine)"
           " VALUES (1, 2, 'n', 'v', 0);"
           "INSERT INTO Trading_Result (cod_titolo, tipo_ts, giorni_ts, data_acq, valore_acq, data_ven, valore_ven)"
           " VALUES (1, 2, '5', '2024-01-02', 1, '2024-01-03', 2);"
           "CREATE TRIGGER Periodo_bloccato BEFORE DELETE ON Trading_Periodo BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    EXPECT_THROW(DBDati::EliminaRisultatiTS(1, 2), DbError);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Titolo_TS_Parameters")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Trading_Result")), 1);
    // The failed delete leaves no transaction open on the connection.
    EXPECT_FALSE(BancaDati().inTransaction());
}

TEST_F(DBDatiScritturaTest, ClosedArchive)
{
    DBDati::ChiudiBancaDati();
    // With no archive open, the code-returning writers give 0 or false, while
    // AggiungiGruppoMercato, EliminaTitolo and the readers throw DbError.
    EXPECT_EQ(DBDati::AggiungiProfilo(QStringLiteral("P"), QStringLiteral("Metastock")), 0);
    EXPECT_EQ(DBDati::AssociaTicker(QStringLiteral("T"), QStringLiteral("P"), 1), 0);
    EXPECT_FALSE(DBDati::AggiungiTitoloGruppoUtente(QStringLiteral("G"), 1));
    EXPECT_THROW(DBDati::AggiungiGruppoMercato(QStringLiteral("M")), DbError);
    EXPECT_THROW(DBDati::EliminaTitolo(1), DbError);
    EXPECT_THROW(DBDati::LeggiMassimoCodTitolo(), DbError);
    EXPECT_THROW(DBDati::ApriDatiTitolo(QStringLiteral("Uno")), DbError);
}

// "Not done" is for values the archive refuses; an archive another program
// holds, full or damaged goes to the caller, who shows what to do about it.
TEST_F(DBDatiScritturaTest, WritersWithACodePassAFaultOfTheArchiveOn)
{
    // A profile and a user group exist, so every writer has something to act on.
    esegui("INSERT INTO Profilo_Importazione (nome_profilo, tipo_profilo) VALUES ('Prof', 'Metastock')");
    esegui("INSERT INTO Gruppo_Utente (nome_gruppo_utente) VALUES ('Banche')");
    const QString p = QStringLiteral("Prof");
    const QString m = QStringLiteral("Metastock");
    const std::pair<const char *, std::function<int()>> scrittori[] = {
        {"AssociaTicker", [&] { return DBDati::AssociaTicker("AAA", p, 1); }},
        {"DisassociaTicker", [&] { return DBDati::DisassociaTicker("AAA", p); }},
        {"AggiungiProfilo", [&] { return DBDati::AggiungiProfilo("Altro", m); }},
        {"RinominaProfilo", [&] { return DBDati::RinominaProfilo("Nuovo", p, m); }},
        {"EliminaProfilo", [&] { return DBDati::EliminaProfilo(p, m); }},
        {"AggiungiGruppoUtente", [&] { return DBDati::AggiungiGruppoUtente("Auto"); }},
        {"RinominaGruppoUtente", [&] { return DBDati::RinominaGruppoUtente("Credito", "Banche"); }},
        {"EliminaGruppoUtente", [&] { return DBDati::EliminaGruppoUtente("Banche"); }},
        {"AggiungiTitoloGruppoUtente", [&] { return int(DBDati::AggiungiTitoloGruppoUtente("Banche", 1)); }},
    };
    SqlConnection altro;
    // altro holds the archive until its ROLLBACK below.
    bloccaDaAltri(altro);
    for (const auto &[nome, scrivi] : scrittori) {
        try {
            const int esito = scrivi();
            ADD_FAILURE() << nome << " gave " << esito << " on a locked archive";
        } catch (const DbError &e) {
            // Each writer must throw a busy error rather than report 0. The mask keeps the primary
            // code of an extended one.
            EXPECT_EQ(e.numero() & 0xff, SQLITE_BUSY) << nome;
        }
    }
    altro.exec(QStringLiteral("ROLLBACK"));
    // Nothing any writer tried was kept, and no transaction stays open.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Profilo_Importazione")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Gruppo_Utente")), 1);
    EXPECT_FALSE(BancaDati().inTransaction());
}

} // namespace
