// The signal of the last day and the alarm scan over the optimised securities.
#include "TradingProva.h"
#include "core/DBDatiTrading.h"
#include "trading/Allarmi.h"
#include "trading/MelTS.h"
#include "trading/RsiTS.h"
#include "trading/SimpleTS.h"

namespace {

std::vector<double> retta(int n, double da, double passo, double ultimo)
{
    // n - 1 values lie on a straight line from da, stepping by passo, and the last value is
    // replaced by ultimo. retta(5, 10, 1, 10) is 10, 11, 12, 13, 10; for n of 0 or less only
    // ultimo is returned.
    std::vector<double> v;
    for (int i = 0; i < n - 1; ++i)
        v.push_back(da + i * passo);
    v.push_back(ultimo);
    return v;
}

class AllarmiTest : public TradingProva {
protected:
    // Storing a parameter set marks the security as optimised for that system type; CaricaRighe
    // lists no row without it.
    static void ottimizzato(int cod, int tipo) { DBDati::SostituisciParametriTS(cod, tipo, {{"Titolo", "x"}}); }
};

TEST_F(AllarmiTest, CheckNeedsTheDayBeforeTheLast)
{
    serie(1, "A", retta(200, 10, 0.1, 5));
    serie(2, "B", retta(5, 10, 1, 10));
    serie(3, "C", retta(6, 10, 1, 10));
    serie(4, "R14", retta(14, 10, 1, 10));
    serie(5, "R15", retta(15, 10, 1, 10));
    serie(6, "R16", retta(16, 10, 1, 10));
    serie(7, "M20", retta(20, 10, 1, 10));
    serie(8, "M21", retta(21, 10, 1, 10));
    struct Caso {
        const char *nome;
        int tipo;
        bool riesce;
        bool messaggio;
    };
    // The series lengths sit either side of each system's minimum. SimpleTS with a 5-day average
    // fails on 5 days and works on 6. RsiTS with 14 days fails on 14 and 15 and works on 16, and
    // only the 14-day case leaves a message. MelTS with a 20-day long average fails on 20 and
    // works on 21.
    const Caso casi[] = {
        {"A", 1, true, false},  {"B", 1, false, false},   {"C", 1, true, false},  {"R14", 3, false, true},
        {"R15", 3, false, false}, {"R16", 3, true, false}, {"M20", 2, false, false}, {"M21", 2, true, false},
    };
    for (const Caso &c : casi) {
        auto t = carica(c.nome);
        std::unique_ptr<SistemaTrading> ts;
        if (c.tipo == 1) {
            auto s = std::make_unique<SimpleTS>();
            s->setGiorniMediaMobileCheck(5);
            s->setTipoMediaMobileCheck(1);
            ts = std::move(s);
        } else if (c.tipo == 2) {
            auto m = std::make_unique<MelTS>();
            m->setGiorniCortaCheck(5);
            m->setGiorniLungaCheck(20);
            m->setTipoMediaMobileCheck(1);
            ts = std::move(m);
        } else {
            auto r = std::make_unique<RsiTS>();
            r->setGiorniRSICheck(14);
            ts = std::move(r);
        }
        ts->setTitolo(t.get());
        // Clearing per case keeps one case's message from being counted against the next.
        messaggi.messaggi.clear();
        QDate d;
        if (c.riesce) {
            EXPECT_NO_THROW(ts->CheckLastDay(d)) << c.nome;
            // The last date is at index Count(), so the date list is indexed from 1.
            EXPECT_EQ(d, t->DayDates().Item(t->DayDates().Count()).Data) << c.nome;
        } else {
            EXPECT_THROW(ts->CheckLastDay(d), std::exception) << c.nome;
            EXPECT_FALSE(d.isValid()) << c.nome;
        }
        EXPECT_EQ(messaggi.messaggi.empty(), !c.messaggio) << c.nome;
    }
    // A close below its average after one above it: sell.
    auto a = carica("A");
    SimpleTS s;
    s.setTitolo(a.get());
    s.setGiorniMediaMobileCheck(5);
    s.setTipoMediaMobileCheck(1);
    QDate d;
    // A rises from 10 to 29.9 and then closes at 5. The day before the last is above its 5-day
    // average and the last is far below it, so the result is 2, a sell.
    EXPECT_EQ(s.CheckLastDay(d), 2);
    EXPECT_EQ(d, giorno(200));
}

TEST_F(AllarmiTest, ScanGivesTheSignalOfTheLastDayWithTheBestPeriod)
{
    // Sale falls from 100 to 71 and jumps to 200. Cala rises to 129 and drops to 50. Piatto ends
    // at 130 and Fermo at 131, on their lines. Corto has only 5 days.
    serie(1, "Sale", retta(31, 100, -1, 200)); // falls, then jumps above its averages
    serie(2, "Cala", retta(31, 100, 1, 50));   // rises, then drops below
    serie(3, "Piatto", retta(31, 100, 1, 130));
    serie(4, "Corto", retta(5, 10, 1, 10));
    serie(5, "Fermo", retta(31, 100, 1, 131)); // keeps rising: no crossing
    for (int cod : {1, 2, 3, 5})
        ottimizzato(cod, SimpleTS::Tipo);
    ottimizzato(1, MelTS::Tipo);
    ottimizzato(4, RsiTS::Tipo);
    // Sale has two SimpleTS periods recorded; its row reports 5. Piatto has none, so its row shows
    // NO DATA with no period.
    trade(1, SimpleTS::Tipo, "5", 10, 20);
    trade(1, SimpleTS::Tipo, "7", 10, 11);
    trade(2, SimpleTS::Tipo, "5", 10, 20);
    trade(5, SimpleTS::Tipo, "5", 10, 20);
    trade(1, MelTS::Tipo, "3,5", 10, 20);
    trade(4, RsiTS::Tipo, "14", 10, 20);

    auto righe = Allarmi::CaricaRighe();
    EXPECT_TRUE(messaggi.testi().isEmpty());
    ProgressoProva p;
    QStringList stati;
    Allarmi::CalcolaAllarmi(righe, p, [&](const QString &s) { stati << s; });

    QStringList visti;
    for (const auto &r : righe)
        visti << QStringList{r.etichetta, r.nome, r.giorni, r.azione, QString::number(static_cast<int>(r.colore))}.join("|");
    // Rows come ordered by label, then name. The colour numbers here are 1 for buy, 2 for sell, 0
    // for no action and 3 for no data or error.
    EXPECT_EQ(visti, (QStringList{"MEDIE MOBILI|Cala|5|SELL|2", "MEDIE MOBILI|Fermo|5|NO ACTION|0",
                                  "MEDIE MOBILI|Piatto||NO DATA|3", "MEDIE MOBILI|Sale|5|BUY|1", "MELTS|Sale|3,5|BUY|1",
                                  "RSI|Corto|14|ERROR|3"}));
    EXPECT_EQ(righe[0].data, giorno(31));
    // The first status names Cala, the first row in order.
    EXPECT_EQ(stati.front(), "Elaborazione di Cala");
    EXPECT_EQ(p.minimo, 0);
    EXPECT_EQ(p.massimo, 7);
    EXPECT_EQ(p.passi.back(), 7);
    // The RSI told why it could not be computed before the row became ERROR.
    EXPECT_EQ(messaggi.messaggi.size(), 1u);
}

TEST_F(AllarmiTest, ScanCancelledKeepsTheLaterRows)
{
    for (int cod = 1; cod <= 5; ++cod) {
        serie(cod, QString("T%1").arg(cod), retta(31, 100, 1, 50));
        ottimizzato(cod, SimpleTS::Tipo);
        trade(cod, SimpleTS::Tipo, "5", 10, 20);
    }
    auto righe = Allarmi::CaricaRighe();
    ProgressoProva p;
    // Cancelling at step 4 leaves the first three rows computed and the rest with an empty action.
    p.annullaAlPasso = 4; // the step after the third row
    // The queued Yes is the answer given to the one question the scan shows.
    messaggi.risposte = {Messaggi::Risposta::Si};
    Allarmi::CalcolaAllarmi(righe, p, {});
    ASSERT_EQ(righe.size(), 5u);
    EXPECT_EQ(righe[2].azione, "SELL");
    EXPECT_EQ(righe[3].azione, QString());
    EXPECT_EQ(righe[4].azione, QString());
}

TEST_F(AllarmiTest, NothingOptimisedTellsTheUser)
{
    serie(1, "A", retta(31, 100, 1, 50));
    // A security with prices but no stored parameters gives no rows and one information message.
    EXPECT_TRUE(Allarmi::CaricaRighe().empty());
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].icona, Messaggi::Icona::Informazione);
    EXPECT_TRUE(messaggi.testi()[0].startsWith("Per usufruire degli allarmi"));
}

} // namespace
