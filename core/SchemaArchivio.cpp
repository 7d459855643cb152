#include "core/SchemaArchivio.h"
#include "core/Sqlite.h"

namespace SchemaArchivio {
namespace {

// Integer widths of the archive: an overflow fails the write instead of wrapping.
#define INT16(c) " CHECK (" c " BETWEEN -32768 AND 32767)"
#define INT32(c) " CHECK (" c " BETWEEN -2147483648 AND 2147483647)"
// Dates are ISO text YYYY-MM-DD; anything else (a time part, another format) is refused.
#define DATA(c) " CHECK (" c " IS NULL OR date(" c ") IS " c ")"
#define BOOLEANO(c) " CHECK (" c " IN (0, 1))"
#define TESTO30(c) " COLLATE NOCASE CHECK (length(" c ") <= 30)"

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

    "CREATE TABLE Chiusura ("
    " cod_titolo INTEGER NOT NULL" INT16("cod_titolo") " REFERENCES Titolo (cod_titolo),"
    " cod_giorno INTEGER NOT NULL" INT16("cod_giorno") " REFERENCES Giorno (cod_giorno),"
    " Apertura REAL, Chiusura REAL, Min REAL, Max REAL,"
    " QtaScambiate INTEGER" INT32("QtaScambiate") ","
    " PRIMARY KEY (cod_titolo, cod_giorno))",
    "CREATE INDEX Chiusura_cod_giorno ON Chiusura (cod_giorno)",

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

    "CREATE TABLE Trading_Result ("
    " cod_titolo INTEGER NOT NULL" INT16("cod_titolo") " REFERENCES Titolo (cod_titolo),"
    " tipo_ts INTEGER NOT NULL" INT16("tipo_ts") ","
    " giorni_ts TEXT,"
    " data_acq TEXT" DATA("data_acq") ","
    " valore_acq REAL,"
    " data_ven TEXT" DATA("data_ven") ","
    " valore_ven REAL,"
    " commento TEXT)",
    "CREATE INDEX Trading_Result_titolo_tipo ON Trading_Result (cod_titolo, tipo_ts)",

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

#undef INT16
#undef INT32
#undef DATA
#undef BOOLEANO
#undef TESTO30

} // namespace

void AggiungiColonneGruppi(SqlConnection &db)
{
    // Each column carries its relation to Gruppo_Titolo.
    for (const char *c : colonneGruppi)
        db.exec(QStringLiteral("ALTER TABLE Titolo ADD COLUMN ") + QString::fromLatin1(c));
}

void CreaTabellaSplit(SqlConnection &db) { db.exec(QString::fromLatin1(split)); }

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

    for (const char *s : tabelle12)
        db.exec(QString::fromLatin1(s));
    if (v13) {
        AggiungiColonneGruppi(db);
        CreaTabellaSplit(db);
    }
    ScriviVersione(db, versione);
}

} // namespace SchemaArchivio
