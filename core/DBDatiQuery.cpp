/*
 * Read procedures of the archive, all on the BancaDati() connection. Each Apri function prepares
 * fixed SQL, binds its parameters and returns the statement before its first step, so the caller
 * drives it with next(). The Leggi functions go through primoValore, which steps once and returns
 * the first column or a null QVariant. Text parameters are trimmed with testo except the security
 * names given to ApriDatiTitolo, ApriTrendTitolo and ApriImpostazioneGrafico, which are bound as
 * passed.
 */
#include "core/DBDatiQuery.h"
#include "core/BancaDati.h"
#include "core/Globale.h"
#include "core/Internationalization.h"
#include "core/Numeri.h"
#include "core/SchemaArchivio.h"
#include <array>

namespace DBDati {

namespace {

// The SQL text is read as Latin-1, one character per byte, so statements passed here must keep to
// that character set.
SqlStatement prepara(const char *sql) { return BancaDati().prepare(QString::fromLatin1(sql)); }

// Text values that once went into SQL text were trimmed of blanks first.
QString testo(const QString &s) { return Globale::TogliSpazi(s); }

// First column of the first row, NULL on no row. An archive error goes to the
// caller: read as "no value" it would give a new row the key of an existing one.
template <typename Binder>
QVariant primoValore(const char *sql, Binder lega)
{
    auto st = prepara(sql);
    lega(st);
    // Only the first row is read. If several rows match, for example two securities sharing a
    // cod_yahoo, the rest are ignored.
    if (st.next())
        return st.value(0);
    return QVariant();
}

} // namespace

SqlStatement ApriDatiTitolo(const QString &nome)
{
    // Inner joins: a price row whose cod_giorno has no Giorno row is left out. A name with no
    // security gives no rows, not an error.
    auto st = prepara(
        "SELECT g.Data AS Data, c.Apertura AS Apertura, c.Chiusura AS Chiusura, c.Max AS Massimo, "
        "c.Min AS Minimo, c.QtaScambiate AS Volume "
        "FROM Titolo t JOIN Chiusura c ON c.cod_titolo = t.cod_titolo "
        "JOIN Giorno g ON g.cod_giorno = c.cod_giorno "
        "WHERE t.desc_titolo = ?1 ORDER BY g.Data");
    st.bind(1, nome);
    return st;
}

SqlStatement ApriTrendTitolo(const QString &nome)
{
    // Rows come back in rowid order. SalvaTrendTitolo deletes and then inserts in vector order, so
    // new rows get rising rowids and the saved order is kept.
    auto st = prepara(
        "SELECT r.ValoreInizio AS ValoreInizio, r.cod_GiornoInizio AS cod_GiornoInizio, "
        "r.ValoreFine AS ValoreFine, r.cod_GiornoFine AS cod_GiornoFine, r.Colore AS colore, "
        "r.Infinito AS Infinito "
        "FROM Titolo t JOIN Trend r ON r.cod_titolo = t.cod_titolo "
        "WHERE t.desc_titolo = ?1 ORDER BY r.rowid");
    st.bind(1, nome);
    return st;
}

SqlStatement ApriImpostazioneGrafico(const QString &nome)
{
    // num_riga is the 0, 1, 2 counter written by SalvaImpostazioneGrafico.
    auto st = prepara(
        "SELECT i.tipo_valore AS Tipo_Valore, i.valore AS Valore "
        "FROM Titolo t JOIN ImpostazioneGraficoTitolo i ON i.cod_titolo = t.cod_titolo "
        "WHERE t.desc_titolo = ?1 ORDER BY i.num_riga");
    st.bind(1, nome);
    return st;
}

SqlStatement ApriDatiTS(int16_t cod, int16_t tipo)
{
    // Order follows the ordine column. A security with no parameters of that type gives no rows.
    auto st = prepara(
        "SELECT nomeparametro, valoreparametro FROM Titolo_TS_Parameters "
        "WHERE cod_titolo = ?1 AND tipo_ts = ?2 ORDER BY ordine");
    st.bind(1, cod).bind(2, tipo);
    return st;
}

SqlStatement ApriElencoTitoli()
{
    // Grouping on all seven columns makes identical lines collapse into one. Because cod_titolo is
    // among them, two securities are never merged. The sort is by desc_titolo, then desc_yahoo.
    return prepara(
        "SELECT desc_titolo AS desc_Titolo, desc_yahoo, nome_gruppo_titolo AS Nome_Gruppo_Titolo, "
        "nome_gruppo_titolo_2 AS Nome_Gruppo_Titolo_2, nome_gruppo_titolo_3 AS Nome_Gruppo_Titolo_3, "
        "nome_gruppo_titolo_4 AS Nome_Gruppo_Titolo_4, cod_titolo "
        "FROM Titolo GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 1, 2");
}

SqlStatement ApriTitoliMercato(const QString &mercato)
{
    // Only the first group column is compared with mercato. A security with that market in group 2
    // to 4 is not listed.
    auto st = prepara(
        "SELECT desc_titolo AS desc_Titolo, desc_yahoo, nome_gruppo_titolo AS Nome_Gruppo_Titolo, cod_titolo "
        "FROM Titolo WHERE nome_gruppo_titolo = ?1 GROUP BY 1, 2, 3, 4 ORDER BY 1, 2");
    st.bind(1, testo(mercato));
    return st;
}

SqlStatement ApriStatisticheTitoli()
{
    const QString titolo = QStringLiteral(
        "SELECT t.cod_titolo AS cod_titolo, t.cod_yahoo AS cod_yahoo, t.desc_yahoo AS desc_yahoo, "
        "t.nome_gruppo_titolo AS Nome_Gruppo_Titolo, t.nome_gruppo_titolo_2 AS Nome_Gruppo_Titolo_2, "
        "t.nome_gruppo_titolo_3 AS Nome_Gruppo_Titolo_3, t.nome_gruppo_titolo_4 AS Nome_Gruppo_Titolo_4, ");
    // The count and the ends are kept beside the rows (SchemaArchivio):
    // one line a security, whatever the number of rows. An archive the
    // start-up has not yet brought up to date has only its rows.
    if (SchemaArchivio::HaStatisticaTitoli(BancaDati()))
        return BancaDati().prepare(
            titolo + QStringLiteral("s.MinData AS MinData, s.MaxData AS MaxData, s.QtaDati AS QtaDati "
                                    "FROM Titolo t JOIN Statistica_Titolo s ON s.cod_titolo = t.cod_titolo "
                                    "ORDER BY 3, 1"));
    // Without the statistics table, the three values are computed by joining every price row and
    // grouping per security. Either branch leaves out securities with no price row (or no
    // statistics line). Columns 3 and 1 sort by desc_yahoo, then cod_titolo.
    return BancaDati().prepare(titolo + QStringLiteral("MIN(g.Data) AS MinData, MAX(g.Data) AS MaxData, "
                                                       "COUNT(*) AS QtaDati "
                                                       "FROM Titolo t JOIN Chiusura c ON c.cod_titolo = t.cod_titolo "
                                                       "JOIN Giorno g ON g.cod_giorno = c.cod_giorno "
                                                       "GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 3, 1"));
}

SqlStatement ApriMercati()
{
    return prepara("SELECT nome_gruppo_titolo AS Nome_Gruppo_Titolo FROM Gruppo_Titolo ORDER BY 1");
}

SqlStatement ApriTitolo(int16_t cod)
{
    // SELECT * gives the table's own column order, so callers should read by name.
    auto st = prepara("SELECT * FROM Titolo WHERE cod_titolo = ?1");
    st.bind(1, cod);
    return st;
}

SqlStatement ApriTitoloPerCodice(const QString &codice)
{
    auto st = prepara("SELECT * FROM Titolo WHERE cod_yahoo = ?1");
    st.bind(1, testo(codice));
    return st;
}

SqlStatement ApriProfili(const QString &tipo)
{
    // There is no ORDER BY, so profiles come in whatever order the engine returns them.
    auto st = prepara("SELECT nome_profilo AS Nome_Profilo FROM Profilo_Importazione WHERE tipo_profilo = ?1");
    st.bind(1, testo(tipo));
    return st;
}

SqlStatement ApriProfiliMetastock() { return ApriProfili(QStringLiteral("Metastock")); }

SqlStatement ApriGruppiUtente()
{
    return prepara("SELECT nome_gruppo_utente AS nome_Gruppo_Utente FROM Gruppo_Utente ORDER BY 1");
}

SqlStatement ApriTitoliGruppoUtente(const QString &gruppo)
{
    // Inner joins drop a member whose security or group row is missing.
    auto st = prepara(
        "SELECT g.nome_gruppo_utente AS nome_Gruppo_Utente, m.cod_titolo AS cod_titolo, t.desc_titolo AS desc_titolo "
        "FROM Gruppo_Utente g JOIN Titolo_Gruppo_Utente m ON m.nome_gruppo_utente = g.nome_gruppo_utente "
        "JOIN Titolo t ON t.cod_titolo = m.cod_titolo "
        "WHERE g.nome_gruppo_utente = ?1 ORDER BY 3");
    st.bind(1, testo(gruppo));
    return st;
}

SqlStatement ApriTitoliConTS(int16_t tipo)
{
    // Grouping collapses the many parameter rows of one security into a single line.
    auto st = prepara(
        "SELECT t.desc_titolo AS desc_Titolo, p.tipo_ts AS Tipo_TS "
        "FROM Titolo t JOIN Titolo_TS_Parameters p ON p.cod_titolo = t.cod_titolo "
        "WHERE p.tipo_ts = ?1 GROUP BY 1, 2 ORDER BY 1");
    st.bind(1, tipo);
    return st;
}

SqlStatement ApriSplitTitolo(int16_t cod)
{
    auto st = prepara(
        "SELECT cod_titolo, DataSplit, NumAzioniIniziale, NumAzioniFinale, FattoreMoltiplicativo, DataPrimoValore "
        "FROM Split WHERE cod_titolo = ?1 ORDER BY DataSplit");
    st.bind(1, cod);
    return st;
}

SqlStatement ApriSplitData(int16_t cod, const QDate &data)
{
    // Matches only a split on exactly that date.
    auto st = prepara(
        "SELECT cod_titolo, DataSplit, NumAzioniIniziale, NumAzioniFinale, FattoreMoltiplicativo, DataPrimoValore "
        "FROM Split WHERE cod_titolo = ?1 AND DataSplit = ?2");
    st.bind(1, cod).bind(2, data);
    return st;
}

QVariant LeggiCodGiorno(const QDate &data)
{
    return primoValore("SELECT cod_giorno FROM Giorno WHERE Data = ?1", [&](SqlStatement &s) { s.bind(1, data); });
}

QVariant LeggiAperturaGiorno(int16_t cod, int16_t codGiorno)
{
    return primoValore("SELECT Apertura FROM Chiusura WHERE cod_titolo = ?1 AND cod_giorno = ?2",
                       [&](SqlStatement &s) { s.bind(1, cod).bind(2, codGiorno); });
}

QVariant LeggiCodTitoloPerNome(const QString &nome)
{
    return primoValore("SELECT cod_titolo FROM Titolo WHERE desc_titolo = ?1",
                       [&](SqlStatement &s) { s.bind(1, testo(nome)); });
}

QVariant LeggiCodTitoloPerCodice(const QString &codice)
{
    return primoValore("SELECT cod_titolo FROM Titolo WHERE cod_yahoo = ?1",
                       [&](SqlStatement &s) { s.bind(1, testo(codice)); });
}

QVariant LeggiNomeTitolo(int16_t cod)
{
    return primoValore("SELECT desc_titolo FROM Titolo WHERE cod_titolo = ?1", [&](SqlStatement &s) { s.bind(1, cod); });
}

QVariant LeggiGruppoTitolo(int16_t cod, int gruppo)
{
    static constexpr std::array<const char *, 4> sql{
        "SELECT nome_gruppo_titolo FROM Titolo WHERE cod_titolo = ?1",
        "SELECT nome_gruppo_titolo_2 FROM Titolo WHERE cod_titolo = ?1",
        "SELECT nome_gruppo_titolo_3 FROM Titolo WHERE cod_titolo = ?1",
        "SELECT nome_gruppo_titolo_4 FROM Titolo WHERE cod_titolo = ?1",
    };
    // Only 1 to 4 are valid. Any other value returns null without a query. For example, gruppo 3
    // picks sql[2] and reads nome_gruppo_titolo_3. The column name comes from a fixed table and is
    // never built into the SQL from the argument.
    if (gruppo < 1 || gruppo > 4)
        return QVariant();
    return primoValore(sql[static_cast<size_t>(gruppo - 1)], [&](SqlStatement &s) { s.bind(1, cod); });
}

QVariant LeggiMassimoCodTitolo()
{
    // MAX over an empty table still yields one row, with NULL as its value. So an empty archive
    // gives the NULL from that row, not the "no row" path.
    return primoValore("SELECT MAX(cod_titolo) FROM Titolo", [](SqlStatement &) {});
}

QVariant LeggiMassimoCodGiorno()
{
    return primoValore("SELECT MAX(cod_giorno) FROM Giorno", [](SqlStatement &) {});
}

QString LeggiDescTitolo(int16_t cod)
{
    auto st = prepara("SELECT desc_titolo FROM Titolo WHERE cod_titolo = ?1");
    st.bind(1, cod);
    // Unlike the Leggi functions, a missing code here throws DbError 3021 with the translated
    // message.
    if (!st.next())
        throw DbError(3021, Internationalization::TraduciMessaggio(QStringLiteral("Nessun record corrente.")));
    return st.text(0);
}

int16_t TrovaTitoloTicker(const QString &ticker, const QString &profilo)
{
    auto st = prepara(
        "SELECT cod_titolo FROM Profilo_Importazione_Ticker_Titolo WHERE Ticker = ?1 AND Nome_profilo = ?2");
    st.bind(1, testo(ticker)).bind(2, testo(profilo));
    // Both no link and a NULL cod_titolo give -1. The 64-bit value read is narrowed through
    // Numeri::Int16.
    if (!st.next() || st.isNull(0))
        return -1;
    return Numeri::Int16(st.int64(0));
}

} // namespace DBDati
