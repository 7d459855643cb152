#include "core/DBDatiTrading.h"
#include "core/BancaDati.h"
#include "core/DBDatiEsecuzione.h"
#include "core/Numeri.h"
#include <charconv>
#include <utility>

namespace DBDati {

double ValoreSingolo(float v)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return Numeri::LeggiDecimale(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

namespace {

// The table of the connection's own where a long run's rows wait; it goes
// with the connection, so a killed program leaves nothing of it.
const QString Attesa = QStringLiteral("temp.TradeInAttesa");

// Inserts rows of one security and type with one prepared statement; the
// period is bound again only when it changes.
class Inseritore {
public:
    Inseritore(const QString &tabella, int16_t cod, int16_t tipo)
        : st_(BancaDati().prepare(QStringLiteral("INSERT INTO ") + tabella +
                                  QStringLiteral(" (cod_titolo, tipo_ts, giorni_ts, data_acq, valore_acq, data_ven, valore_ven, commento) "
                                                 "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")))
    {
        st_.bind(1, cod).bind(2, tipo);
    }

    void Scrivi(const RigaTrade &r)
    {
        if (!legato_ || r.giorni != giorni_) {
            st_.bind(3, r.giorni);
            giorni_ = r.giorni;
            legato_ = true;
        }
        st_.bind(4, r.dataAcq).bind(5, ValoreSingolo(r.valoreAcq));
        st_.bind(6, r.dataVen).bind(7, ValoreSingolo(r.valoreVen));
        if (r.commento.isEmpty())
            st_.bindNull(8);
        else
            st_.bind(8, r.commento);
        st_.run();
    }

private:
    SqlStatement st_;
    QString giorni_;
    bool legato_ = false;
};

} // namespace

TradeNuovi::TradeNuovi(int16_t cod, int16_t tipo, size_t massimoInMemoria)
    : cod_(cod), tipo_(tipo), massimo_(massimoInMemoria)
{
}

TradeNuovi::~TradeNuovi() { svuotaAttesa(); }

void TradeNuovi::Scrivi(RigaTrade riga)
{
    righe_.push_back(std::move(riga));
    if (righe_.size() >= massimo_)
        versaInAttesa();
}

void TradeNuovi::versaInAttesa()
{
    SqlConnection &db = BancaDati();
    if (!inAttesa_) {
        db.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS TradeInAttesa ("
                               "cod_titolo INTEGER, tipo_ts INTEGER, giorni_ts TEXT, data_acq TEXT, valore_acq REAL, "
                               "data_ven TEXT, valore_ven REAL, commento TEXT)"));
        db.exec(QStringLiteral("DELETE FROM ") + Attesa);
        inAttesa_ = true;
    }
    // A deferred transaction: it touches only the connection's own table.
    db.exec(QStringLiteral("BEGIN"));
    try {
        Inseritore ins(Attesa, cod_, tipo_);
        for (const RigaTrade &r : righe_)
            ins.Scrivi(r);
        db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            db.exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        throw;
    }
    righe_.clear();
}

void TradeNuovi::Sostituisci()
{
    {
        TransazioneArchivio t;
        EliminaTrade(cod_, tipo_);
        if (inAttesa_)
            BancaDati().exec(QStringLiteral("INSERT INTO Trading_Result "
                                            "(cod_titolo, tipo_ts, giorni_ts, data_acq, valore_acq, data_ven, valore_ven, commento) "
                                            "SELECT cod_titolo, tipo_ts, giorni_ts, data_acq, valore_acq, data_ven, valore_ven, commento "
                                            "FROM ") + Attesa + QStringLiteral(" ORDER BY rowid"));
        Inseritore ins(QStringLiteral("Trading_Result"), cod_, tipo_);
        for (const RigaTrade &r : righe_)
            ins.Scrivi(r);
        t.commit();
    }
    righe_.clear();
    svuotaAttesa();
}

void TradeNuovi::svuotaAttesa() noexcept
{
    if (!inAttesa_)
        return;
    inAttesa_ = false;
    try {
        BancaDati().exec(QStringLiteral("DELETE FROM ") + Attesa);
    } catch (...) {
        // The rows go with the connection anyway.
    }
}

void ScriviTrade(int16_t cod, int16_t tipo, const RigaTrade &riga)
{
    Inseritore(QStringLiteral("Trading_Result"), cod, tipo).Scrivi(riga);
}

void EliminaTrade(int16_t cod, int16_t tipo)
{
    auto st = BancaDati().prepare(QStringLiteral("DELETE FROM Trading_Result WHERE cod_titolo = ?1 AND tipo_ts = ?2"));
    st.bind(1, cod).bind(2, tipo);
    st.run();
}

void SostituisciParametriTS(int16_t cod, int16_t tipo, const std::vector<ParametroTS> &righe)
{
    TransazioneArchivio t;
    auto del = BancaDati().prepare(QStringLiteral("DELETE FROM Titolo_TS_Parameters WHERE cod_titolo = ?1 AND tipo_ts = ?2"));
    del.bind(1, cod).bind(2, tipo);
    del.run();
    auto ins = BancaDati().prepare(QStringLiteral(
        "INSERT INTO Titolo_TS_Parameters (cod_titolo, tipo_ts, nomeparametro, valoreparametro, ordine) "
        "VALUES (?1, ?2, ?3, ?4, ?5)"));
    int ordine = 0;
    for (const ParametroTS &r : righe) {
        ins.bind(1, cod).bind(2, tipo).bind(3, r.nome).bind(4, r.valore).bind(5, ordine++);
        ins.run();
    }
    t.commit();
}

} // namespace DBDati
