#include "core/SchemaArchivio.h"
#include "core/Sqlite.h"
#include <QStringList>

namespace SchemaArchivio {
namespace {

// Integer widths of the archive: an overflow fails the write instead of wrapping.
#define INT16(c) " CHECK (" c " BETWEEN -32768 AND 32767)"
#define INT32(c) " CHECK (" c " BETWEEN -2147483648 AND 2147483647)"
// Dates are ISO text YYYY-MM-DD; anything else (a time part, another format) is refused.
#define DATA(c) " CHECK (" c " IS NULL OR date(" c ") IS " c ")"
#define BOOLEANO(c) " CHECK (" c " IN (0, 1))"
#define TESTO30(c) " COLLATE NOCASE CHECK (length(" c ") <= 30)"

// The daily rows live in their key's tree, a security's days side by side:
// one tree to write a row into and to read a security from. Nothing looks a
// row up by its day alone, so no index on cod_giorno (a day is never deleted).
const char *const chiusura =
    "CREATE TABLE Chiusura ("
    " cod_titolo INTEGER NOT NULL" INT16("cod_titolo") " REFERENCES Titolo (cod_titolo),"
    " cod_giorno INTEGER NOT NULL" INT16("cod_giorno") " REFERENCES Giorno (cod_giorno),"
    " Apertura REAL, Chiusura REAL, Min REAL, Max REAL,"
    " QtaScambiate INTEGER" INT32("QtaScambiate") ","
    " PRIMARY KEY (cod_titolo, cod_giorno)) WITHOUT ROWID";

const char *const tabelle12[] = {
    "CREATE TABLE Gruppo_Titolo ("
    " Nome_Gruppo_Titolo TEXT NOT NULL PRIMARY KEY" TESTO30("Nome_Gruppo_Titolo") ")",

    "CREATE TABLE Titolo ("
    " cod_titolo INTEGER NOT NULL PRIMARY KEY" INT16("cod_titolo") ","
    " cod_yahoo TEXT COLLATE NOCASE,"
    " desc_yahoo TEXT,"
    " desc_titolo TEXT COLLATE NOCASE UNIQUE,"
    " nome_gruppo_titolo TEXT" TESTO30("nome_gruppo_titolo")
    " REFERENCES Gruppo_Titolo (Nome_Gruppo_Titolo))",
    "CREATE INDEX Titolo_cod_yahoo ON Titolo (cod_yahoo)",

    "CREATE TABLE Giorno ("
    " cod_giorno INTEGER NOT NULL PRIMARY KEY" INT16("cod_giorno") ","
    " Data TEXT NOT NULL UNIQUE" DATA("Data") ")",

    chiusura,

    "CREATE TABLE Trend ("
    " cod_titolo INTEGER NOT NULL" INT16("cod_titolo") " REFERENCES Titolo (cod_titolo),"
    " cod_GiornoInizio TEXT" DATA("cod_GiornoInizio") ","
    " ValoreInizio REAL,"
    " cod_GiornoFine TEXT" DATA("cod_GiornoFine") ","
    " ValoreFine REAL,"
    " Colore INTEGER" INT32("Colore") ","
    " Infinito INTEGER NOT NULL DEFAULT 0" BOOLEANO("Infinito") ")",
    "CREATE INDEX Trend_cod_titolo ON Trend (cod_titolo)",

    "CREATE TABLE ImpostazioneGraficoTitolo ("
    " cod_titolo INTEGER NOT NULL" INT16("cod_titolo") " REFERENCES Titolo (cod_titolo),"
    " num_riga INTEGER NOT NULL" INT16("num_riga") ","
    " tipo_valore TEXT,"
    " valore TEXT,"
    " PRIMARY KEY (cod_titolo, num_riga))",

    "CREATE TABLE Gruppo_Utente ("
    " nome_Gruppo_Utente TEXT COLLATE NOCASE NOT NULL PRIMARY KEY)",

    // Members go with their group (delete, rename) and with their security,
    // since a deleted security's code is given again to the next one.
    "CREATE TABLE Titolo_Gruppo_Utente ("
    " nome_gruppo_utente TEXT COLLATE NOCASE NOT NULL"
    " REFERENCES Gruppo_Utente (nome_Gruppo_Utente) ON UPDATE CASCADE ON DELETE CASCADE,"
    " cod_titolo INTEGER NOT NULL" INT16("cod_titolo")
    " REFERENCES Titolo (cod_titolo) ON DELETE CASCADE,"
    " PRIMARY KEY (nome_gruppo_utente, cod_titolo))",
    "CREATE INDEX Titolo_Gruppo_Utente_cod_titolo ON Titolo_Gruppo_Utente (cod_titolo)",

    "CREATE TABLE Profilo_Importazione ("
    " nome_profilo TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,"
    " tipo_profilo TEXT)",

    "CREATE TABLE Profilo_Importazione_Ticker_Titolo ("
    " Nome_profilo TEXT COLLATE NOCASE NOT NULL"
    " REFERENCES Profilo_Importazione (nome_profilo) ON UPDATE CASCADE ON DELETE CASCADE,"
    " Ticker TEXT COLLATE NOCASE NOT NULL,"
    " cod_titolo INTEGER" INT16("cod_titolo") " REFERENCES Titolo (cod_titolo) ON DELETE CASCADE,"
    " PRIMARY KEY (Nome_profilo, Ticker))",
    "CREATE INDEX Profilo_Importazione_Ticker_Titolo_cod_titolo"
    " ON Profilo_Importazione_Ticker_Titolo (cod_titolo)",

    "CREATE TABLE Titolo_TS_Parameters ("
    " cod_titolo INTEGER NOT NULL" INT16("cod_titolo") " REFERENCES Titolo (cod_titolo),"
    " tipo_ts INTEGER NOT NULL" INT16("tipo_ts") ","
    " nomeparametro TEXT,"
    " valoreparametro TEXT,"
    " ordine INTEGER" INT16("ordine") ")",
    "CREATE INDEX Titolo_TS_Parameters_titolo_tipo ON Titolo_TS_Parameters (cod_titolo, tipo_ts, ordine)",

    // Compared as text: the greatest cod_versione is the archive's version.
    "CREATE TABLE Versione ("
    " cod_versione TEXT,"
    " desc_versione TEXT)",
};

// The trades of a run fill a block of consecutive numbers in
// Trading_Operazione, one run of numbers per period, and Trading_Periodo
// names each run: a trade row holds only its own values, and a run's old
// trades go as whole blocks, without an index over every trade. Dates are
// Julian day numbers (date(data_acq) shows them). The view Trading_Result
// gives the trades as one table in the shell; inserts into it land in the
// two tables.
#define PROSSIMO_NUMERO \
    "max(coalesce((SELECT max(n) FROM Trading_Operazione), 0)," \
    " coalesce((SELECT ultimo FROM Trading_Periodo ORDER BY primo DESC LIMIT 1), 0)) + 1"
#define GIORNO(c) "CAST(julianday(" c ") + 0.5 AS INTEGER)"
const char *const tabelleTrade[] = {
    "CREATE TABLE Trading_Periodo ("
    " cod_titolo INTEGER NOT NULL" INT16("cod_titolo") " REFERENCES Titolo (cod_titolo),"
    " tipo_ts INTEGER NOT NULL" INT16("tipo_ts") ","
    " giorni_ts TEXT,"
    " primo INTEGER PRIMARY KEY,"
    " ultimo INTEGER NOT NULL CHECK (ultimo >= primo))",
    "CREATE INDEX Trading_Periodo_titolo_tipo ON Trading_Periodo (cod_titolo, tipo_ts)",

    "CREATE TABLE Trading_Operazione ("
    " n INTEGER PRIMARY KEY,"
    " data_acq INTEGER,"
    " valore_acq REAL,"
    " data_ven INTEGER,"
    " valore_ven REAL,"
    " commento TEXT)",
};

const char *const vistaTrade[] = {
    "CREATE VIEW Trading_Result AS SELECT"
    " p.cod_titolo, p.tipo_ts, p.giorni_ts, date(o.data_acq) AS data_acq, o.valore_acq,"
    " date(o.data_ven) AS data_ven, o.valore_ven, o.commento"
    " FROM Trading_Periodo p JOIN Trading_Operazione o ON o.n BETWEEN p.primo AND p.ultimo",

    // Dates are ISO text YYYY-MM-DD here too.
    "CREATE TRIGGER Trading_Result_inserisci INSTEAD OF INSERT ON Trading_Result BEGIN"
    " SELECT RAISE(ABORT, 'data_acq and data_ven must be dates YYYY-MM-DD')"
    " WHERE date(NEW.data_acq) IS NOT NEW.data_acq OR date(NEW.data_ven) IS NOT NEW.data_ven;"
    " INSERT INTO Trading_Operazione (n, data_acq, valore_acq, data_ven, valore_ven, commento) VALUES ("
    PROSSIMO_NUMERO ", " GIORNO("NEW.data_acq") ", NEW.valore_acq, " GIORNO("NEW.data_ven") ","
    " NEW.valore_ven, NEW.commento);"
    " INSERT INTO Trading_Periodo (cod_titolo, tipo_ts, giorni_ts, primo, ultimo)"
    " VALUES (NEW.cod_titolo, NEW.tipo_ts, NEW.giorni_ts, last_insert_rowid(), last_insert_rowid());"
    " END",
};

// The trades of the former single table, in their order, each period's
// rows numbered one after the other.
const char *const copiaTrade[] = {
    "INSERT INTO Trading_Operazione (n, data_acq, valore_acq, data_ven, valore_ven, commento)"
    " SELECT row_number() OVER (ORDER BY cod_titolo, tipo_ts, giorni_ts, rowid), " GIORNO("data_acq") ","
    " valore_acq, " GIORNO("data_ven") ", valore_ven, commento FROM Trading_Result",
    "INSERT INTO Trading_Periodo (cod_titolo, tipo_ts, giorni_ts, primo, ultimo)"
    " SELECT cod_titolo, tipo_ts, giorni_ts, min(n), max(n) FROM (SELECT cod_titolo, tipo_ts, giorni_ts,"
    " row_number() OVER (ORDER BY cod_titolo, tipo_ts, giorni_ts, rowid) AS n FROM Trading_Result)"
    " GROUP BY cod_titolo, tipo_ts, giorni_ts",
    "DROP TABLE Trading_Result",
};

const char *const prossimoNumero = "SELECT " PROSSIMO_NUMERO;

template <size_t N>
void esegui(SqlConnection &db, const char *const (&istruzioni)[N])
{
    for (const char *s : istruzioni)
        db.exec(QString::fromLatin1(s));
}

const char *const colonneGruppi[] = {
    "nome_gruppo_titolo_2 TEXT" TESTO30("nome_gruppo_titolo_2") " REFERENCES Gruppo_Titolo (Nome_Gruppo_Titolo)",
    "nome_gruppo_titolo_3 TEXT" TESTO30("nome_gruppo_titolo_3") " REFERENCES Gruppo_Titolo (Nome_Gruppo_Titolo)",
    "nome_gruppo_titolo_4 TEXT" TESTO30("nome_gruppo_titolo_4") " REFERENCES Gruppo_Titolo (Nome_Gruppo_Titolo)",
};

// The deletion of a security removes its splits first: no cascade here.
const char *const split =
    "CREATE TABLE Split ("
    " cod_titolo INTEGER NOT NULL" INT16("cod_titolo") ","
    " DataSplit TEXT NOT NULL" DATA("DataSplit") ","
    " NumAzioniIniziale INTEGER" INT16("NumAzioniIniziale") ","
    " NumAzioniFinale INTEGER" INT16("NumAzioniFinale") ","
    " FattoreMoltiplicativo REAL,"
    " DataPrimoValore TEXT" DATA("DataPrimoValore") ","
    " CONSTRAINT PKSplit PRIMARY KEY (cod_titolo, DataSplit),"
    " CONSTRAINT FKSplitTitolo FOREIGN KEY (cod_titolo) REFERENCES Titolo (cod_titolo))";

// Each security's rows, first and last day, for the securities list: kept
// by triggers whoever writes the rows, so the list never reads them. A
// security without rows has no line. A deleted first or last day is looked
// up again among the security's rows.
const char *const statistica =
    "CREATE TABLE Statistica_Titolo ("
    " cod_titolo INTEGER NOT NULL PRIMARY KEY,"
    " QtaDati INTEGER NOT NULL CHECK (QtaDati > 0),"
    " MinData TEXT NOT NULL,"
    " MaxData TEXT NOT NULL)";

#define DATE_TITOLO(t) \
    "(SELECT min(g.Data), max(g.Data) FROM Chiusura c JOIN Giorno g ON g.cod_giorno = c.cod_giorno" \
    " WHERE c.cod_titolo = " t ")"
#define AGGIUNGI_RIGA(n) \
    " INSERT INTO Statistica_Titolo (cod_titolo, QtaDati, MinData, MaxData)" \
    " SELECT " n ".cod_titolo, 1, Data, Data FROM Giorno WHERE cod_giorno = " n ".cod_giorno" \
    " ON CONFLICT (cod_titolo) DO UPDATE SET QtaDati = QtaDati + 1," \
    " MinData = min(MinData, excluded.MinData), MaxData = max(MaxData, excluded.MaxData);"
// Only a day at an end, or one with no date, sends the trigger to the rows.
#define TOGLI_RIGA(o) \
    " DELETE FROM Statistica_Titolo WHERE cod_titolo = " o ".cod_titolo AND QtaDati = 1;" \
    " UPDATE Statistica_Titolo SET QtaDati = QtaDati - 1 WHERE cod_titolo = " o ".cod_titolo;" \
    " UPDATE Statistica_Titolo SET (MinData, MaxData) = " DATE_TITOLO(o ".cod_titolo") \
    " WHERE cod_titolo = " o ".cod_titolo AND NOT coalesce((SELECT Data > MinData AND Data < MaxData" \
    " FROM Giorno WHERE cod_giorno = " o ".cod_giorno), 0);"

const char *const conteggioInserimenti =
    "CREATE TRIGGER Chiusura_statistica_inserisci AFTER INSERT ON Chiusura BEGIN" AGGIUNGI_RIGA("NEW") " END";

const char *const triggerStatistica[] = {
    conteggioInserimenti,
    "CREATE TRIGGER Chiusura_statistica_elimina AFTER DELETE ON Chiusura BEGIN" TOGLI_RIGA("OLD") " END",
    "CREATE TRIGGER Chiusura_statistica_sposta AFTER UPDATE OF cod_titolo, cod_giorno ON Chiusura BEGIN"
    TOGLI_RIGA("OLD") AGGIUNGI_RIGA("NEW") " END",
    // A date moved: the securities that hold that day, when it was or becomes an end.
    "CREATE TRIGGER Giorno_statistica AFTER UPDATE OF Data ON Giorno BEGIN"
    " UPDATE Statistica_Titolo SET (MinData, MaxData) = " DATE_TITOLO("Statistica_Titolo.cod_titolo")
    " WHERE (OLD.Data IN (MinData, MaxData) OR NEW.Data < MinData OR NEW.Data > MaxData)"
    " AND EXISTS (SELECT 1 FROM Chiusura c WHERE c.cod_titolo = Statistica_Titolo.cod_titolo"
    " AND c.cod_giorno = NEW.cod_giorno);"
    " END",
};

const char *const riempiStatistica =
    "INSERT INTO Statistica_Titolo (cod_titolo, QtaDati, MinData, MaxData)"
    " SELECT c.cod_titolo, count(*), min(g.Data), max(g.Data)"
    " FROM Chiusura c JOIN Giorno g ON g.cod_giorno = c.cod_giorno GROUP BY c.cod_titolo";

#undef INT16
#undef INT32
#undef DATA
#undef BOOLEANO
#undef TESTO30
#undef GIORNO
#undef PROSSIMO_NUMERO
#undef DATE_TITOLO
#undef AGGIUNGI_RIGA
#undef TOGLI_RIGA

} // namespace

void AggiungiColonneGruppi(SqlConnection &db)
{
    // Each column carries its relation to Gruppo_Titolo.
    for (const char *c : colonneGruppi)
        db.exec(QStringLiteral("ALTER TABLE Titolo ADD COLUMN ") + QString::fromLatin1(c));
}

void CreaTabellaSplit(SqlConnection &db) { db.exec(QString::fromLatin1(split)); }

void CreaTabelleTrade(SqlConnection &db)
{
    esegui(db, tabelleTrade);
    esegui(db, vistaTrade);
}

bool TradeInUnaTabella(SqlConnection &db)
{
    auto st = db.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'Trading_Result'"));
    return st.next();
}

void DividiTrade(SqlConnection &db)
{
    esegui(db, tabelleTrade);
    esegui(db, copiaTrade);
    esegui(db, vistaTrade);
}

QString ProssimoNumeroTrade() { return QString::fromLatin1(prossimoNumero); }

bool ChiusuraConRowid(SqlConnection &db)
{
    auto st = db.prepare(QStringLiteral("SELECT wr FROM pragma_table_list WHERE name = 'Chiusura' AND schema = 'main'"));
    return st.next() && st.int64(0) == 0;
}

void RiscriviChiusura(SqlConnection &db)
{
    // Indexes and triggers a user added stay; the old day index goes.
    QStringList aggiunti;
    {
        auto st = db.prepare(QStringLiteral(
            "SELECT sql FROM sqlite_master WHERE tbl_name = 'Chiusura' AND type IN ('index', 'trigger')"
            " AND sql IS NOT NULL AND name <> 'Chiusura_cod_giorno' ORDER BY type, name"));
        while (st.next())
            aggiunti << st.text(0);
    }
    // The rows wait in a temporary copy while the table is made again under
    // its own name. Nothing is renamed: a rename would also rewrite the
    // triggers and views of other tables that name Chiusura (the days'
    // statistics trigger, a user's view) to the name that then goes.
    db.exec(QStringLiteral("CREATE TEMP TABLE Chiusura_copia AS SELECT cod_titolo, cod_giorno, Apertura, Chiusura,"
                           " Min, Max, QtaScambiate FROM main.Chiusura ORDER BY cod_titolo, cod_giorno"));
    db.exec(QStringLiteral("DROP TABLE main.Chiusura"));
    db.exec(QString::fromLatin1(chiusura));
    db.exec(QStringLiteral("INSERT INTO main.Chiusura (cod_titolo, cod_giorno, Apertura, Chiusura, Min, Max,"
                           " QtaScambiate) SELECT * FROM temp.Chiusura_copia"));
    db.exec(QStringLiteral("DROP TABLE temp.Chiusura_copia"));
    for (const QString &sql : aggiunti)
        db.exec(sql);
}

bool HaStatisticaTitoli(SqlConnection &db) { return db.tableExists(QStringLiteral("Statistica_Titolo")); }

void CreaStatisticaTitoli(SqlConnection &db)
{
    db.exec(QString::fromLatin1(statistica));
    db.exec(QString::fromLatin1(riempiStatistica));
    esegui(db, triggerStatistica);
}

void SospendiConteggioInserimenti(SqlConnection &db)
{
    db.exec(QStringLiteral("DROP TRIGGER IF EXISTS Chiusura_statistica_inserisci"));
}

void RiprendiConteggioInserimenti(SqlConnection &db) { db.exec(QString::fromLatin1(conteggioInserimenti)); }

void ScriviVersione(SqlConnection &db, const QString &versione)
{
    const QString descrizione = QStringLiteral("Versione della banca dati necessaria per Velarix ")
        + (versione == QLatin1String("1.3") ? QStringLiteral("3.5.x") : QStringLiteral("3.x"));
    auto ins = db.prepare(QStringLiteral("INSERT INTO Versione (cod_versione, desc_versione) VALUES (?1, ?2)"));
    ins.bind(1, versione).bind(2, descrizione);
    ins.run();
}

void CreaTabelle(SqlConnection &db, const QString &versione)
{
    const bool v13 = versione == QLatin1String("1.3");
    if (!v13 && versione != QLatin1String("1.2"))
        throw DbError(1, QStringLiteral("Unknown archive version %1: use 1.2 or 1.3").arg(versione));

    esegui(db, tabelle12);
    CreaStatisticaTitoli(db);
    CreaTabelleTrade(db);
    if (v13) {
        AggiungiColonneGruppi(db);
        CreaTabellaSplit(db);
    }
    ScriviVersione(db, versione);
}

} // namespace SchemaArchivio
