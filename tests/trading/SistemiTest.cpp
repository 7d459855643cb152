// The three systems on short series checked by hand: their rules, prices,
// commission, stop loss and the trade rows they store.
#include "TradingProva.h"
#include "trading/MelTS.h"
#include "trading/RsiTS.h"
#include "trading/SimpleTS.h"

namespace {

class SistemiTest : public TradingProva {
protected:
    // Runs the system on security "A" made of the closes (opens equal) and
    // returns the trades it stored.
    static std::vector<TradeLetto> corsa(SistemaTrading &ts, const std::vector<double> &chiusure)
    {
        serie(1, "A", chiusure);
        auto t = carica("A");
        ts.setTitolo(t.get());
        ts.Ottimizza();
        ts.setTitolo(nullptr);
        return trades(1, ts.TipoTS());
    }

    // One simple average of three days, trades at the signal day's close.
    static void sma3(SimpleTS &ts)
    {
        ts.setMinGiorniMM(3);
        ts.setMaxGiorniMM(3);
        ts.setTipoMM(0);
        ts.setTipoAcqVend(0);
    }
};

const QString Nulla = QStringLiteral("NULL");

TEST_F(SistemiTest, SimpleTSBuysAboveAndSellsBelowTheAverage)
{
    SimpleTS ts;
    sma3(ts);
    ts.setDataInizio(QDate(2019, 6, 1));
    // SMA(3) from day 3: 10, 9.67, 10.33, 11.33, 11, 9.67, 9, 10.33.
    // Day 3: close equal to the average gives state 1, so day 4 only turns it down.
    const std::vector<TradeLetto> attesi{{"3", giorno(5), 12, giorno(7), 8, Nulla},
                                         {"3", giorno(9), 11, giorno(10), 12, Nulla}};
    EXPECT_EQ(corsa(ts, {10, 10, 10, 9, 12, 13, 8, 8, 11, 12}), attesi);
    EXPECT_FALSE(ts.Annullato());
}

TEST_F(SistemiTest, SimpleTSHoldsWhileTheCloseEqualsTheAverage)
{
    SimpleTS ts;
    sma3(ts);
    // Day 6: close 10.5 on an average of (9 + 12 + 10.5) / 3 = 10.5.
    const std::vector<TradeLetto> attesi{{"3", giorno(5), 12, giorno(7), 13, Nulla}};
    EXPECT_EQ(corsa(ts, {10, 10, 10, 9, 12, 10.5, 13}), attesi);
}

TEST_F(SistemiTest, StopLossSellsOnlyStrictlyBelowAndIsMarked)
{
    SimpleTS ts;
    sma3(ts);
    ts.STSStopLoss().setIsAttivo(true);
    ts.STSStopLoss().setStopLoss(2);
    // Bought at 10 on day 5 with a 2 % stop at 9.80: 9.80 holds, 9.79 sells.
    const std::vector<TradeLetto> attesi{{"3", giorno(5), 10, giorno(7), 9.79, "SL"},
                                         {"3", giorno(8), 12, giorno(8), 12, Nulla}};
    EXPECT_EQ(corsa(ts, {5, 5, 5, 4, 10, 9.8, 9.79, 12}), attesi);
}

TEST_F(SistemiTest, TradePriceFollowsThePriceDayAndCommission)
{
    Globale::Commissioni = 0.002f;
    serie(1, "A", {20, 21, 22, 23, 24}, {10, 10, 10, 10, 10});
    auto t = carica("A");
    SimpleTS ts;
    ts.setTitolo(t.get());
    struct Caso {
        int tipo, segnale;
        bool acquisto;
        int giornoPrezzo;
        float prezzo;
    };
    const Caso casi[] = {
        {0, 2, true, 2, 21.042f},  {0, 2, false, 2, 20.958f}, {1, 2, true, 3, 10.02f},
        {1, 2, false, 3, 9.98f},   {2, 2, true, 4, 10.02f},   {2, 4, true, 5, 10.02f}, // no day after next: next day
        {2, 5, false, 5, 23.952f}, {1, 5, true, 5, 24.048f},                           // last day: its close
    };
    for (const Caso &c : casi) {
        ts.setTipoAcqVend(static_cast<int16_t>(c.tipo));
        QDate d;
        Valore v;
        ts.CalcolaPrezzoTrading(static_cast<int16_t>(c.segnale), d, v, c.acquisto);
        EXPECT_EQ(d, giorno(c.giornoPrezzo)) << c.tipo << " " << c.segnale;
        EXPECT_FLOAT_EQ(v.Valore, c.prezzo) << c.tipo << " " << c.segnale;
        EXPECT_EQ(ts.TipoAcqVend(), c.tipo);
    }
}

TEST_F(SistemiTest, BuyOnTheLastDayLosesTheCommission)
{
    Globale::Commissioni = 0.002f;
    SimpleTS ts;
    sma3(ts);
    ts.setTipoAcqVend(1); // "DOMANI": no next day, so the close of the signal day
    const std::vector<TradeLetto> attesi{{"3", giorno(5), 12.525, giorno(5), 12.5, Nulla}};
    EXPECT_EQ(corsa(ts, {10, 10, 10, 9, 12.5}), attesi);
}

TEST_F(SistemiTest, MelTSBuysWhenTheShortAverageCrossesAbove)
{
    MelTS ts;
    ts.setMinGiorniMMShort(2);
    ts.setMaxGiorniMMShort(2);
    ts.setMaxGiorniMMLong(3);
    ts.setTipoMM(0);
    ts.setTipoAcqVend(0);
    // SMA(2) and SMA(3); equal averages on day 3 give state 0.
    const std::vector<TradeLetto> attesi{{"2,3", giorno(8), 12, giorno(10), 5, Nulla},
                                         {"2,3", giorno(11), 9, giorno(11), 9, Nulla}};
    EXPECT_EQ(corsa(ts, {10, 10, 10, 13, 14, 8, 7, 12, 6, 5, 9}), attesi);
}

TEST_F(SistemiTest, RsiTSMovesThroughTheZones)
{
    // RSI(1) is 100 after a rise and 0 after a fall: days 2 to 8 read
    // 0, 0, 100, 100, 0, 0, 100. Day 4 buys (lower to middle), day 5 reaches
    // the upper zone, day 6 falls to the middle and sells, day 7 reaches the
    // lower zone without a second sale, day 8 buys again.
    RsiTS ts;
    ts.setMinGiorniMM(1);
    ts.setMaxGiorniMM(1);
    ts.setTipoAcqVend(0);
    const std::vector<TradeLetto> attesi{{"1", giorno(4), 9, giorno(6), 9, Nulla},
                                         {"1", giorno(8), 9, giorno(8), 9, Nulla}};
    EXPECT_EQ(corsa(ts, {10, 9, 8, 9, 10, 9, 8, 9}), attesi);
}

TEST_F(SistemiTest, ProposedStartLiesInsideTheData)
{
    const QDate oggi(2026, 12, 13);
    const auto giorni = [](const QDate &primo, const QDate &ultimo) {
        DayDates d;
        for (const QDate &g : {primo, ultimo})
            d.Add(g, 1, 1, 1, 1, 0);
        return d;
    };
    struct Caso { QDate primo, ultimo, proposta; };
    const Caso casi[] = {
        {QDate(2000, 1, 3), QDate(2020, 6, 30), QDate(2019, 6, 1)},  // data ended long ago
        {QDate(2000, 1, 3), QDate(2026, 12, 11), QDate(2025, 12, 1)}, // data up to date: the default
        {QDate(2026, 3, 2), QDate(2026, 12, 11), QDate(2026, 3, 2)},  // fewer than a year of data
    };
    for (const Caso &c : casi)
        EXPECT_EQ(SistemaTrading::DataInizioProposta(giorni(c.primo, c.ultimo), oggi), c.proposta) << c.ultimo.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(SistemaTrading::DataInizioProposta(DayDates(), oggi), QDate(2025, 12, 1));
}

TEST_F(SistemiTest, NewObjectsCarryTheDefaults)
{
    const QDate inizio = SistemaTrading::DataInizioPredefinita();
    EXPECT_EQ(inizio, QDate(QDate::currentDate().year() - 1, QDate::currentDate().month(), 1));
    EXPECT_EQ(SistemaTrading::DataInizioPredefinita(QDate(2026, 12, 13)), QDate(2025, 12, 1));

    SimpleTS s;
    EXPECT_EQ(s.MinGiorniMM(), 3);
    EXPECT_EQ(s.MaxGiorniMM(), 70);
    EXPECT_EQ(s.TipoMM(), 1);
    MelTS m;
    EXPECT_EQ(m.MinGiorniMMShort(), 3);
    EXPECT_EQ(m.MaxGiorniMMShort(), 50);
    EXPECT_EQ(m.MaxGiorniMMLong(), 80);
    EXPECT_EQ(m.TipoMM(), 1);
    RsiTS r;
    EXPECT_EQ(r.MinGiorniMM(), 3);
    EXPECT_EQ(r.MaxGiorniMM(), 70);
    for (SistemaTrading *ts : std::initializer_list<SistemaTrading *>{&s, &m, &r}) {
        EXPECT_EQ(ts->DataInizio(), inizio);
        EXPECT_EQ(ts->TipoAcqVend(), 1);
        EXPECT_FALSE(ts->Annullato());
    }
    for (StopLoss *sl : {&s.STSStopLoss(), &m.MeltsStopLoss(), &r.RSIStopLoss()}) {
        EXPECT_FALSE(sl->IsAttivo());
        EXPECT_EQ(sl->percentuale(), 0);
    }
}

} // namespace
