#pragma once
// The writers of imported prices: the only code that adds trading days,
// daily price rows and imported securities to the archive. Every import path
// and the daily values editor write through one of these objects, which keeps
// its statements prepared on the connection for the life of the object.
#include "core/DBDatiEsecuzione.h"
#include "core/Sqlite.h"
#include "dataimport/FileDatiMetastock.h"
#include <QDate>
#include <QHash>
#include <QString>
#include <QTemporaryFile>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Importa {
public:
    using Gruppi = std::array<QString, 4>;

    explicit Importa(SqlConnection &db);
    SqlConnection &Connessione() { return db_; }

    // A transaction of the writer. The daily rows written in it wait in
    // memory and go to the archive in groups sorted by key, at the latest
    // at commit: an import file lists a day of many securities at a time,
    // the archive keeps each security's days side by side. Without commit
    // the rows waiting go with the transaction.
    class Transazione {
    public:
        explicit Transazione(Importa &w);
        ~Transazione();
        Transazione(const Transazione &) = delete;
        Transazione &operator=(const Transazione &) = delete;
        void commit();

    private:
        Importa &w_;
        DBDati::TransazioneArchivio t_;
    };

    // The day code of a date, created (greatest code plus one) when missing;
    // a date outside those the archive holds throws. Codes met are kept for
    // the life of the object (days are never deleted), and forgotten when a
    // transaction rolls back.
    int16_t TrovaCodGiorno(const QDate &data);

    // Writes one daily row; an existing row of the pair is updated, and of
    // two rows of one pair the later wins. Prices are ten-thousandths.
    void SalvaChiusura(int16_t codTitolo, int16_t codGiorno, int64_t chiusura, int32_t volume, int64_t apertura,
                       int64_t minimo, int64_t massimo);

    // True when the pair has a row with an opening price.
    bool EsisteChiusura(int16_t codTitolo, int16_t codGiorno);

    // The code of the security with that ticker, created with the name and
    // the groups when missing. A group "N/A" (any case) is cleared in the
    // caller's variable first. With `gruppi` null (no group column) the groups
    // of an existing security stay as they are; otherwise they are brought up
    // to date. The name of an existing security never changes.
    int16_t TrovaCreaTitolo(QString &nome, QString &ticker, Gruppi *gruppi);

    // A security made by hand from a code (cut to 10 characters in the
    // caller's variable) and a name; tells the user and returns the new code,
    // or refuses a name that exists and returns that security's code.
    int16_t CreaTitolo(QString &codice, QString &nome);

    // Saves one Metastock record when its date lies in [da, al]; false when
    // it lies outside. A record whose date is no calendar day, whose volume
    // overflows, or with a price the archive cannot hold (past its limits,
    // not finite, or not 0 but lost below its four decimals) throws.
    bool ImportaRecordMetastock(const RecordDatiMetastock &record, int16_t codTitolo, const QDate &da, const QDate &al);

    // Registers a market group; empty names and existing ones are ignored.
    void AggiungiGruppoMercato(const QString &nome);

    // The security a profile associates with a ticker, -1 when none.
    int16_t TrovaTitoloTicker(const QString &ticker, const QString &profilo);
    // The security whose ticker is this one, -1 when none.
    int16_t TrovaTitoloPerTicker(const QString &ticker);
    QString LeggiDescTitolo(int16_t codTitolo);

private:
    int16_t nuovoCodice(SqlStatement &massimo, const char *troppi);

    struct RigaChiusura {
        int16_t titolo, giorno;
        int32_t volume;
        int64_t chiusura, apertura, minimo, massimo;
    };
    static void lega(SqlStatement &st, int base, const RigaChiusura &r);
    // Writes the rows waiting; on a failure the transaction ends, so that
    // none of the file's rows stays half written.
    void scriviInAttesa();

    static bool primaChiave(const RigaChiusura &a, const RigaChiusura &b);
    // Sorts the rows waiting and puts them aside in the scratch file as one
    // more sorted run; writes them at once when the file cannot be had.
    void accantonaInAttesa();
    // Writes the runs put aside and the rows waiting, merged in key order.
    void scriviFusi();
    // Writes the rows of one security in tratto_, in key order; with the
    // statement of the statistics, adds to them the rows and days they added.
    void scriviTratto(SqlStatement *statistica);
    int64_t righeTratto(int16_t titolo, int16_t primo, int16_t ultimo);
    // The date of a day code, kept for the life of the object.
    QDate dataGiorno(int16_t codice);
    void notaData(int16_t codice, const QDate &data);
    void dimenticaGiorniAnnullati();

    // Rows waiting in memory: 80 MB, and as much again while they are
    // sorted. A fuller group goes aside as a sorted run in a scratch file,
    // and at commit all the runs are merged: the archive then takes every
    // security's rows in one pass at the end of its key, as from a file
    // ordered by security. Written in groups instead, a file listed day by
    // day would make each group insert into the middle of every security.
    static constexpr size_t MassimoInAttesa = 1 << 21;
    // Rows read at a time from each run while merging.
    static constexpr size_t LettiPerRun = 4096;
    // Rows to a statement when they are written.
    static constexpr int PerGruppo = 64;
    // Rows of one security written at a time (the merge may repeat a key
    // without end: the stretch stays bounded).
    static constexpr size_t MassimoTratto = 1 << 16;

    SqlConnection &db_;
    QHash<qint64, int16_t> codiciGiorno_;   // by Julian day
    std::vector<QDate> dateGiorni_;         // by code, from -32768; invalid when not yet read
    uint64_t rollbackNoti_ = 0;
    SqlStatement cercaGiorno_, massimoGiorno_, inserisciGiorno_;
    SqlStatement salvaChiusura_, salvaGruppo_, esisteChiusura_;
    Transazione *transazione_ = nullptr;
    std::vector<RigaChiusura> inAttesa_;
    std::unique_ptr<QTemporaryFile> accantonati_;
    std::vector<std::pair<qint64, qint64>> run_; // first row and rows of each run put aside
    std::vector<RigaChiusura> tratto_;
    uint64_t rollbackTransazione_ = 0; // rollbacks seen when the transaction began
    SqlStatement cercaTitolo_, massimoTitolo_, inserisciTitolo_, aggiornaGruppi_, cercaNome_, inserisciManuale_;
    SqlStatement aggiungiGruppo_, tickerProfilo_, descTitolo_, contaTratto_, dataGiorno_;
};
