/*
 * Tests the trading report, the best-period lookup and the detail of one period, over nine trades
 * written into Trading_Result in SetUp. SetUp sets the default locale to English (United States),
 * which the expected date and percentage texts assume, and TearDown puts back the C locale. The
 * security's name holds an apostrophe and double quotes, so every query must take it as data.
 */
#include "ArchivioProva.h"
#include "core/DBDatiReport.h"
#include <QLocale>
#include <cmath>

namespace {

class DBDatiReportTest : public ArchivioProva {
protected:
    void SetUp() override
    {
        ArchivioProva::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        titolo(1, QStringLiteral("D'Amico \"spa\""));
        titolo(2, QStringLiteral("Altro"));
        // Each trade gives security, type, period, purchase date and value, sale date and value,
        // and comment.
        struct Op { int cod, tipo; const char *giorni; QDate acq; double va; QDate ven; double vv; const char *commento; };
        const Op ops[] = {
            {1, 1, "10", QDate(2024, 3, 1), 10, QDate(2024, 3, 5), 9, "SL"},
            {1, 1, "10", QDate(2024, 1, 2), 10, QDate(2024, 1, 9), 12, nullptr},
            {1, 1, "10", QDate(2024, 2, 1), 5, QDate(2024, 2, 9), 5, nullptr},
            {1, 1, "5", QDate(2024, 1, 2), 10, QDate(2024, 1, 3), 11, nullptr},
            {1, 1, "20", QDate(2024, 1, 2), 10, QDate(2024, 1, 9), 15, nullptr},
            {1, 1, "20", QDate(2024, 2, 2), 10, QDate(2024, 2, 9), 13, nullptr},
            {1, 2, "10", QDate(2024, 1, 2), 1, QDate(2024, 1, 9), 100, nullptr},
            {2, 1, "10", QDate(2024, 1, 2), 1, QDate(2024, 1, 9), 100, nullptr},
            {1, 3, "7", QDate(2024, 1, 2), 0, QDate(2024, 1, 9), 1, nullptr},
        };
        for (const Op &o : ops) {
            auto st = BancaDati().prepare(QStringLiteral(
                "INSERT INTO Trading_Result (cod_titolo, tipo_ts, giorni_ts, data_acq, valore_acq, data_ven, valore_ven, commento) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"));
            st.bind(1, o.cod).bind(2, o.tipo).bind(3, o.giorni).bind(4, o.acq).bind(5, o.va).bind(6, o.ven).bind(7, o.vv);
            // A trade without a comment gets a null QString, and the detail then reads no comment
            // for it.
            st.bind(8, o.commento ? QString::fromLatin1(o.commento) : QString());
            st.run();
        }
    }
    void TearDown() override
    {
        // Restored before the base TearDown, so later tests format with the C locale.
        QLocale::setDefault(QLocale::c());
        ArchivioProva::TearDown();
    }
    const QString nome = QStringLiteral("D'Amico \"spa\"");
};

TEST_F(DBDatiReportTest, SummaryOrderAndNullColumns)
{
    // For security 1, type 1: period 20 totals 5 + 3 = 8 and period 5 totals 1. Period 10 totals
    // -1 + 2 + 0 = 1 over three trades, so 5 comes before 10.
    const auto r = DBDati::ApriReportTrading(nome, 1);
    ASSERT_EQ(r.size(), 3u);
    // Best total first; on equal totals fewer trades first.
    EXPECT_EQ(r[0].Giorni_TS, "20");
    EXPECT_EQ(r[1].Giorni_TS, "5");
    EXPECT_EQ(r[2].Giorni_TS, "10");

    const auto &venti = r[0];
    EXPECT_EQ(venti.desc_Titolo, nome);
    EXPECT_EQ(venti.Tipo_TS, 1);
    EXPECT_EQ(venti.SommaDiResult, 8);
    EXPECT_EQ(venti.Operazioni, 2);
    // 8 on purchases of 10 + 10 = 20 is 40.00%.
    EXPECT_EQ(venti.Perc_R, "40.00%");
    EXPECT_EQ(venti.PercGain, "100%");
    EXPECT_EQ(venti.SommaDiResultGain, 8);
    // The deviation divides by n - 1. Results 5 and 3 are each 1 from their mean 4, giving sqrt(2
    // / 1); dividing by n would give 1.
    EXPECT_DOUBLE_EQ(*venti.DevStDiResultGain, std::sqrt(2.0));
    EXPECT_EQ(venti.SommaDiLoss, 0);
    // With no losing trade, the loss sum, mean and deviation are empty rather than zero.
    EXPECT_FALSE(venti.SommaDiResultLoss);
    EXPECT_FALSE(venti.MediaDiResultLoss);
    EXPECT_FALSE(venti.DevStDiResultLoss);

    const auto &dieci = r[2];
    EXPECT_EQ(dieci.SommaDiResult, 1);
    EXPECT_EQ(dieci.Operazioni, 3);
    EXPECT_EQ(dieci.SommaDiValoreAcq, 25);
    EXPECT_EQ(dieci.SommaDiValoreVen, 26);
    // 1 on 25 is 4.00%. One winner out of three shows as 33%, with no decimals.
    EXPECT_EQ(dieci.Perc_R, "4.00%");
    EXPECT_EQ(dieci.SommaDiGain, 1);
    EXPECT_EQ(dieci.PercGain, "33%");
    EXPECT_EQ(dieci.SommaDiResultGain, 2);
    EXPECT_EQ(dieci.MediaDiResultGain, 2);
    EXPECT_FALSE(dieci.DevStDiResultGain); // one winning trade: no deviation
    EXPECT_EQ(dieci.SommaDiLoss, 2);       // a result of 0 is a loss
    EXPECT_EQ(dieci.SommaDiResultLoss, -1);
    EXPECT_EQ(dieci.MediaDiResultLoss, -0.5);
    // Losses -1 and 0 have mean -0.5 and deviation sqrt(0.5 / 1).
    EXPECT_DOUBLE_EQ(*dieci.DevStDiResultLoss, std::sqrt(0.5));

    EXPECT_TRUE(DBDati::ApriReportTrading(nome, 4).empty());
    EXPECT_TRUE(DBDati::ApriReportTrading(QStringLiteral("Nessuno"), 1).empty());
    const auto zero = DBDati::ApriReportTrading(nome, 3);
    ASSERT_EQ(zero.size(), 1u);
    // Type 3's only trade was bought at 0, and its percentage still shows as 0.00%.
    EXPECT_EQ(zero[0].Perc_R, "0.00%");
}

// The alarm scan reads only the best period: the one the report puts first,
// ties included (equal totals and trades keep the period order).
TEST_F(DBDatiReportTest, BestPeriodIsTheReportsFirst)
{
    // Two trades of Altro, type 3, with equal results, written in periods 9 then 8.
    for (const char *giorni : {"9", "8"}) {
        auto st = BancaDati().prepare(QStringLiteral(
            "INSERT INTO Trading_Result (cod_titolo, tipo_ts, giorni_ts, data_acq, valore_acq, data_ven, valore_ven) "
            "VALUES (2, 3, ?1, '2024-01-02', 10, '2024-01-05', 10.1)"));
        st.bind(1, QString::fromLatin1(giorni)).run();
    }
    struct Caso {
        QString nome;
        int tipo;
        std::optional<QString> atteso;
    };
    // Altro's tie goes to period 8, though it was written after 9.
    const Caso casi[] = {{nome, 1, QStringLiteral("20")}, {nome, 2, QStringLiteral("10")},
                         {nome, 3, QStringLiteral("7")},  {nome, 4, std::nullopt},
                         {QStringLiteral("Altro"), 3, QStringLiteral("8")}, {QStringLiteral("Nessuno"), 1, std::nullopt}};
    // For each case the lookup must match the report's first line, and give no value when the
    // report is empty.
    for (const Caso &c : casi) {
        const auto report = DBDati::ApriReportTrading(c.nome, static_cast<int16_t>(c.tipo));
        EXPECT_EQ(DBDati::MigliorPeriodoTrading(c.nome, static_cast<int16_t>(c.tipo)), c.atteso) << c.tipo;
        EXPECT_EQ(report.empty() ? std::nullopt : std::optional<QString>(report.front().Giorni_TS), c.atteso) << c.tipo;
    }
}

TEST_F(DBDatiReportTest, DetailOfOnePeriod)
{
    const auto d = DBDati::ApriDettaglioTrading(nome, 1, QStringLiteral("10"));
    ASSERT_EQ(d.size(), 3u);
    // Dates read month/day/year under the locale set in SetUp.
    EXPECT_EQ(d[0].txtDataAcq, "1/2/2024");
    EXPECT_EQ(d[0].txtDataVen, "1/9/2024");
    EXPECT_EQ(d[0].Result, 2);
    EXPECT_EQ(d[0].ResultGain, 2);
    EXPECT_FALSE(d[0].ResultLoss);
    // A gain of 2 on a purchase of 10 is 20.00%.
    EXPECT_EQ(d[0].Perc_GL, "20.00%");
    EXPECT_FALSE(d[0].Commento);
    EXPECT_EQ(d[1].Data_Acq, QDate(2024, 2, 1));
    // The trade bought and sold at 5 counts as a loss, with a loss result of 0.
    EXPECT_EQ(d[1].Loss, 1);
    EXPECT_EQ(d[1].ResultLoss, 0);
    // 9 against 10 is -10.00%.
    EXPECT_EQ(d[2].Perc_GL, "-10.00%");
    EXPECT_EQ(d[2].Commento, QStringLiteral("SL"));

    const auto z = DBDati::ApriDettaglioTrading(nome, 3, QStringLiteral("7"));
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].Perc_GL, "0.00%");
    EXPECT_TRUE(DBDati::ApriDettaglioTrading(nome, 1, QStringLiteral("99")).empty());
}

} // namespace
