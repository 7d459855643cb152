#include "trading/RisultatiTS.h"
#include "core/DBDatiQuery.h"
#include "core/DBDatiReport.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include <QLocale>

namespace RisultatiTS {

QString TestoNumero(std::optional<double> v)
{
    if (!v)
        return QString();
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(*v, 'g', 15);
}

Risultati Carica(int16_t cod, const QString &nome, int16_t tipo)
{
    Risultati r;
    const auto report = DBDati::ApriReportTrading(nome, tipo);
    if (report.empty()) {
        Messaggi::corrente().mostra(
            Internationalization::TraduciMessaggio(
                QStringLiteral("Non Ci sono Dati per questo Trading System. Lancia la procedura di calcolo")),
            Internationalization::TraduciMessaggio(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok,
            Messaggi::Icona::Informazione);
        return r;
    }
    r.IsToUnload = false;
    auto st = DBDati::ApriDatiTS(cod, tipo);
    while (st.next())
        r.parametri.push_back({{st.isNull(0) ? QString() : st.text(0), st.isNull(1) ? QString() : st.text(1)}, false});
    for (const DBDati::RigaReportTrading &p : report) {
        r.sommario.push_back({{p.Giorni_TS, TestoNumero(p.SommaDiResult), QString::number(p.Operazioni),
                               TestoNumero(p.SommaDiResultGain), QString::number(p.SommaDiGain), p.PercGain,
                               TestoNumero(p.SommaDiResultLoss), QString::number(p.SommaDiLoss),
                               TestoNumero(p.MediaDiResultGain), TestoNumero(p.MediaDiResultLoss)},
                              p.SommaDiResult < 0});
    }
    return r;
}

std::vector<RigaGriglia> CaricaOperazioni(const QString &nome, int16_t tipo, const QString &giorni)
{
    std::vector<RigaGriglia> righe;
    for (const DBDati::RigaDettaglioTrading &t : DBDati::ApriDettaglioTrading(nome, tipo, giorni)) {
        righe.push_back({{t.txtDataAcq, TestoNumero(t.Valore_Acq), t.txtDataVen, TestoNumero(t.Valore_Ven), t.Perc_GL,
                          TestoNumero(t.Result), t.Commento.value_or(QString())},
                         t.Result < 0});
    }
    return righe;
}

} // namespace RisultatiTS
