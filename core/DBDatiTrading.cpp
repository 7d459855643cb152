/*
 * Gathers the trade rows of a trading run for one security and type and writes them to
 * Trading_Operazione under consecutive numbers, with Trading_Periodo naming each block of rows
 * that share `giorni` by its first and last number. TradeNuovi keeps rows in memory, storing each
 * comment text once and referring to it by index. Past `massimoInMemoria` rows it moves them to a
 * temporary table of the connection's own. Sostituisci or Aggiungi then copy the temporary rows
 * and the rest in one archive transaction and clear every buffer. Inseritore does the batched
 * inserts for both tables.
 */
#include "core/DBDatiTrading.h"
#include "core/Internationalization.h"
#include "core/BancaDati.h"
#include "core/DBDatiEsecuzione.h"
#include "core/Numeri.h"
#include "core/SchemaArchivio.h"
#include <array>
#include <charconv>
#include <cstring>
#include <sqlite3.h>
#include <utility>

namespace DBDati {

// Gives the double whose decimal form is the shortest one that reads back as `v`, so 0.1f is
// stored as 0.1 and not as the float's binary expansion.
double ValoreSingolo(float v)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return Numeri::LeggiDecimale(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

// A NULL column gives an invalid QDate, the same value `giorno` writes as NULL.
QDate GiornoTrade(const SqlStatement &st, int c)
{
    return st.isNull(c) ? QDate() : QDate::fromJulianDay(st.int64(c));
}

namespace {

// The table of the connection's own where a long run's rows wait; it goes
// with the connection, so a killed program leaves nothing of it.
const QString Attesa = QStringLiteral("temp.TradeInAttesa");

// A date as the trade tables hold it: its Julian day number, 0 for none.
// Years outside 1..9999 are refused as everywhere in the archive.
int32_t giorno(const QDate &d)
{
    // An invalid date is 0, which bindGiorno writes as NULL.
    if (!d.isValid())
        return 0;
    constexpr int64_t primoGiorno = 1721426, ultimoGiorno = 5373484; // 0001-01-01, 9999-12-31
    const int64_t g = d.toJulianDay();
    if (g < primoGiorno || g > ultimoGiorno)
        throw DbError(SQLITE_RANGE, Internationalization::TraduciMessaggio(
                                        QStringLiteral("Data fuori dall'intervallo dell'archivio: anno {1}"), QString(),
                                        QString::number(d.year())));
    return static_cast<int32_t>(g);
}

// 0 is the "no date" value from `giorno`, so it becomes NULL rather than Julian day 0.
void bindGiorno(SqlStatement &st, int i, int32_t g)
{
    if (g == 0)
        st.bindNull(i);
    else
        st.bind(i, static_cast<int64_t>(g));
}

} // namespace

// Inserts trade rows under consecutive numbers from `primo`. The first row
// is given its number; the engine numbers each later one past the greatest,
// which keeps its place at the table's end instead of looking every number
// up. Rows go PerGruppo to a statement, the last few one at a time.
class TradeNuovi::Inseritore {
public:
    // `commenti_` is held by reference, so the comment list must outlive the Inseritore and must
    // not drop entries while it writes.
    Inseritore(const QString &tabella, const char *numero, int64_t primo, const std::vector<QString> &commenti)
        : primaRiga_(BancaDati().prepare(inserimento(tabella, numero, 1))),
          gruppo_(BancaDati().prepare(inserimento(tabella, nullptr, PerGruppo))),
          singola_(BancaDati().prepare(inserimento(tabella, nullptr, 1))), commenti_(commenti), primo_(primo)
    {
    }

    void Scrivi(const Riga &r)
    {
        // Only the first row carries `primo_`. Every later statement omits the number, so the rows
        // follow it only if the engine numbers each one past the greatest present.
        if (!iniziato_) {
            primaRiga_.bind(1, primo_);
            lega(primaRiga_, 1, r);
            primaRiga_.run();
            iniziato_ = true;
            return;
        }
        // Rows wait until 64 are gathered and then go in one multi-row statement. Fine must be
        // called afterwards, or up to 63 rows are never written.
        attesa_[inAttesa_++] = r;
        if (inAttesa_ < PerGruppo)
            return;
        // Row i takes parameters i*5+1 to i*5+5; row 2 uses 11 to 15.
        for (int i = 0; i < PerGruppo; ++i)
            lega(gruppo_, i * Colonne, attesa_[static_cast<size_t>(i)]);
        gruppo_.run();
        inAttesa_ = 0;
    }

    // Writes the rows still waiting.
    void Fine()
    {
        // The remainder goes one row at a time through the single-row statement, keeping the order
        // in which Scrivi received the rows.
        for (int i = 0; i < inAttesa_; ++i) {
            lega(singola_, 0, attesa_[static_cast<size_t>(i)]);
            singola_.run();
        }
        inAttesa_ = 0;
    }

private:
    static constexpr int PerGruppo = 64;
    static constexpr int Colonne = 5; // without the number

    // With `numero` null the engine numbers the rows.
    static QString inserimento(const QString &tabella, const char *numero, int righe)
    {
        return QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" (") +
               (numero ? QString::fromLatin1(numero) + QStringLiteral(", ") : QString()) +
               QStringLiteral("data_acq, valore_acq, data_ven, valore_ven, commento) VALUES ") +
               SegnapostiRighe(righe, numero ? Colonne + 1 : Colonne);
    }

    // Parameters are 1-based and `base` is the count of those already used by earlier rows in the
    // same statement. Comment index 0 means no comment.
    void lega(SqlStatement &st, int base, const Riga &r)
    {
        bindGiorno(st, base + 1, r.dataAcq);
        st.bind(base + 2, decimale(r.valoreAcq));
        bindGiorno(st, base + 3, r.dataVen);
        st.bind(base + 4, decimale(r.valoreVen));
        if (r.commento == 0)
            st.bindNull(base + 5);
        else
            st.bind(base + 5, commenti_[r.commento]);
    }

    // The prices of a run are those of few days: each decimal form is worked
    // out once. The entry of 0 is true from the start.
    double decimale(float v)
    {
        // The cache is keyed by the float's bits, so +0 and -0 take separate entries. Two floats
        // that hash to the same slot just overwrite each other.
        uint32_t bit;
        std::memcpy(&bit, &v, sizeof bit);
        Decimale &d = decimali_[(bit ^ (bit >> 11)) % decimali_.size()];
        // A zeroed entry already matches bit pattern 0 (+0.0f) with value 0, which is why the
        // array needs no filling.
        if (d.bit != bit)
            d = {bit, ValoreSingolo(v)};
        return d.valore;
    }

    struct Decimale {
        uint32_t bit = 0;
        double valore = 0;
    };
    SqlStatement primaRiga_;
    SqlStatement gruppo_;
    SqlStatement singola_;
    const std::vector<QString> &commenti_;
    int64_t primo_;
    bool iniziato_ = false;
    std::array<Riga, PerGruppo> attesa_{};
    int inAttesa_ = 0;
    std::array<Decimale, 2048> decimali_{};
};

namespace {

int64_t prossimoNumero()
{
    auto st = BancaDati().prepare(SchemaArchivio::ProssimoNumeroTrade());
    st.next();
    return st.int64(0);
}

// Names the block of `righe` trades from `primo` as one period of cod and tipo.
class RegistroPeriodi {
public:
    RegistroPeriodi(int16_t cod, int16_t tipo)
        : st_(BancaDati().prepare(QStringLiteral(
              "INSERT INTO Trading_Periodo (cod_titolo, tipo_ts, giorni_ts, primo, ultimo) VALUES (?1, ?2, ?3, ?4, ?5)")))
    {
        st_.bind(1, cod).bind(2, tipo);
    }
    void Scrivi(const QString &giorni, int64_t primo, int64_t righe)
    {
        // `ultimo` is inclusive: primo 100 with 3 rows gives 100 to 102.
        st_.bind(3, giorni).bind(4, primo).bind(5, primo + righe - 1);
        st_.run();
    }

private:
    SqlStatement st_;
};

} // namespace

TradeNuovi::TradeNuovi(int16_t cod, int16_t tipo, size_t massimoInMemoria)
    : cod_(cod), tipo_(tipo), massimo_(massimoInMemoria)
{
}

TradeNuovi::~TradeNuovi() { svuotaAttesa(); }

void TradeNuovi::Scrivi(const RigaTrade &riga)
{
    // Index 0 stands for no comment, so the search starts at 1. A text already seen reuses its
    // index and a new one is appended at the end.
    uint32_t commento = 0;
    if (!riga.commento.isEmpty()) {
        commento = 1;
        while (commento < commenti_.size() && commenti_[commento] != riga.commento)
            ++commento;
        if (commento == commenti_.size())
            commenti_.push_back(riga.commento);
    }
    righe_.push_back({giorno(riga.dataAcq), giorno(riga.dataVen), riga.valoreAcq, riga.valoreVen, commento});
    // Only consecutive rows with equal `giorni` share a period. A value that comes back after
    // another one opens a new period.
    if (periodi_.empty() || periodi_.back().giorni != riga.giorni)
        periodi_.push_back({riga.giorni, 0});
    ++periodi_.back().righe;
    // Once `massimo_` rows are held they move to the temporary table. With `massimo_` 0 every row
    // moves as soon as it is written.
    if (righe_.size() >= massimo_)
        versaInAttesa();
}

void TradeNuovi::versaInAttesa()
{
    SqlConnection &db = BancaDati();
    // The first move of a run empties the table, which may still hold rows left by an earlier run
    // on this connection.
    if (!inAttesa_) {
        db.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS TradeInAttesa ("
                               "k INTEGER PRIMARY KEY, data_acq INTEGER, valore_acq REAL, "
                               "data_ven INTEGER, valore_ven REAL, commento TEXT)"));
        db.exec(QStringLiteral("DELETE FROM ") + Attesa);
        inAttesa_ = true;
    }
    // A deferred transaction: it touches only the connection's own table.
    db.exec(QStringLiteral("BEGIN"));
    // On failure the batch is rolled back and `righe_` stays filled, so nothing reaches the
    // temporary table twice.
    try {
        Inseritore ins(Attesa, "k", inAttesaRighe_, commenti_);
        for (const Riga &r : righe_)
            ins.Scrivi(r);
        ins.Fine();
        // The next batch starts its k at this count, so k runs 0, 1, 2… across all batches.
        inAttesaRighe_ += static_cast<int64_t>(righe_.size());
        db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        db.annullaTransazione();
        throw;
    }
    righe_.clear();
}

void TradeNuovi::Parametri(std::vector<ParametroTS> righe)
{
    parametri_ = std::move(righe);
    conParametri_ = true;
}

void TradeNuovi::Scarta() noexcept
{
    righe_.clear();
    commenti_.resize(1);
    periodi_.clear();
    svuotaAttesa();
}

void TradeNuovi::Sostituisci() { salva(true); }

void TradeNuovi::Aggiungi() { salva(false); }

void TradeNuovi::salva(bool sostituisci)
{
    {
        // Deleting the old trades and parameters, copying and inserting the new rows, and naming
        // the periods all commit together or not at all.
        TransazioneArchivio t;
        if (sostituisci) {
            EliminaTradeNellaTransazione(cod_, tipo_);
            if (conParametri_)
                SostituisciParametriTSNellaTransazione(cod_, tipo_, parametri_);
        }
        // The number is read after the deletion, inside the transaction, so the whole block starts
        // from it.
        const int64_t primo = prossimoNumero();
        if (inAttesa_) {
            // Temporary row k becomes number primo + k. The rows in memory were gathered after
            // these, so they follow from primo + inAttesaRighe_.
            auto copia = BancaDati().prepare(QStringLiteral(
                "INSERT INTO Trading_Operazione (n, data_acq, valore_acq, data_ven, valore_ven, commento) "
                "SELECT ?1 + k, data_acq, valore_acq, data_ven, valore_ven, commento FROM ") + Attesa +
                QStringLiteral(" ORDER BY k"));
            copia.bind(1, primo);
            copia.run();
        }
        Inseritore ins(QStringLiteral("Trading_Operazione"), "n", primo + inAttesaRighe_, commenti_);
        for (const Riga &r : righe_)
            ins.Scrivi(r);
        ins.Fine();
        RegistroPeriodi registro(cod_, tipo_);
        int64_t inizio = primo;
        // Periods were counted in the order the rows were gathered, temporary rows included, so
        // their blocks tile the numbers from `primo` with no gaps.
        for (const Periodo &p : periodi_) {
            registro.Scrivi(p.giorni, inizio, p.righe);
            inizio += p.righe;
        }
        t.commit();
    }
    // The buffers are cleared only after the commit, so a failure leaves the gathered rows in
    // place.
    Scarta();
}

void TradeNuovi::svuotaAttesa() noexcept
{
    if (!inAttesa_)
        return;
    inAttesa_ = false;
    inAttesaRighe_ = 0;
    // This is reached from the destructor and from Scarta, so failures are swallowed instead of
    // thrown.
    try {
        BancaDati().exec(QStringLiteral("DELETE FROM ") + Attesa);
    } catch (...) {
        // The rows go with the connection anyway.
    }
}

void ScriviTrade(int16_t cod, int16_t tipo, const RigaTrade &riga)
{
    TradeNuovi nuovo(cod, tipo);
    nuovo.Scrivi(riga);
    nuovo.Aggiungi();
}

void EliminaTradeNellaTransazione(int16_t cod, int16_t tipo)
{
    // Only the conditions asked for, so that the index on the security serves.
    QString dove = QStringLiteral(" WHERE 1");
    // -1 means any value. The placeholders keep fixed numbers (?1, ?2), so binding by index works
    // whichever conditions are present.
    if (cod != -1)
        dove += QStringLiteral(" AND cod_titolo = ?1");
    if (tipo != -1)
        dove += QStringLiteral(" AND tipo_ts = ?2");
    auto periodi = BancaDati().prepare(QStringLiteral("SELECT primo, ultimo FROM Trading_Periodo") + dove);
    auto blocco = BancaDati().prepare(QStringLiteral("DELETE FROM Trading_Operazione WHERE n BETWEEN ?1 AND ?2"));
    auto fine = BancaDati().prepare(QStringLiteral("DELETE FROM Trading_Periodo") + dove);
    // The same bindings serve the selection of the periods and their final deletion, so both cover
    // the same set.
    for (SqlStatement *st : {&periodi, &fine}) {
        if (cod != -1)
            st->bind(1, cod);
        if (tipo != -1)
            st->bind(2, tipo);
    }
    // Trades are removed by each period's number range, with both ends included. The periods are
    // deleted only after all their ranges.
    while (periodi.next()) {
        blocco.bind(1, periodi.int64(0)).bind(2, periodi.int64(1));
        blocco.run();
    }
    fine.run();
}

void EliminaTrade(int16_t cod, int16_t tipo)
{
    TransazioneArchivio t;
    EliminaTradeNellaTransazione(cod, tipo);
    t.commit();
}

void SostituisciParametriTS(int16_t cod, int16_t tipo, const std::vector<ParametroTS> &righe)
{
    TransazioneArchivio t;
    SostituisciParametriTSNellaTransazione(cod, tipo, righe);
    t.commit();
}

void SostituisciParametriTSNellaTransazione(int16_t cod, int16_t tipo, const std::vector<ParametroTS> &righe)
{
    // All parameters of the security and type are deleted first. An empty list therefore leaves
    // none.
    auto del = BancaDati().prepare(QStringLiteral("DELETE FROM Titolo_TS_Parameters WHERE cod_titolo = ?1 AND tipo_ts = ?2"));
    del.bind(1, cod).bind(2, tipo);
    del.run();
    auto ins = BancaDati().prepare(QStringLiteral(
        "INSERT INTO Titolo_TS_Parameters (cod_titolo, tipo_ts, nomeparametro, valoreparametro, ordine) "
        "VALUES (?1, ?2, ?3, ?4, ?5)"));
    // `ordine` keeps the position in the list: 0, 1, 2…
    int ordine = 0;
    for (const ParametroTS &r : righe) {
        ins.bind(1, cod).bind(2, tipo).bind(3, r.nome).bind(4, r.valore).bind(5, ordine++);
        ins.run();
    }
}

} // namespace DBDati
