#include "core/DBDatiScrittura.h"
#include "core/BancaDati.h"
#include "core/DBDatiEsecuzione.h"
#include "core/DBDatiQuery.h"
#include "core/DBDatiTrading.h"
#include "core/ErroreArchivio.h"
#include "core/Globale.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include <array>

namespace DBDati {

namespace {

SqlStatement prepara(const char *sql) { return BancaDati().prepare(QString::fromLatin1(sql)); }
QString testo(const QString &s) { return Globale::TogliSpazi(s); }

// Runs a writer whose result is a code: a value the archive refuses gives 0.
// A fault of the archive itself (locked, full, damaged) goes to the caller,
// whose "not done" would not tell the user why nor what to do.
template <typename F>
int16_t codice(F scrivi)
{
    try {
        scrivi();
        return Eseguito;
    } catch (const DbError &e) {
        if (ErroreArchivio::DellArchivio(e))
            throw;
        return Fallito;
    } catch (const std::exception &) {
        return Fallito;
    }
}

// A rename that matched no row did nothing: it fails.
void richiediRiga()
{
    if (BancaDati().changes() == 0)
        throw DbError(NessunRecordCorrente, Internationalization::TraduciMessaggio(QStringLiteral("Nessun record corrente.")));
}

} // namespace

void ImpostaMercatiTitolo(const QString &g1, const QString &g2, const QString &g3, const QString &g4, int16_t cod)
{
    auto st = prepara(
        "UPDATE Titolo SET nome_gruppo_titolo = ?1, nome_gruppo_titolo_2 = ?2, "
        "nome_gruppo_titolo_3 = ?3, nome_gruppo_titolo_4 = ?4 WHERE cod_titolo = ?5");
    const std::array<const QString *, 4> gruppi{&g1, &g2, &g3, &g4};
    for (int i = 0; i < 4; ++i) {
        const QString g = testo(*gruppi[static_cast<size_t>(i)]);
        if (g.isEmpty())
            st.bindNull(i + 1);
        else
            st.bind(i + 1, g);
    }
    st.bind(5, cod);
    // A group or a security that is not in the archive changes nothing: the
    // caller hears of it.
    try {
        EseguiRigoroso(st);
    } catch (const DbError &e) {
        if (!ErroreDiVincolo(e))
            throw;
        throw DbError(e.numero(), Internationalization::TraduciMessaggio(
                                      QStringLiteral("Uno dei gruppi scelti non è nell'archivio")));
    }
    if (BancaDati().changes() == 0)
        throw DbError(NessunRecordCorrente,
                      Internationalization::TraduciMessaggio(QStringLiteral("Il titolo non è più nell'archivio")));
}

void AggiungiGruppoMercato(const QString &mercato)
{
    const QString nome = testo(mercato);
    if (nome.isEmpty())
        return;
    auto st = prepara("INSERT OR IGNORE INTO Gruppo_Titolo (nome_gruppo_titolo) VALUES (?1)");
    st.bind(1, nome);
    EseguiSemplice(st);
}

int16_t AssociaTicker(const QString &ticker, const QString &profilo, int16_t cod)
{
    bool presente = false;
    const int16_t esito = codice([&] {
        presente = TrovaTitoloTicker(ticker, profilo) != -1;
        if (presente)
            return;
        // Strict: a profile or a security that is not there fails the link.
        auto st = prepara(
            "INSERT INTO Profilo_Importazione_Ticker_Titolo (Nome_profilo, Ticker, cod_titolo) VALUES (?1, ?2, ?3)");
        st.bind(1, testo(profilo)).bind(2, testo(ticker)).bind(3, cod);
        EseguiRigoroso(st);
    });
    return presente ? Rifiutato : esito;
}

int16_t DisassociaTicker(const QString &ticker, const QString &profilo)
{
    return codice([&] {
        auto st = prepara("DELETE FROM Profilo_Importazione_Ticker_Titolo WHERE Ticker = ?1 AND Nome_profilo = ?2");
        st.bind(1, testo(ticker)).bind(2, testo(profilo));
        EseguiSemplice(st);
    });
}

int16_t AggiungiProfilo(const QString &nome, const QString &tipo)
{
    return codice([&] {
        auto st = prepara("INSERT OR IGNORE INTO Profilo_Importazione (nome_profilo, tipo_profilo) VALUES (?1, ?2)");
        st.bind(1, testo(nome)).bind(2, testo(tipo));
        EseguiSemplice(st);
    });
}

int16_t RinominaProfilo(const QString &nuovo, const QString &vecchio, const QString &tipo)
{
    return codice([&] {
        auto st = prepara(
            "UPDATE Profilo_Importazione SET nome_profilo = ?1 WHERE nome_profilo = ?2 AND tipo_profilo = ?3");
        st.bind(1, testo(nuovo)).bind(2, testo(vecchio)).bind(3, testo(tipo));
        EseguiRigoroso(st);
        richiediRiga();
    });
}

int16_t EliminaProfilo(const QString &nome, const QString &tipo)
{
    return codice([&] {
        auto st = prepara("DELETE FROM Profilo_Importazione WHERE nome_profilo = ?1 AND tipo_profilo = ?2");
        st.bind(1, testo(nome)).bind(2, testo(tipo));
        EseguiSemplice(st);
    });
}

int16_t AggiungiGruppoUtente(const QString &gruppo)
{
    return codice([&] {
        auto st = prepara("INSERT INTO Gruppo_Utente (nome_gruppo_utente) VALUES (?1)");
        st.bind(1, testo(gruppo));
        EseguiRigoroso(st);
    });
}

int16_t RinominaGruppoUtente(const QString &nuovo, const QString &vecchio)
{
    return codice([&] {
        auto st = prepara("UPDATE Gruppo_Utente SET nome_gruppo_utente = ?1 WHERE nome_gruppo_utente = ?2");
        st.bind(1, testo(nuovo)).bind(2, testo(vecchio));
        EseguiRigoroso(st);
        richiediRiga();
    });
}

int16_t EliminaGruppoUtente(const QString &gruppo)
{
    return codice([&] {
        auto st = prepara("DELETE FROM Gruppo_Utente WHERE nome_gruppo_utente = ?1");
        st.bind(1, testo(gruppo));
        EseguiSemplice(st);
    });
}

bool AggiungiTitoloGruppoUtente(const QString &gruppo, int16_t cod)
{
    // A member already there is kept; a group or a security that is not there
    // fails.
    return codice([&] {
        auto st = prepara("INSERT OR IGNORE INTO Titolo_Gruppo_Utente (nome_gruppo_utente, cod_titolo) VALUES (?1, ?2)");
        st.bind(1, testo(gruppo)).bind(2, cod);
        EseguiRigoroso(st);
    }) == Eseguito;
}

void EliminaRisultatiTS(int16_t cod, int16_t tipo)
{
    // A run's parameters and its trades go together or stay together.
    TransazioneArchivio transazione;
    // cod -1 matches every security.
    auto st = prepara("DELETE FROM Titolo_TS_Parameters WHERE tipo_ts = ?1 AND (?2 = -1 OR cod_titolo = ?2)");
    st.bind(1, tipo).bind(2, cod);
    EseguiSemplice(st);
    EliminaTradeNellaTransazione(cod, tipo);
    transazione.commit();
}

void EliminaTitolo(int16_t cod)
{
    // Codes are given again to new securities: nothing of this one may stay.
    // Its line of statistics goes before its rows, so that their trigger has
    // no first day to look up again row after row.
    static constexpr std::array<const char *, 9> sql{
        "DELETE FROM ImpostazioneGraficoTitolo WHERE cod_titolo = ?1",
        "DELETE FROM Trend WHERE cod_titolo = ?1",
        "DELETE FROM Titolo_TS_Parameters WHERE cod_titolo = ?1",
        "DELETE FROM Statistica_Titolo WHERE cod_titolo = ?1",
        "DELETE FROM Chiusura WHERE cod_titolo = ?1",
        "DELETE FROM Split WHERE cod_titolo = ?1",
        "DELETE FROM Titolo_Gruppo_Utente WHERE cod_titolo = ?1",
        "DELETE FROM Profilo_Importazione_Ticker_Titolo WHERE cod_titolo = ?1",
        "DELETE FROM Titolo WHERE cod_titolo = ?1",
    };
    CursoreAttesa attesa;
    TransazioneArchivio transazione;
    EliminaTradeNellaTransazione(cod, -1);
    for (const char *s : sql) {
        auto st = prepara(s);
        st.bind(1, cod);
        EseguiRigoroso(st);
    }
    transazione.commit();
}

} // namespace DBDati
