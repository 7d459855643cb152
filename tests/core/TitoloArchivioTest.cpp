/*
 * Checks Titolo against a prepared archive: after the base SetUp, security 7 gets five daily
 * prices, one of them with an open of 0. The tests load the security by name through setNome, save
 * trend lines with SalvaTrends and read them back through a fresh Titolo, insert a day before
 * calling ReloadTitle, and recompute the visible-range limits after the archive changes. Within a
 * test, lines saved by one Titolo reach another only through the archive.
 */
#include "ArchivioProva.h"
#include "core/Titolo.h"

namespace {
class TitoloArchivio : public ArchivioProva {
protected:
    void SetUp() override
    {
        // The base SetUp comes first so that the security and prices below are written into the
        // archive it prepares.
        ArchivioProva::SetUp();
        titolo(7, QStringLiteral("Banca d'Esempio"));
        // Closes 10, 11, 0, 12.1 among the kept days; one day without an open.
        prezzo(7, QDate(2024, 3, 4), 10, 10, 9, 10.5, 1500);
        // Open 0 drops this whole day on load, so its high of 99, low of 1 and large volume never
        // reach the extremes.
        prezzo(7, QDate(2024, 3, 5), 0, 50, 1, 99, 9000000);
        prezzo(7, QDate(2024, 3, 6), 10.5, 11, 10, 11.5, 2500);
        prezzo(7, QDate(2024, 3, 7), 11, 0, 10.5, 11.2, 3500);
        prezzo(7, QDate(2024, 3, 8), 11.5, 12.1, 11, 12.5, 499);
    }

    // Only idx and the value are set and Giorno stays default, so the day a saved line gets comes
    // from its index.
    static Punto punto(int16_t idx, float valore)
    {
        Punto p;
        p.idx = idx;
        p.ValorePunto.Valore = valore;
        return p;
    }

    // Counts stored rows directly, so the tests see what SalvaTrends wrote and not what Titolo
    // reads back.
    static int righeTrend() { return conta(QStringLiteral("SELECT COUNT(*) FROM Trend WHERE cod_titolo = 7")); }
};
} // namespace

TEST_F(TitoloArchivio, LoadsCodeDaysExtremesAndChanges)
{
    // The trailing dots must not matter: both spellings load code 7 and report the name without
    // them.
    const QString nomi[] = {QStringLiteral("Banca d'Esempio.."), QStringLiteral("Banca d'Esempio")};
    for (const QString &nome : nomi) {
        Titolo t;
        QStringList eseguiti;
        t.StepEseguito = [&](const QString &s) { eseguiti << s; };
        t.setNome(nome);
        EXPECT_EQ(t.nome(), QStringLiteral("Banca d'Esempio"));
        EXPECT_EQ(t.codtitolo(), QStringLiteral("7"));
        ASSERT_EQ(t.DayDates().Count(), 4);
        // Volumes are in thousands, rounded half to even: 1500 gives 2, 2500 gives 2, 3500 gives 4
        // and 499 gives 0.
        const int32_t volumi[] = {2, 2, 4, 0};
        // Percent change of the close: 11 against 10 is 10, the day closing at 0 gets 0, and 12.1
        // is set against 11, the last non-zero close, which gives 10 again.
        const float variazioni[] = {0, 10, 0, 10};
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(t.DayDates().Item(i).Volume, volumi[i - 1]) << i;
            EXPECT_NEAR(t.DayDates().Item(i).Variazione, variazioni[i - 1], 1e-4) << i;
        }
        EXPECT_FLOAT_EQ(t.Massimo(), 12.5);
        EXPECT_FLOAT_EQ(t.Minimo(), 9);
        EXPECT_EQ(t.VolumeMassimo(), 4);
        EXPECT_EQ(eseguiti, QStringList({"", "Step 1/4 completato", "Step 2/4 completato", "Step 3/4 completato"}));
    }
    EXPECT_EQ(messaggi.attese, 0); // the hourglass is back to the default pointer
}

// An unknown name yields code 0, no days, and a high still at its start value of -1.
TEST_F(TitoloArchivio, UnknownNameLoadsNothing)
{
    Titolo t;
    t.setNome(QStringLiteral("Nessuno"));
    EXPECT_EQ(t.codtitolo(), QStringLiteral("0"));
    EXPECT_EQ(t.DayDates().Count(), 0);
    EXPECT_FLOAT_EQ(t.Massimo(), -1);
}

TEST_F(TitoloArchivio, TrendLinesSavedAndReadBack)
{
    {
        Titolo t;
        t.setNome(QStringLiteral("Banca d'Esempio"));
        t.Trends().Add(punto(1, 9.5f), punto(3, 11.75f), 255, false);
        Trend &infinita = t.Trends().Add(punto(2, 10), punto(4, 12), 0, true);
        infinita.PuntoFinale.Giorno = QDate(2000, 1, 1); // dragged: the day decides the date
        t.SalvaTrends();
        // Both lines have their ends on kept days, so saving shows no message.
        EXPECT_TRUE(messaggi.messaggi.empty());
    }
    // Clearing the colour of the infinite line checks how a null colour is read back.
    esegui("UPDATE Trend SET Colore = NULL WHERE Infinito = 1");
    Titolo t;
    t.setNome(QStringLiteral("Banca d'Esempio"));
    ASSERT_EQ(t.Trends().Count(), 2);
    const Trend &a = t.Trends().Item(1);
    EXPECT_EQ(a.PuntoIniziale.idx, 1);
    // Index 1 maps to the first kept day, 4 March.
    EXPECT_EQ(a.PuntoIniziale.Giorno, QDate(2024, 3, 4));
    EXPECT_FLOAT_EQ(a.PuntoIniziale.ValorePunto.Valore, 9.5f);
    EXPECT_EQ(a.PuntoFinale.idx, 3);
    EXPECT_FLOAT_EQ(a.PuntoFinale.ValorePunto.Valore, 11.75f);
    EXPECT_EQ(a.colore, 255);
    EXPECT_FALSE(a.Infinito);
    const Trend &b = t.Trends().Item(2);
    // The saved date follows index 4, which is 8 March, and not the 1 January 2000 set before
    // saving.
    EXPECT_EQ(b.PuntoFinale.Giorno, QDate(2024, 3, 8));
    EXPECT_EQ(b.PuntoFinale.idx, 4);
    EXPECT_EQ(b.colore, 0); // empty colour reads as black
    EXPECT_TRUE(b.Infinito);

    // Saving again replaces, never adds; no line deletes them all.
    t.SalvaTrends();
    EXPECT_EQ(righeTrend(), 2);
    t.Trends().RemoveAll();
    t.SalvaTrends();
    EXPECT_EQ(righeTrend(), 0);
}

TEST_F(TitoloArchivio, EndOutsideTheDaysIsCountedAndKeepsItsDate)
{
    Titolo t;
    t.setNome(QStringLiteral("Banca d'Esempio"));
    Punto fuori = punto(0, 8);
    fuori.Giorno = QDate(2023, 12, 29);
    t.Trends().Add(fuori, punto(2, 10), 0, false);
    t.Trends().Add(punto(-1, 8), punto(99, 10), 0, false); // both ends out: still one line
    t.SalvaTrends();
    // Lines are counted, not ends: the second line has both ends outside the days and still counts
    // once, for a total of 2.
    ASSERT_EQ(messaggi.testi(), QStringList({"Si sono verificati errori salvando 2 trend"}));
    EXPECT_EQ(messaggi.messaggi[0].titolo, QStringLiteral("Attenzione"));
    EXPECT_EQ(messaggi.messaggi[0].icona, Messaggi::Icona::Informazione);

    Titolo letto;
    letto.setNome(QStringLiteral("Banca d'Esempio"));
    // Both lines are stored in spite of the warning, and the first keeps idx 0 with its own date.
    ASSERT_EQ(letto.Trends().Count(), 2);
    EXPECT_EQ(letto.Trends().Item(1).PuntoIniziale.Giorno, QDate(2023, 12, 29));
    EXPECT_EQ(letto.Trends().Item(1).PuntoIniziale.idx, 0);
}

TEST_F(TitoloArchivio, ReloadKeepsOneCopyOfEachLineOnItsDay)
{
    Titolo t;
    t.setNome(QStringLiteral("Banca d'Esempio"));
    t.Trends().Add(punto(1, 9.5f), punto(4, 12), 0, false);
    t.SalvaTrends();
    t.Trends().Add(punto(2, 10), punto(3, 11), 0, false); // drawn, not saved

    // A day is inserted before the others: the lines follow their dates.
    prezzo(7, QDate(2024, 3, 1), 9, 9, 8, 9.5, 1000);
    t.ReloadTitle();
    ASSERT_EQ(t.DayDates().Count(), 5);
    // Two, not three: the saved line coming back from the archive and its copy in memory are kept
    // once, and the unsaved line survives.
    ASSERT_EQ(t.Trends().Count(), 2);
    EXPECT_EQ(t.Trends().Item(1).PuntoIniziale.idx, 2);
    // The new first day shifts every index by one: the saved line moves from 1..4 to 2..5 and the
    // unsaved one starts at 3 instead of 2.
    EXPECT_EQ(t.Trends().Item(1).PuntoFinale.idx, 5);
    EXPECT_EQ(t.Trends().Item(2).PuntoIniziale.idx, 3);
    // The inserted day's low of 8 is now the lowest.
    EXPECT_FLOAT_EQ(t.Minimo(), 8);
    t.SalvaTrends();
    EXPECT_EQ(righeTrend(), 2);
}

TEST_F(TitoloArchivio, ReloadRecomputesTheVisibleRangeLimits)
{
    Titolo t;
    t.setNome(QStringLiteral("Banca d'Esempio"));
    t.VisualizzaUltimiGG(2);
    t.CalcolaMaxMinRelativi(true);
    EXPECT_FLOAT_EQ(t.MassimoRel(), 12.5);
    // Only the 8 March row has a high of 12.5, so only that row changes.
    esegui("UPDATE Chiusura SET Max = 20 WHERE Max = 12.5");
    t.ReloadTitle();
    t.VisualizzaUltimiGG(2);
    t.CalcolaMaxMinRelativi(true);
    // After ReloadTitle the same window reports the new 20, so nothing from the first computation
    // outlives the reload.
    EXPECT_FLOAT_EQ(t.MassimoRel(), 20);
}
