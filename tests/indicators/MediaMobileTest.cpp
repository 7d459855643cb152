/*
 * Checks the moving average, its keyed collection and its period-indexed cache. Simple and
 * exponential averages are computed on the closes 1, 2, 3, 4, 8. Failures must emit exactly one
 * warning with the expected text, title, buttons and icon. The collection only keeps averages
 * whose computation succeeded. The cache keeps one average per period.
 */
#include "GiorniDiProva.h"
#include "TestSupport.h"
#include "indicators/MediaMobileCache.h"
#include "indicators/MedieMobili.h"
#include <gtest/gtest.h>

TEST(MediaMobile, DefaultsAndLag)
{
    MediaMobile m;
    EXPECT_EQ(m.Giorni(), 5);
    EXPECT_EQ(m.Tipo(), 1);
    EXPECT_EQ(m.colore(), 255);
    EXPECT_EQ(m.StileLinea(), 0);
    // The lag is the period minus one: a 5-day average has its first value on day 5.
    EXPECT_EQ(m.Ritardo(), 4);
    EXPECT_EQ(m.mDati().Count(), 0);
}

TEST(MediaMobile, WorkedClosesAndRefusals)
{
    const QString corto = QStringLiteral("La media a  6 giorni non è possibile. Non ci sono dati sufficienti nel titolo");
    const QString zero = QStringLiteral("Non è stato impostato il numero di giorni della media");
    struct Caso { int16_t giorni; int32_t tipo; bool riesce; std::vector<float> attesi; QString messaggio; };
    // Simple, 3 days: (1+2+3)/3 = 2, (2+3+4)/3 = 3, (3+4+8)/3 = 5. Exponential, 3 days: it starts
    // from the same 2, then each step weighs the new close by 0.5, giving 0.5·4 + 0.5·2 = 3 and
    // 0.5·8 + 0.5·3 = 5.5. With 5 days both kinds have one value, 18/5 = 3.6. A period of zero or
    // below gives the "not set" warning, and a period longer than the 5 days gives the "too few
    // days" warning.
    const Caso casi[] = {
        {3, 0, true, {2, 3, 5}, {}},
        {3, 1, true, {2, 3, 5.5f}, {}},
        {5, 0, true, {3.6f}, {}},
        {5, 1, true, {3.6f}, {}},
        {0, 0, false, {}, zero},
        {-2, 1, false, {}, zero},
        {6, 0, false, {}, corto},
    };
    const DayDates g = giorniConChiusure({1, 2, 3, 4, 8});
    for (const auto &c : casi) {
        MessaggiRegistrati msg;
        MediaMobile m;
        m.setGiorni(c.giorni);
        m.setTipo(c.tipo);
        EXPECT_EQ(m.Calcola(g), c.riesce);
        EXPECT_EQ(valoriDi(m.mDati()), c.attesi) << c.giorni;
        if (c.messaggio.isEmpty()) {
            EXPECT_TRUE(msg.messaggi.empty());
        } else {
            ASSERT_EQ(msg.messaggi.size(), 1u);
            EXPECT_EQ(msg.messaggi[0].testo, c.messaggio);
            EXPECT_EQ(msg.messaggi[0].titolo, QStringLiteral("Attenzione"));
            EXPECT_EQ(msg.messaggi[0].pulsanti, Messaggi::Pulsanti::Ok);
            EXPECT_EQ(msg.messaggi[0].icona, Messaggi::Icona::Nessuna);
        }
    }
}

TEST(MediaMobile, RecomputationOnTooFewDaysLeavesNoOldValues)
{
    MessaggiRegistrati msg;
    MediaMobile m;
    m.setGiorni(3);
    ASSERT_TRUE(m.Calcola(giorniConChiusure({1, 2, 3, 4, 8})));
    // A failed recomputation empties the series instead of keeping the values from the 5-day
    // series.
    EXPECT_FALSE(m.Calcola(giorniConChiusure({1, 2})));
    EXPECT_EQ(m.mDati().Count(), 0);
}

TEST(MedieMobili, AddsOnlyWhatItComputesAndFindsByPeriodAndKind)
{
    MessaggiRegistrati msg;
    const DayDates g = giorniConChiusure({1, 2, 3, 4, 8});
    MedieMobili mm;
    MediaMobile *s = mm.Add(3, g, 0, 200, 1, QStringLiteral("3S"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->colore(), 200);
    EXPECT_EQ(s->StileLinea(), 1);
    ASSERT_NE(mm.Add(3, g, 1, 255, 0, QStringLiteral("3E")), nullptr);
    // A 9-day average cannot be computed on 5 days, so it is not added and the count stays at 2.
    EXPECT_EQ(mm.Add(9, g, 1, 255, 0, QStringLiteral("9E")), nullptr);
    EXPECT_EQ(mm.Count(), 2);
    EXPECT_TRUE(mm.EsisteMedia(3, 0));
    EXPECT_TRUE(mm.EsisteMedia(3, 1));
    EXPECT_FALSE(mm.EsisteMedia(9, 1));
    // Lookup by key ignores case, and after removing the simple one, index 1 holds the exponential
    // one.
    EXPECT_EQ(&mm.Item(QStringLiteral("3s")), s);
    mm.Remove(QStringLiteral("3S"));
    EXPECT_FALSE(mm.EsisteMedia(3, 0));
    EXPECT_EQ(mm.Item(1).Tipo(), 1);
}

TEST(MediaMobileCache, SlotsByPeriodOfOneKind)
{
    MessaggiRegistrati msg;
    const DayDates g = giorniConChiusure(std::vector<float>(30, 4.0f));
    auto media = [&g](int16_t giorni, int32_t tipo) {
        MediaMobile m;
        m.setGiorni(giorni);
        m.setTipo(tipo);
        m.Calcola(g);
        return m;
    };
    MediaMobileCache cache;
    EXPECT_EQ(cache.GetMediaMobileElement(20, 0), nullptr);
    cache.Add(media(20, 0));
    EXPECT_TRUE(cache.MediaMobileExist(20, 0));
    // The cache has one slot per period. Adding the exponential 20-day average replaces the simple
    // one, and on 30 days it has 30 − 20 + 1 = 11 values.
    EXPECT_FALSE(cache.MediaMobileExist(20, 1)); // slot holds the simple one
    cache.Add(media(20, 1));
    EXPECT_FALSE(cache.MediaMobileExist(20, 0));
    ASSERT_NE(cache.GetMediaMobileElement(20, 1), nullptr);
    EXPECT_EQ(cache.GetMediaMobileElement(20, 1)->mDati().Count(), 11);

    MediaMobile fuori;
    // Periods 0 and 501 get no slot, while 500 has one even though its computation fails on 30
    // days.
    for (int16_t g2 : {int16_t(0), int16_t(501)}) {
        fuori.setGiorni(g2);
        cache.Add(fuori);
        EXPECT_FALSE(cache.MediaMobileExist(g2, 1));
        EXPECT_EQ(cache.GetMediaMobileElement(g2, 1), nullptr);
    }
    cache.Add(media(500, 1)); // fails on 30 days but still has a slot
    EXPECT_TRUE(cache.MediaMobileExist(500, 1));
}
