// Runs over a range of periods: which periods are simulated, progress,
// cancelling, failures, and the results most profitable first.
#include "TradingProva.h"
#include "trading/MelTS.h"
#include "trading/RisultatiTS.h"
#include "trading/RsiTS.h"
#include "trading/SimpleTS.h"
#include <cmath>

namespace {

// Records the parameter sets a run simulates.
template <typename TS>
class Registrato : public TS {
public:
    // Calls the base simulation first and records its parameter text afterwards, so a period
    // appears in simulati only after its simulation returned without throwing.
    void CalcolaTrading() override
    {
        TS::CalcolaTrading();
        // giorniTS_ holds the text of the period just simulated, such as "3" for the one-average
        // systems or "3,4" for MelTS, as the expectations below show.
        simulati << this->giorniTS_;
    }
    // Nothing clears this list, so a second Ottimizza on the same object appends to the first
    // run's entries.
    QStringList simulati;
    using TS::IndiceInizio;
};

// A slower wave that crosses its averages many times.
std::vector<double> ondaLenta(int n)
{
    std::vector<double> v;
    // Close i is 100 plus two sine waves of amplitude 10 and 5 plus a slope of 0.05 per day; for
    // example, i = 0 gives exactly 100.
    for (int i = 0; i < n; ++i)
        v.push_back(100 + 10 * std::sin(i / 3.0) + 5 * std::sin(i / 7.0) + i * 0.05);
    return v;
}

// Any type code other than SimpleTS::Tipo and MelTS::Tipo yields an RsiTS, so an unknown code
// never returns null.
std::unique_ptr<SistemaTrading> sistema(int tipo)
{
    switch (tipo) {
    case SimpleTS::Tipo:
        return std::make_unique<SimpleTS>();
    case MelTS::Tipo:
        return std::make_unique<MelTS>();
    default:
        return std::make_unique<RsiTS>();
    }
}

// Bounds are inclusive: periodi(3, 59) gives 57 texts, and da greater than a gives an empty list.
QStringList periodi(int da, int a)
{
    QStringList l;
    for (int g = da; g <= a; ++g)
        l << QString::number(g);
    return l;
}

class OttimizzazioneTest : public TradingProva {};

TEST_F(OttimizzazioneTest, PeriodsNotBelowTheDaysAreLeftOut)
{
    serie(1, "A", ondaLenta(60));
    serie(2, "B", ondaLenta(50));
    auto a = carica("A");
    auto b = carica("B");

    Registrato<SimpleTS> s;
    ProgressoProva ps;
    s.setTitolo(a.get());
    s.setProgresso(&ps);
    // The defaults run from 3 to 70, but a 60-day series only simulates periods 3 to 59.
    s.Ottimizza();
    EXPECT_EQ(s.simulati, periodi(3, 59));
    // One progress step per simulated period (59 - 3 + 1 = 57), while the range reported to the
    // progress keeps the configured maximum of 70.
    EXPECT_EQ(ps.passi.size(), 57u);
    EXPECT_EQ(ps.minimo, 3);
    EXPECT_EQ(ps.massimo, 70);

    Registrato<RsiTS> r;
    r.setTitolo(b.get());
    r.Ottimizza();
    EXPECT_EQ(r.simulati, periodi(3, 49));
}

TEST_F(OttimizzazioneTest, MelTSTriesEveryPairUpToTheDays)
{
    serie(1, "A", ondaLenta(100));
    serie(2, "B", ondaLenta(60));
    auto a = carica("A");
    auto b = carica("B");

    Registrato<MelTS> m;
    ProgressoProva p;
    m.setTitolo(a.get());
    m.setProgresso(&p);
    m.Ottimizza();
    // For each short period s from 3 to 50 the longs run from s + 1 to 80: the sum over s of (80 -
    // s) is 48 * 80 - 1272 = 2568.
    EXPECT_EQ(m.simulati.size(), 2568);
    EXPECT_EQ(m.simulati.front(), "3,4");
    EXPECT_EQ(m.simulati.back(), "50,80");
    // 48 is the count of short periods from 3 to 50, so progress advances per short period, not
    // per pair.
    EXPECT_EQ(p.passi.size(), 48u); // once per short period

    Registrato<MelTS> corto;
    corto.setTitolo(b.get());
    corto.Ottimizza();
    EXPECT_EQ(corto.simulati.back(), "50,60");
    // With 60 days the long period stops at 60: unlike SimpleTS, a period equal to the day count
    // is still tried here.
    EXPECT_TRUE(corto.simulati.contains("3,60"));
    EXPECT_FALSE(corto.simulati.contains("3,61"));
}

TEST_F(OttimizzazioneTest, StartDateProbesFourDays)
{
    // Weekdays only: 2020-01-03 is a Friday, 01-04 and 01-05 the weekend.
    titolo(1, "A");
    QDate d(2020, 1, 1);
    // d advances on every pass but i only on weekdays, so the loop stores 40 trading days starting
    // on 2020-01-01.
    for (int i = 0; i < 40; d = d.addDays(1)) {
        if (d.dayOfWeek() <= 5) {
            prezzo(1, d, 10, 10, 10, 10, 1000);
            ++i;
        }
    }
    // A gap of four days without prices: 2020-01-13 (Monday) to 01-16.
    esegui("DELETE FROM Chiusura WHERE cod_giorno IN (SELECT cod_giorno FROM Giorno WHERE Data BETWEEN '2020-01-13' AND '2020-01-16')");
    auto t = carica("A");
    Registrato<SimpleTS> s;
    s.setTitolo(t.get());
    // The expected index counts trading days from 1: Jan 1 is 1, Jan 2 is 2, Jan 3 is 3 and Monday
    // Jan 6 is 4; 0 means no start found.
    const struct {
        QDate inizio;
        int indice;
    } casi[] = {
        {QDate(2020, 1, 1), 1},   // the first day itself
        {QDate(2020, 1, 4), 4},   // Saturday: the following Monday
        {QDate(2020, 1, 12), 0},  // Sunday, then four days without prices
        {QDate(2019, 6, 1), 0},   // before the data
        {QDate(2030, 1, 1), 0},   // after the data
    };
    for (const auto &c : casi) {
        s.setDataInizio(c.inizio);
        EXPECT_EQ(s.IndiceInizio(), c.indice) << c.inizio.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(OttimizzazioneTest, PeriodBelowOneShowsTheMessageAndStoresNothing)
{
    serie(1, "A", ondaLenta(60));
    auto t = carica("A");
    SimpleTS s;
    s.setTitolo(t.get());
    // A minimum of 0 is refused before anything is simulated, and no trade row of the type may be
    // left behind.
    s.setMinGiorniMM(0);
    s.Ottimizza();
    EXPECT_EQ(messaggi.testi(), QStringList{"Non è stato impostato il numero di giorni della media"});
    EXPECT_EQ(righe(1, SimpleTS::Tipo), 0);

    RsiTS r;
    r.setTitolo(t.get());
    r.setMinGiorniMM(0);
    r.Ottimizza();
    EXPECT_EQ(messaggi.testi().back(), "Non è stato impostato il numero di giorni per l'RSI");
    EXPECT_EQ(righe(1, RsiTS::Tipo), 0);

    MelTS m;
    m.setTitolo(t.get());
    // For MelTS the check is on the short average's minimum, with the same text as SimpleTS.
    m.setMinGiorniMMShort(0);
    m.Ottimizza();
    EXPECT_EQ(messaggi.testi().back(), "Non è stato impostato il numero di giorni della media");
    EXPECT_EQ(righe(1, MelTS::Tipo), 0);
}

TEST_F(OttimizzazioneTest, ReversedRangeStillGivesAValidProgressRange)
{
    serie(1, "A", ondaLenta(60));
    auto t = carica("A");
    // An old trade under period "9" lets the last check show that rows are cleared even when no
    // period gets simulated.
    trade(1, SimpleTS::Tipo, "9", 1, 2);
    SimpleTS s;
    ProgressoProva p;
    s.setTitolo(t.get());
    s.setProgresso(&p);
    s.setMinGiorniMM(20);
    s.setMaxGiorniMM(20);
    s.Ottimizza();
    EXPECT_LT(p.minimo, p.massimo);
    // Minimum 30 with maximum 20 is a reversed range: no period fits, yet the progress must still
    // receive minimo below massimo.
    s.setMinGiorniMM(30);
    s.Ottimizza();
    EXPECT_LT(p.minimo, p.massimo);
    EXPECT_EQ(righe(1, SimpleTS::Tipo), 0); // only the old rows went
}

TEST_F(OttimizzazioneTest, CancelConfirmedLeavesNoRowsOfTheSecurityAndType)
{
    serie(1, "A", ondaLenta(120));
    serie(2, "B", ondaLenta(120));
    trade(1, RsiTS::Tipo, "5", 1, 2);
    trade(2, SimpleTS::Tipo, "5", 1, 2);
    auto t = carica("A");
    for (int tipo : {SimpleTS::Tipo, MelTS::Tipo}) {
        ProgressoProva p;
        // Cancelling at step 3 with the answer Si ends the run after three steps; the reply queue
        // is set again for each system type.
        p.annullaAlPasso = 3;
        messaggi.risposte = {Messaggi::Risposta::Si};
        const auto ts = sistema(tipo);
        ts->setTitolo(t.get());
        ts->setProgresso(&p);
        ts->Ottimizza();
        EXPECT_TRUE(ts->Annullato());
        // All rows of security 1 for this type are gone after the cancel, while the rows of other
        // types and securities are checked after the loop.
        EXPECT_EQ(righe(1, ts->TipoTS()), 0);
        EXPECT_EQ(p.passi.size(), 3u);
        EXPECT_EQ(messaggi.testi().back(), "Sei sicuro di voler terminare l'elaborazione?");
        EXPECT_EQ(messaggi.messaggi.back().pulsanti, Messaggi::Pulsanti::SiNo);
    }
    EXPECT_EQ(righe(1, RsiTS::Tipo), 1);
    EXPECT_EQ(righe(2, SimpleTS::Tipo), 1);
}

TEST_F(OttimizzazioneTest, CancelRefusedGoesOnToTheEnd)
{
    serie(1, "A", ondaLenta(120));
    auto t = carica("A");
    Registrato<SimpleTS> s;
    ProgressoProva p;
    p.annullaAlPasso = 3;
    // Answering No resumes the run; the progress is reset exactly once, and every period from 3 to
    // 70 is still simulated.
    messaggi.risposte = {Messaggi::Risposta::No};
    s.setTitolo(t.get());
    s.setProgresso(&p);
    s.Ottimizza();
    EXPECT_FALSE(s.Annullato());
    EXPECT_EQ(p.azzeramenti, 1);
    EXPECT_EQ(s.simulati, periodi(3, 70));
    EXPECT_GT(righe(1, SimpleTS::Tipo), 0);
}

TEST_F(OttimizzazioneTest, FailureInTheMiddleKeepsTheOldTrades)
{
    serie(1, "A", ondaLenta(120));
    trade(1, SimpleTS::Tipo, "5", 1, 2);
    auto t = carica("A");
    SimpleTS s;
    ProgressoProva p;
    // The progress throws DbError at step 3, which escapes Ottimizza and must leave the single old
    // trade as it was.
    p.erroreAlPasso = 3;
    s.setTitolo(t.get());
    s.setProgresso(&p);
    EXPECT_THROW(s.Ottimizza(), DbError);
    const std::vector<TradeLetto> vecchi{{"5", QDate(2020, 1, 2), 1, QDate(2020, 1, 3), 2, "NULL"}};
    EXPECT_EQ(trades(1, SimpleTS::Tipo), vecchi);
    // The archive takes the next run.
    p.erroreAlPasso = -1;
    s.Ottimizza();
    EXPECT_GT(righe(1, SimpleTS::Tipo), 1);
}

TEST_F(OttimizzazioneTest, WritesMadeDuringTheRunStandOnTheirOwn)
{
    // Window events run between two periods: another command may write the
    // archive then, with a transaction of its own or without one, and its
    // write neither fails nor shares the fate of the run.
    serie(1, "A", ondaLenta(120));
    serie(2, "B", ondaLenta(120));
    trade(1, SimpleTS::Tipo, "5", 1, 2);
    trade(2, SimpleTS::Tipo, "5", 1, 2);
    auto t = carica("A");
    class ScriveAltro : public ProgressoProva {
    public:
        // At the first step this writes security 2's parameters and deletes its trades before the
        // base records the step; these writes must survive the failure at step 4.
        void StepEseguiti(int64_t p) override
        {
            if (passi.size() == 1) {
                DBDati::SostituisciParametriTS(2, SimpleTS::Tipo, {{"altro", "1"}});
                DBDati::EliminaTrade(2, SimpleTS::Tipo);
            }
            ProgressoProva::StepEseguiti(p);
        }
    } p;
    p.erroreAlPasso = 4;
    SimpleTS s;
    s.setTitolo(t.get());
    s.setProgresso(&p);
    EXPECT_THROW(s.Ottimizza(), DbError);
    // One parameter row for security 2 shows the write made during the run was kept after the run
    // failed.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Titolo_TS_Parameters WHERE cod_titolo = 2"), 1);
    EXPECT_EQ(righe(2, SimpleTS::Tipo), 0);
    EXPECT_EQ(righe(1, SimpleTS::Tipo), 1); // the failed run kept the old trades

    // A run that ends well replaces them, and the archive is left with no
    // transaction open.
    p.erroreAlPasso = -1;
    p.passi.clear();
    s.Ottimizza();
    EXPECT_GT(righe(1, SimpleTS::Tipo), 1);
    // A transaction left open would make this nested BEGIN fail in SQLite.
    EXPECT_NO_THROW(esegui("BEGIN; COMMIT"));
}

TEST_F(OttimizzazioneTest, ChartClosedDuringTheRunDoesNotStopIt)
{
    // The progress lets window events run: the chart owning the security may
    // close between two periods.
    serie(1, "A", ondaLenta(120));
    auto t = carica("A");
    class ChiudeGrafico : public ProgressoProva {
    public:
        std::unique_ptr<::Titolo> *grafico = nullptr;
        // Resetting the unique_ptr destroys the security at the second step, so the run must go on
        // without it.
        void StepEseguiti(int64_t p) override
        {
            ProgressoProva::StepEseguiti(p);
            if (passi.size() == 2)
                grafico->reset();
        }
    } p;
    p.grafico = &t;
    for (int tipo : {1, 2, 3}) {
        // The previous pass destroyed the security, so each pass loads it again before handing it
        // to the next system.
        if (!t)
            t = carica("A");
        const auto ts = sistema(tipo);
        p.passi.clear();
        ts->setTitolo(t.get());
        ts->setProgresso(&p);
        ts->Ottimizza();
        // The reset really happened, and rows were still stored for the type.
        EXPECT_EQ(t, nullptr);
        EXPECT_GT(righe(1, tipo), 0) << tipo;
    }
}

TEST_F(OttimizzazioneTest, ResultsListTheMostProfitablePeriodFirst)
{
    serie(1, "A", ondaLenta(300));
    auto t = carica("A");
    SimpleTS s;
    s.setTitolo(t.get());
    s.setMinGiorniMM(2);
    s.setMaxGiorniMM(30);
    // With periods 2 to 30 on 300 days the summary must hold 29 rows, one per period.
    s.Ottimizza();
    const auto r = RisultatiTS::Carica(1, "A", SimpleTS::Tipo);
    ASSERT_FALSE(r.IsToUnload);
    ASSERT_EQ(r.sommario.size(), 29u);
    // Only SimpleTS rows exist for security 1 here, so grouping all of Trading_Result by period
    // gives the same totals as the summary.
    auto st = BancaDati().prepare(QStringLiteral(
        "SELECT giorni_ts, SUM(valore_ven - valore_acq) AS s FROM Trading_Result WHERE cod_titolo = 1 GROUP BY giorni_ts ORDER BY s DESC"));
    ASSERT_TRUE(st.next());
    EXPECT_EQ(r.sommario.front().celle.front(), st.text(0));
    for (size_t i = 1; i < r.sommario.size(); ++i)
        EXPECT_GE(r.sommario[i - 1].celle[1].toDouble(), r.sommario[i].celle[1].toDouble());
}

TEST_F(OttimizzazioneTest, ResultsWindowRowsAndColours)
{
    serie(1, "A", {10, 11});
    // Totals 12.5 (two trades), -3, 12.5 (one trade), 0.
    trade(1, SimpleTS::Tipo, "5", 10, 20);
    trade(1, SimpleTS::Tipo, "5", 10, 2.5);
    trade(1, SimpleTS::Tipo, "6", 10, 7, "SL");
    trade(1, SimpleTS::Tipo, "7", 10, 22.5);
    trade(1, SimpleTS::Tipo, "8", 10, 10);
    const auto r = RisultatiTS::Carica(1, "A", SimpleTS::Tipo);
    ASSERT_EQ(r.sommario.size(), 4u);
    QStringList ordine;
    // The suffix "r" marks rows flagged red, which here is only the period with a negative total.
    for (const auto &riga : r.sommario)
        ordine << riga.celle[0] + (riga.rossa ? "r" : "");
    EXPECT_EQ(ordine, (QStringList{"7", "5", "8", "6r"}));
    EXPECT_EQ(r.sommario[3].celle[3], QString()); // no winning trade: empty Tot.Profitto
    EXPECT_EQ(r.sommario[3].celle[8], QString());

    const auto op = RisultatiTS::CaricaOperazioni("A", SimpleTS::Tipo, "6");
    ASSERT_EQ(op.size(), 1u);
    EXPECT_EQ(op[0].celle[6], "SL");
    EXPECT_TRUE(op[0].rossa);
    // A result of exactly 0 is not red; only a loss is.
    EXPECT_FALSE(RisultatiTS::CaricaOperazioni("A", SimpleTS::Tipo, "8")[0].rossa); // a result of 0

    EXPECT_TRUE(messaggi.testi().isEmpty());
    // Loading a type with no rows sets IsToUnload and shows a single message, which is why the
    // list was checked empty first.
    const auto vuoto = RisultatiTS::Carica(1, "A", RsiTS::Tipo);
    EXPECT_TRUE(vuoto.IsToUnload);
    EXPECT_EQ(messaggi.testi(), QStringList{"Non Ci sono Dati per questo Trading System. Lancia la procedura di calcolo"});
}

} // namespace
