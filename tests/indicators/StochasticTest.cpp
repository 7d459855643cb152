/*
 * Tests the stochastic oscillator and its collection. Stochastic keeps a kind and a slowing period
 * that set each other, computes %K and %D series from daily data, reports their lags, and refuses
 * with a message when a period is unset or the data are too short. Stochastics::Add creates an
 * oscillator unless an equal one is already on the chart, and returns null with a message
 * otherwise. MessaggiRegistrati captures messages while it is alive. Days come from giorniCasuali
 * or from explicit high-low-close rows.
 */
#include "GiorniDiProva.h"
#include "TestSupport.h"
#include "indicators/Stochastics.h"
#include <gtest/gtest.h>

TEST(Stochastic, KindAndSlowingPeriodSetEachOther)
{
    // The defaults are the slow kind, slowing 3, %K over 14 days and %D over 3.
    Stochastic s;
    EXPECT_EQ(s.PercKSlowingPeriod(), Stochastic::Slow);
    EXPECT_EQ(s.GiorniSlowingPeriod(), 3);
    EXPECT_EQ(s.GiorniPercK(), 14);
    EXPECT_EQ(s.GiorniPercD(), 3);
    EXPECT_EQ(s.StilelineaD(), 2);
    struct Passo { bool tipo; int valore; int32_t kind; int16_t slowing; };
    // Kind 3 forces slowing 1 and kind 1 brings back 3. Slowing 1 makes the kind 3, and slowing 5
    // makes it 1 with 5 kept. Kind 7 is kept as given, with slowing 3.
    const Passo passi[] = {
        {true, 3, 3, 1}, {true, 1, 1, 3}, {false, 1, 3, 1}, {false, 5, 1, 5}, {true, 7, 7, 3},
    };
    for (const auto &p : passi) {
        if (p.tipo)
            s.setPercKSlowingPeriod(p.valore);
        else
            s.setGiorniSlowingPeriod(static_cast<int16_t>(p.valore));
        EXPECT_EQ(s.PercKSlowingPeriod(), p.kind);
        EXPECT_EQ(s.GiorniSlowingPeriod(), p.slowing);
    }
}

TEST(Stochastic, CountsLagsAndRefusals)
{
    const QString poco = QStringLiteral("L'oscillatore stocastico a  14 giorni non è possibile. Mancano dati del titolo");
    struct Caso { int16_t k, s, d; int giorni; bool riesce; int nk, nd, ritK, ritD; QString messaggio; };
    // The %K lag is K−1 with slowing 1, and K−1+slowing otherwise (14−1+3 = 16). The %D lag adds
    // D−1 (16+2 = 18). On success each series has days minus its lag values: 21−16 = 5 and 21−18 =
    // 3. With 20 days %D would have 2 values, and the call is refused. Lags are set even on
    // refusal.
    const Caso casi[] = {
        {3, 2, 3, 12, true, 8, 6, 4, 6, {}},
        {14, 3, 3, 20, false, 0, 0, 16, 18, poco},
        {14, 3, 3, 21, true, 5, 3, 16, 18, {}},
        {14, 1, 3, 18, true, 5, 3, 13, 15, {}},
        {14, 1, 3, 17, false, 0, 0, 13, 15, poco},
        {0, 1, 3, 30, false, 0, 0, -1, 1, QStringLiteral("Non è stato impostato il numero di giorni minimo per l'oscillatore stocastico")},
        {5, 1, 0, 30, false, 0, 0, 4, 3, QStringLiteral("Non è stato impostato il numero di giorni della media")},
    };
    for (const auto &c : casi) {
        MessaggiRegistrati msg;
        Stochastic st;
        st.setGiorniPercK(c.k);
        st.setGiorniSlowingPeriod(c.s);
        st.setGiorniPercD(c.d);
        SCOPED_TRACE(testing::Message() << "K " << c.k << " S " << c.s << " D " << c.d << " days " << c.giorni);
        EXPECT_EQ(st.Calcola(giorniCasuali(c.giorni)), c.riesce);
        EXPECT_EQ(st.mDati().Count(), c.nk);
        EXPECT_EQ(st.mDatiD().Count(), c.nd);
        EXPECT_EQ(st.RitardoK(), c.ritK);
        EXPECT_EQ(st.RitardoD(), c.ritD);
        EXPECT_EQ(msg.testi(), c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio});
    }
}

TEST(Stochastic, FirstFastValueOfTheWorkedDays)
{
    Stochastic st;
    st.setGiorniSlowingPeriod(1);
    st.setGiorniPercK(3);
    st.setGiorniPercD(1);
    // %K on day 3 over three days: the highest high is 12, the lowest low 7 and the close 10, so
    // 100·(10−7)/(12−7) = 60.
    ASSERT_TRUE(st.Calcola(giorniHLC({{10, 8, 9}, {12, 9, 11}, {11, 7, 10}, {11, 7, 10}, {11, 7, 10}})));
    EXPECT_FLOAT_EQ(st.mDati().Item(1).Valore, 60); // day 3
}

TEST(Stochastics, DuplicatesKindFollowsTheSlowingPeriod)
{
    MessaggiRegistrati msg;
    const DayDates g = giorniCasuali(60);
    const QString doppio = QStringLiteral("L'oscillatore stocastico che vuoi inserire è già presente nel grafico");
    Stochastics ss;
    ASSERT_NE(ss.Add(14, 3, 1, g, 3, 1, 1, 2, 0, 2, QStringLiteral("3_14_3")), nullptr);
    // The same request a second time is refused with an information message.
    EXPECT_EQ(ss.Add(14, 3, 1, g, 3, 1, 1, 2, 0, 2, QStringLiteral("3_14_3")), nullptr);
    Stochastic *lento = ss.Add(14, 1, 3, g, 3, 1, 1, 2, 0, 2, QStringLiteral("1_14_3"));
    ASSERT_NE(lento, nullptr);
    // The same key and kind with slowing 5 is still refused as a duplicate.
    EXPECT_EQ(ss.Add(14, 1, 5, g, 3, 1, 1, 2, 0, 2, QStringLiteral("1_14_3")), nullptr);
    EXPECT_EQ(msg.testi(), (QStringList{doppio, doppio}));
    EXPECT_EQ(msg.messaggi[0].icona, Messaggi::Icona::Informazione);
    EXPECT_EQ(ss.CountByType(3), 1);
    EXPECT_EQ(ss.CountByType(1), 1);

    // Tipo 3 with a slowing period of 3 yields a slow oscillator.
    Stochastic *s = ss.Add(9, 3, 3, g, 3, 0, 1, 2, 0, 2, QStringLiteral("3_9_3"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->PercKSlowingPeriod(), Stochastic::Slow);
    // The 0 passed in sixth position is read back as PercDMethod.
    EXPECT_EQ(s->PercDMethod(), 0);
}

TEST(Stochastics, SlowRequestWithSlowingOneIsADuplicateOfTheFastOne)
{
    // Each pair: the oscillator on the chart, then a slow request with
    // slowing 1 that makes the same fast one.
    struct Caso {
        const char *nome;
        int32_t tipo;
        int16_t slowing;
        const char *chiave;
    };
    // Whichever of the two is on the chart, the second Add must not throw, must return null and
    // must leave one oscillator.
    const Caso primi[] = {
        {"slow request with slowing 1", 1, 1, "1_14_3"},
        {"fast one", 3, 1, "3_14_3"},
    };
    const DayDates g = giorniCasuali(60);
    for (const Caso &c : primi) {
        SCOPED_TRACE(c.nome);
        MessaggiRegistrati msg;
        Stochastics ss;
        ASSERT_NE(ss.Add(14, c.tipo, c.slowing, g, 3, 1, 1, 2, 0, 2, QString::fromLatin1(c.chiave)), nullptr);
        Stochastic *secondo = nullptr;
        EXPECT_NO_THROW(secondo = ss.Add(14, 1, 1, g, 3, 1, 1, 2, 0, 2, QStringLiteral("1_14_3")));
        EXPECT_EQ(secondo, nullptr);
        EXPECT_EQ(msg.testi(), QStringList{QStringLiteral("L'oscillatore stocastico che vuoi inserire è già presente nel grafico")});
        EXPECT_EQ(ss.Count(), 1);
    }
}
