#pragma once
// The trading report: the stored trades of one security and trading-system
// type, summed per period, and the single trades of one period.
#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace DBDati {

// One period of the summary. Empty optionals are the NULLs of the report:
// sums, averages and deviations over no value (a deviation needs two).
struct RigaReportTrading {
    QString desc_Titolo;
    int16_t Tipo_TS = 0;
    QString Giorni_TS;
    double SommaDiResult = 0;
    int32_t Operazioni = 0;
    double SommaDiValoreAcq = 0;
    double SommaDiValoreVen = 0;
    std::optional<double> SommaDiResultGain;
    QString Perc_R;          // "0.00%"
    int32_t SommaDiGain = 0;
    QString PercGain;        // "#,#00%"
    std::optional<double> SommaDiResultLoss;
    int32_t SommaDiLoss = 0;
    std::optional<double> MediaDiResultGain;
    std::optional<double> DevStDiResultGain;
    std::optional<double> MediaDiResultLoss;
    std::optional<double> DevStDiResultLoss;
};

// One trade with its derived columns.
struct RigaDettaglioTrading {
    QString desc_Titolo;
    int16_t Tipo_TS = 0;
    QString Giorni_TS;
    QDate Data_Acq;
    QString txtDataAcq;      // locale short date
    double Valore_Acq = 0;
    QDate Data_Ven;
    QString txtDataVen;
    double Valore_Ven = 0;
    double Result = 0;       // Valore_Ven - Valore_Acq
    std::optional<double> ResultGain; // Result when above 0
    int32_t Gain = 0;
    std::optional<double> ResultLoss; // Result when 0 or below
    int32_t Loss = 0;
    QString Perc_GL;         // Valore_Ven / Valore_Acq - 1, "0.00%"; 0 when bought at 0
    std::optional<QString> Commento;
};

// Summary per period of the trades of the security named desc and type tipo:
// the most profitable period first, fewer trades first on equal totals.
// Empty when there are no trades.
std::vector<RigaReportTrading> ApriReportTrading(const QString &desc, int16_t tipo);

// The period ApriReportTrading puts first, read from the trades' values
// alone; none when there are no trades.
std::optional<QString> MigliorPeriodoTrading(const QString &desc, int16_t tipo);

// The trades of one period, by purchase date.
std::vector<RigaDettaglioTrading> ApriDettaglioTrading(const QString &desc, int16_t tipo, const QString &giorni);

} // namespace DBDati
