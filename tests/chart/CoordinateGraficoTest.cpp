#include "chart/CoordinateGrafico.h"
#include "core/Titolo.h"
#include <gtest/gtest.h>

namespace {
// n consecutive business days from Monday 5 January 2004.
DayDates giorniLavorativi(int n)
{
    DayDates g;
    QDate d(2004, 1, 5);
    for (int i = 0; i < n; ++i) {
        g.Add(d, 10, 11, 12, 9, 100);
        d = d.addDays(d.dayOfWeek() == 5 ? 3 : 1);
    }
    return g;
}

// The day centres as the date strip writes them: running slot edge plus half a slot.
void scriviCentri(DayDates &g, const CoordinateGrafico &c, int s, int v)
{
    const float w = c.LarghezzaSlot();
    float x = 0;
    for (int i = s; i < s + v; ++i) {
        g.data()[i - 1].XData = x + w / 2;
        x += w;
    }
}
} // namespace

TEST(CoordinateGrafico, Idx2XSulleFinestreDiEsempio)
{
    DayDates g = giorniLavorativi(500);
    struct Caso { int16_t s, v, o, idx; float atteso; };
    const float w103 = static_cast<float>(20000.0 / 103);
    const Caso casi[] = {
        {401, 100, 3, 401, w103 / 2},                       // first visible day
        {401, 100, 3, 500, 20000 - 3.5f * w103},            // last day, 3 free slots
        {401, 100, 3, 400, -w103 / 2},                      // day before the window
        {401, 100, 3, 501, 100.5f * w103},                  // first free slot
        {1, 500, 3, 1, static_cast<float>(20000.0 / 503 / 2)},
        {300, 100, 0, 399, 20000 - 100},                    // no free slot: w = 200
    };
    for (const Caso &c : casi) {
        CoordinateGrafico k(g, c.s, c.v, c.o);
        EXPECT_NEAR(k.Idx2X(c.idx), c.atteso, 0.01) << c.s << " " << c.idx;
    }
    EXPECT_NEAR(w103, 194.17, 0.01);
    EXPECT_NEAR(CoordinateGrafico(g, 401, 100, 3).Idx2X(401), 97.09, 0.01);
}

TEST(CoordinateGrafico, X2IdxEArrotondamentoDelloSlot)
{
    DayDates g = giorniLavorativi(500);
    CoordinateGrafico k(g, 401, 100, 3);
    scriviCentri(g, k, 401, 100);
    const float w = k.LarghezzaSlot();
    const float h = (g.Item(402).XData - g.Item(401).XData) / 2;
    struct Caso { float x; int16_t atteso; };
    const Caso casi[] = {
        {0.01f, 401},        // just inside the first slot
        {w - 0.5f, 401},     // just before the first boundary
        {w + 0.5f, 402},
        {2 * h, 402},        // boundary: 1.5 rounds to 2
        {4 * h, 402},        // boundary: 2.5 rounds to 2
        {0, 400},            // left edge: 0.5 rounds to 0, a day before the window
        {-5 * w, 396},
        {20000, 500},        // free slots give the last visible day
        {99.5f * w, 500},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(k.X2Idx(c.x), c.atteso) << c.x;
}

TEST(CoordinateGrafico, X2IdxAiBordiDellaSerie)
{
    DayDates g = giorniLavorativi(50);
    CoordinateGrafico k(g, 1, 50, 3);
    scriviCentri(g, k, 1, 50);
    EXPECT_EQ(k.X2Idx(0), 1);          // never before day 1
    EXPECT_EQ(k.X2Idx(-1000), 1);
    EXPECT_EQ(k.X2Idx(std::numeric_limits<float>::quiet_NaN()), 1); // no slot: the first shown day
    DayDates uno = giorniLavorativi(1);
    EXPECT_EQ(CoordinateGrafico(uno, 1, 1, 3).X2Idx(15000), 1);
}

TEST(CoordinateGrafico, X2DataEX2DataPlus)
{
    DayDates g = giorniLavorativi(500);
    CoordinateGrafico k(g, 401, 100, 3);
    scriviCentri(g, k, 401, 100);
    const float w = k.LarghezzaSlot();
    const QDate nessuna(1981, 1, 1);
    EXPECT_EQ(CoordinateGrafico::NessunaData(), nessuna);

    EXPECT_EQ(k.X2Data(w / 2), g.Item(401).Data);
    EXPECT_EQ(k.X2Data(w), g.Item(401).Data);          // midpoint: the earlier day
    EXPECT_EQ(k.X2Data(w * 1.01f), g.Item(402).Data);
    EXPECT_EQ(k.X2Data(101 * w), nessuna);             // free slot
    EXPECT_EQ(k.X2Data(-w), nessuna);                  // left of the pane

    EXPECT_EQ(k.X2DataPlus(101 * w), g.Item(500).Data); // free slot: last day of the series
    EXPECT_EQ(k.X2DataPlus(-10.5f * w), g.Item(390).Data);
    EXPECT_EQ(k.X2DataPlus(-1.0e6f), g.Item(1).Data);

    DayDates vuoto;
    EXPECT_EQ(CoordinateGrafico(vuoto, 1, 0, 3).X2Data(10), nessuna);
    EXPECT_EQ(CoordinateGrafico(vuoto, 1, 0, 3).X2DataPlus(10), nessuna);
    DayDates uno = giorniLavorativi(1);
    EXPECT_EQ(CoordinateGrafico(uno, 1, 1, 3).X2Data(19000), uno.Item(1).Data);
    EXPECT_EQ(CoordinateGrafico(uno, 1, 1, 3).X2DataPlus(19000), uno.Item(1).Data);
}

TEST(CoordinateGrafico, PrimaDelDisegnoNonSiFermano)
{
    // centres never written: the slot spacing is 0
    DayDates g = giorniLavorativi(10);
    CoordinateGrafico k(g, 1, 10, 3);
    EXPECT_EQ(k.X2Idx(5000), 1);
    EXPECT_EQ(k.X2DataPlus(5000), g.Item(1).Data);
}

TEST(CoordinateGrafico, Data2IdxEnhancedSoloGiorniDiBorsa)
{
    Titolo t;
    std::vector<Titolo::RigaArchivio> righe;
    for (QDate d(2004, 1, 5); righe.size() < 30; d = d.addDays(d.dayOfWeek() == 5 ? 3 : 1))
        righe.push_back({d, 10, 10, 11, 9, 1000});
    t.CaricaRighe(righe);
    Titolo uno;
    uno.CaricaRighe({{QDate(2004, 1, 7), 10, 10, 11, 9, 1000}});
    struct Caso { const Titolo &t; QDate d; int16_t atteso; };
    const Caso casi[] = {
        {t, QDate(2004, 1, 5), 1},
        {t, QDate(2004, 2, 13), 30},  // last day
        {t, QDate(2004, 1, 9), 5},    // Friday
        {t, QDate(2004, 1, 10), 0},   // Saturday between two trading days
        {t, QDate(2004, 1, 12), 6},   // Monday
        {t, QDate(2004, 1, 2), 0},    // before the first day
        {t, QDate(2004, 2, 16), 0},   // after the last day
        {uno, QDate(2004, 1, 7), 1},
        {uno, QDate(2004, 1, 8), 0},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(c.t.Data2IdxEnhanced(c.d), c.atteso) << qPrintable(c.d.toString());
}
