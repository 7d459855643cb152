/*
 * Checks the RSI on worked closes and the RSI collection. Each period needs one more close than
 * its number of days. A period of zero or below reports "not set", and too few days report the
 * period with singular or plural wording. The collection refuses a second RSI of the same period
 * with an information message. It also refuses one that cannot be computed.
 */
#include "GiorniDiProva.h"
#include "TestSupport.h"
#include "indicators/RSIs.h"
#include <gtest/gtest.h>

TEST(RSI, WorkedClosesAndRefusals)
{
    struct Caso { int16_t giorni; std::vector<float> chiusure; bool riesce; std::vector<float> attesi; QString messaggio; };
    // Closes 10, 11, 10, 12 give changes +1, −1, +2. For 3 days: gains 3 against losses 1, so
    // 100·3/4 = 75. For 2 days: the first value has equal gain and loss, giving 50. The second,
    // 83.33 = 100·5/6, means the average gain is five times the average loss. Period 4 needs 5
    // closes, and one close gives the singular "giorno".
    const Caso casi[] = {
        {2, {10, 11, 10, 12}, true, {50, 83.33333f}, {}},
        {3, {10, 11, 10, 12}, true, {75}, {}},
        {4, {10, 11, 10, 12}, false, {}, QStringLiteral("L'RSI a  4 giorni non è possibile. Mancano dati del titolo")},
        {1, {10}, false, {}, QStringLiteral("L'RSI a  1 giorno non è possibile. Mancano dati del titolo")},
        {0, {10, 11, 10, 12}, false, {}, QStringLiteral("Non è stato impostato il numero di giorni per l'RSI")},
        {-1, {10, 11, 10, 12}, false, {}, QStringLiteral("Non è stato impostato il numero di giorni per l'RSI")},
    };
    for (const auto &c : casi) {
        MessaggiRegistrati msg;
        RSI r;
        r.setGiorni(c.giorni);
        EXPECT_EQ(r.Calcola(giorniConChiusure(c.chiusure)), c.riesce);
        const auto v = valoriDi(r.mDati());
        ASSERT_EQ(v.size(), c.attesi.size());
        for (size_t i = 0; i < v.size(); ++i)
            EXPECT_NEAR(v[i], c.attesi[i], 1e-3);
        EXPECT_EQ(msg.testi(), c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio});
    }
}

TEST(RSI, DefaultsAndLag)
{
    RSI r;
    EXPECT_EQ(r.Giorni(), 14);
    EXPECT_EQ(r.colore(), IndicatoreBase::RGB(0, 255, 0));
    // The lag equals the period, since the first value needs a change on each of the 14 days
    // before it.
    EXPECT_EQ(r.Ritardo(), 14);
}

TEST(RSIs, RefusesASecondRsiOfThePeriod)
{
    MessaggiRegistrati msg;
    const DayDates g = giorniCasuali(40);
    RSIs rsis;
    RSI *primo = rsis.Add(14, g, 255, 0, QStringLiteral("14"));
    ASSERT_NE(primo, nullptr);
    ASSERT_NE(rsis.Add(9, g, 200, 1, QStringLiteral("9")), nullptr);
    // A second 14-day RSI is refused whatever its colour, and only this refusal emits a message.
    EXPECT_EQ(rsis.Add(14, g, 100, 0, QStringLiteral("14")), nullptr);
    ASSERT_EQ(msg.messaggi.size(), 1u);
    EXPECT_EQ(msg.messaggi[0].testo, QStringLiteral("L'RSI che vuoi inserire è già presente nel grafico"));
    EXPECT_EQ(msg.messaggi[0].icona, Messaggi::Icona::Informazione);
    EXPECT_EQ(rsis.Count(), 2);
    EXPECT_EQ(rsis.Item(QStringLiteral("14")).colore(), 255);
    // Forty days give 39 changes, too few for a 40-day RSI, so nothing is added.
    EXPECT_EQ(rsis.Add(40, g, 255, 0, QStringLiteral("40")), nullptr); // too few days
    EXPECT_EQ(rsis.Count(), 2);
}
