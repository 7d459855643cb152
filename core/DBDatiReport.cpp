/*
 * Builds the trading report for one security and trading-system type. It reads each trade through
 * its period, whose primo..ultimo range covers the trade numbers n. leggiOperazioni turns rows
 * into detail rows with derived columns. ApriReportTrading folds consecutive rows of one period
 * into a summary line and sorts the lines. MigliorPeriodoTrading finds the line that sort would
 * put first by summing the raw values, without building the rows.
 */
#include "core/DBDatiReport.h"
#include "core/BancaDati.h"
#include "core/DBDatiTrading.h"
#include "core/Formato.h"
#include "core/Globale.h"
#include <algorithm>
#include <cmath>

namespace DBDati {

namespace {

const QString kPercento = QStringLiteral("0.00%");

std::vector<RigaDettaglioTrading> leggiOperazioni(const QString &desc, int16_t tipo, const QString *giorni)
{
    // Trades of one date in a period come in the order the run wrote them.
    const QString base = QStringLiteral(
        "SELECT t.desc_titolo, p.tipo_ts, p.giorni_ts, o.data_acq, o.valore_acq, o.data_ven, o.valore_ven, o.commento "
        "FROM Titolo t JOIN Trading_Periodo p ON p.cod_titolo = t.cod_titolo "
        "JOIN Trading_Operazione o ON o.n BETWEEN p.primo AND p.ultimo "
        "WHERE t.desc_titolo = ?1 AND p.tipo_ts = ?2 ");
    // With giorni null, every period of the type is read. Otherwise ?3 limits the rows to one
    // period and is bound only then.
    const QString periodo = giorni ? QStringLiteral("AND p.giorni_ts = ?3 ") : QString();
    // The sort runs by name, period, purchase date, then trade number. It keeps each period's
    // trades contiguous, which ApriReportTrading's grouping needs.
    auto st = BancaDati().prepare(base + periodo + QStringLiteral("ORDER BY 1, 3, 4, o.n"));
    st.bind(1, Globale::TogliSpazi(desc)).bind(2, tipo);
    if (giorni)
        st.bind(3, Globale::TogliSpazi(*giorni));

    std::vector<RigaDettaglioTrading> righe;
    while (st.next()) {
        RigaDettaglioTrading r;
        r.desc_Titolo = st.text(0);
        r.Tipo_TS = static_cast<int16_t>(st.integer(1));
        r.Giorni_TS = st.text(2);
        r.Data_Acq = GiornoTrade(st, 3);
        r.txtDataAcq = Formato::DataBreve(r.Data_Acq);
        r.Valore_Acq = st.real(4);
        r.Data_Ven = GiornoTrade(st, 5);
        r.txtDataVen = Formato::DataBreve(r.Data_Ven);
        r.Valore_Ven = st.real(6);
        r.Result = r.Valore_Ven - r.Valore_Acq;
        // A trade with Result exactly 0 counts as a loss. For example, bought at 10 and sold at 10
        // gives ResultLoss 0 and Loss 1.
        if (r.Result > 0) {
            r.ResultGain = r.Result;
            r.Gain = 1;
        } else {
            r.ResultLoss = r.Result;
            r.Loss = 1;
        }
        // For example, bought at 10 and sold at 12 gives 12/10 - 1 = 0.2 before formatting. A
        // purchase value of 0 gives 0 instead of dividing by zero.
        r.Perc_GL = Formato::Format(r.Valore_Acq == 0 ? 0.0 : r.Valore_Ven / r.Valore_Acq - 1, kPercento);
        // A NULL comment leaves Commento empty.
        if (!st.isNull(7))
            r.Commento = st.text(7);
        righe.push_back(std::move(r));
    }
    return righe;
}

// Sum, mean and sample deviation over the values present.
struct Statistica {
    std::vector<double> valori;
    std::optional<double> somma() const {
        if (valori.empty())
            return std::nullopt;
        double s = 0;
        for (double v : valori)
            s += v;
        return s;
    }
    std::optional<double> media() const {
        if (valori.empty())
            return std::nullopt;
        return *somma() / static_cast<double>(valori.size());
    }
    std::optional<double> deviazione() const {
        // This is the sample deviation, dividing by n - 1. For the values 1 and 3, the mean is 2,
        // q is 2, and the result is sqrt(2/1) ≈ 1.414.
        if (valori.size() < 2)
            return std::nullopt;
        const double m = *media();
        double q = 0;
        for (double v : valori)
            q += (v - m) * (v - m);
        return std::sqrt(q / static_cast<double>(valori.size() - 1));
    }
};

} // namespace

std::vector<RigaReportTrading> ApriReportTrading(const QString &desc, int16_t tipo)
{
    const auto operazioni = leggiOperazioni(desc, tipo, nullptr);
    std::vector<RigaReportTrading> righe;
    // Trades come ordered by period, so each group is one run of rows.
    for (size_t i = 0; i < operazioni.size();) {
        RigaReportTrading g;
        g.desc_Titolo = operazioni[i].desc_Titolo;
        g.Tipo_TS = operazioni[i].Tipo_TS;
        g.Giorni_TS = operazioni[i].Giorni_TS;
        Statistica guadagni, perdite;
        size_t j = i;
        // A group runs while Giorni_TS equals the group's first row, ignoring case. Each group has
        // at least row i, so Operazioni is never 0 below.
        for (; j < operazioni.size() && operazioni[j].Giorni_TS.compare(g.Giorni_TS, Qt::CaseInsensitive) == 0; ++j) {
            const auto &o = operazioni[j];
            g.SommaDiResult += o.Result;
            ++g.Operazioni;
            g.SommaDiValoreAcq += o.Valore_Acq;
            g.SommaDiValoreVen += o.Valore_Ven;
            g.SommaDiGain += o.Gain;
            g.SommaDiLoss += o.Loss;
            // Only gains reach guadagni and only results of 0 or below reach perdite, so each
            // statistic covers one side.
            if (o.ResultGain)
                guadagni.valori.push_back(*o.ResultGain);
            if (o.ResultLoss)
                perdite.valori.push_back(*o.ResultLoss);
        }
        i = j;
        g.SommaDiResultGain = guadagni.somma();
        g.SommaDiResultLoss = perdite.somma();
        g.MediaDiResultGain = guadagni.media();
        g.MediaDiResultLoss = perdite.media();
        g.DevStDiResultGain = guadagni.deviazione();
        g.DevStDiResultLoss = perdite.deviazione();
        g.Perc_R = Formato::Format(g.SommaDiValoreAcq == 0 ? 0.0 : g.SommaDiValoreVen / g.SommaDiValoreAcq - 1, kPercento);
        // For example, 3 gains out of 4 trades gives 0.75 before formatting.
        g.PercGain = Formato::Format(static_cast<double>(g.SommaDiGain) / g.Operazioni, QStringLiteral("#,#00%"));
        righe.push_back(std::move(g));
    }
    // Ties on both keys keep the grouping order, which is the period order of the query.
    std::stable_sort(righe.begin(), righe.end(), [](const RigaReportTrading &a, const RigaReportTrading &b) {
        if (a.SommaDiResult != b.SommaDiResult)
            return a.SommaDiResult > b.SommaDiResult;
        return a.Operazioni < b.Operazioni;
    });
    return righe;
}

std::optional<QString> MigliorPeriodoTrading(const QString &desc, int16_t tipo)
{
    // The same rows in the same order as leggiOperazioni, so that the totals
    // are summed alike and compare as the report's do.
    auto st = BancaDati().prepare(QStringLiteral(
        "SELECT p.giorni_ts, o.valore_acq, o.valore_ven "
        "FROM Titolo t JOIN Trading_Periodo p ON p.cod_titolo = t.cod_titolo "
        "JOIN Trading_Operazione o ON o.n BETWEEN p.primo AND p.ultimo "
        "WHERE t.desc_titolo = ?1 AND p.tipo_ts = ?2 ORDER BY t.desc_titolo, 1, o.data_acq, o.n"));
    st.bind(1, Globale::TogliSpazi(desc)).bind(2, tipo);
    std::optional<QString> migliore;
    double migliorRisultato = 0;
    int32_t migliorOperazioni = 0;
    QString giorni;
    double risultato = 0;
    int32_t operazioni = 0;
    // Only a strictly better period takes the place: the report's sort is stable.
    auto chiudi = [&] {
        // The check operazioni > 0 makes the first call, made before any row, do nothing. With no
        // trades at all, migliore stays empty.
        if (operazioni > 0 && (!migliore || risultato > migliorRisultato ||
                               (risultato == migliorRisultato && operazioni < migliorOperazioni))) {
            migliore = giorni;
            migliorRisultato = risultato;
            migliorOperazioni = operazioni;
        }
    };
    while (st.next()) {
        const QString g = st.text(0);
        // On the first row operazioni is 0, so this opens the first period.
        if (operazioni == 0 || g.compare(giorni, Qt::CaseInsensitive) != 0) {
            chiudi();
            giorni = g;
            risultato = 0;
            operazioni = 0;
        }
        risultato += st.real(2) - st.real(1);
        ++operazioni;
    }
    chiudi();
    return migliore;
}

std::vector<RigaDettaglioTrading> ApriDettaglioTrading(const QString &desc, int16_t tipo, const QString &giorni)
{
    return leggiOperazioni(desc, tipo, &giorni);
}

} // namespace DBDati
