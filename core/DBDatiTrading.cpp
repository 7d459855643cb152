#include "core/DBDatiTrading.h"
#include "core/BancaDati.h"
#include "core/DBDatiEsecuzione.h"
#include "core/Numeri.h"
#include <charconv>

namespace DBDati {

double ValoreSingolo(float v)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return Numeri::LeggiDecimale(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

ScrittoreTrade::ScrittoreTrade()
    : st_(BancaDati().prepare(QStringLiteral(
          "INSERT INTO Trading_Result (cod_titolo, tipo_ts, giorni_ts, data_acq, valore_acq, data_ven, valore_ven, commento) "
          "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")))
{
}

void ScrittoreTrade::Scrivi(int16_t cod, int16_t tipo, const QString &giorni, const QDate &dataAcq, float valoreAcq,
                            const QDate &dataVen, float valoreVen, const QString &commento)
{
    if (!legato_ || cod != cod_ || tipo != tipo_ || giorni != giorni_) {
        st_.bind(1, cod).bind(2, tipo).bind(3, giorni);
        cod_ = cod;
        tipo_ = tipo;
        giorni_ = giorni;
        legato_ = true;
    }
    st_.bind(4, dataAcq).bind(5, ValoreSingolo(valoreAcq));
    st_.bind(6, dataVen).bind(7, ValoreSingolo(valoreVen));
    if (commento.isEmpty())
        st_.bindNull(8);
    else
        st_.bind(8, commento);
    st_.run();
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
