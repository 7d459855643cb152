// Runs started by the parameter dialogs: parameter rows, single and group
// runs, and the checks of the dialogs' boxes.
#include "TradingProva.h"
#include "core/DBDatiQuery.h"
#include "core/Formato.h"
#include "trading/EsecuzioneTS.h"
#include "trading/MelTS.h"
#include "trading/RsiTS.h"
#include "trading/SimpleTS.h"
#include "trading/ValidazioneTS.h"

namespace {

// The fixture reads back, as name=value strings, the parameter rows that a run stores for one
// security and one system type.
class EsecuzioneTest : public TradingProva {
protected:
    static QStringList parametri(int cod, int tipo)
    {
        QStringList l;
        // Column 0 and column 1 of each row are joined with '=', in the order the query returns
        // them. A security with no rows gives an empty list.
        auto st = DBDati::ApriDatiTS(static_cast<int16_t>(cod), static_cast<int16_t>(tipo));
        while (st.next())
            l << st.text(0) + "=" + st.text(1);
        return l;
    }
    // These are the average-type and buy-timing texts a run writes into its parameter rows. The
    // expected rows below repeat them word for word.
    const TestiParametri testi{QStringLiteral("ESPONENZIALE"), QStringLiteral("DOMANI")};
};

TEST_F(EsecuzioneTest, SingleRunReplacesTheParameterRowsOfItsTypeOnly)
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    Globale::Commissioni = 0.002f;
    serie(1, "Dell'Orto", onda(80));
    serie(2, "B", onda(80));
    auto t = carica("Dell'Orto");
    // Rows of another system on the same security, and of the same system on another security,
    // must come through the run untouched. Only the rows for code 1 and the SimpleTS type are
    // replaced.
    DBDati::SostituisciParametriTS(1, SimpleTS::Tipo, {{"vecchio", "1"}});
    DBDati::SostituisciParametriTS(1, RsiTS::Tipo, {{"rsi", "1"}});
    DBDati::SostituisciParametriTS(2, SimpleTS::Tipo, {{"altro", "1"}});

    SimpleTS s;
    s.setTitolo(t.get());
    s.setDataInizio(QDate(2020, 1, 15));
    // An active stop loss of 2.5 comes out as "SI (2.5%)" in the last row.
    s.STSStopLoss().setIsAttivo(true);
    s.STSStopLoss().setStopLoss(2.5f);
    EXPECT_TRUE(EsecuzioneTS::EseguiSingolo(s, testi));
    // Dates in ISO form and numbers with a point, whatever the writer's locale.
    const QString oggi = QDate::currentDate().toString(Qt::ISODate);
    // The periods 3 and 70 were never set on s, so they are the system defaults. Commissioni is
    // the global value set above.
    const QStringList attesi{"Titolo=Dell'Orto", "Data Inizio=2020-01-15",
                             "Data Elaborazione=" + oggi, "Tipo Media Mobile=ESPONENZIALE",
                             "GG Inizio Media Mobile=3", "GG Fine Media Mobile=70", "Tipo Acquisto=DOMANI",
                             "Commissioni=0.002", "Stop Loss=SI (2.5%)"};
    EXPECT_EQ(parametri(1, SimpleTS::Tipo), attesi);
    // The count query names the system type by the literal 1. Each of the nine rows must carry an
    // ordine between 0 and 8.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Titolo_TS_Parameters WHERE cod_titolo = 1 AND tipo_ts = 1 AND ordine BETWEEN 0 AND 8"), 9);
    EXPECT_EQ(parametri(1, RsiTS::Tipo), QStringList{"rsi=1"});
    EXPECT_EQ(parametri(2, SimpleTS::Tipo), QStringList{"altro=1"});
    // Besides its parameters, the run must have stored rows of results.
    EXPECT_GT(righe(1, SimpleTS::Tipo), 0);
}

// The row names the first day the run simulated, with its first period: not
// the date asked for, nor the first day of the data.
TEST_F(EsecuzioneTest, StartRowIsTheFirstSimulatedDay)
{
    serie(1, "A", onda(80));
    // Two months from 2 Jan 2015, then 400 days without prices, then two more.
    const QDate primoLacuna(2015, 1, 2);
    serie(2, "Lacuna", onda(60), {}, primoLacuna);
    // Sixty rows with all price values at 50 and volume 1000 start 460 days after the first day.
    for (int i = 0; i < 60; ++i)
        prezzo(2, primoLacuna.addDays(460 + i), 50, 50, 50, 50, 1000);
    // The kind of system picks which object the loop builds, so one call path serves all three.
    enum Sistema { Semplice, Mel, Rsi };
    struct Caso {
        const char *nome;
        Sistema sistema;
        // chiesta is the date set on the system. usata is the Data Inizio the stored row must
        // name.
        const char *titolo;
        QDate chiesta;
        QDate usata;
    };
    // With periods 3 to 4, the 3-day average first exists on giorno(3), and every refused or
    // too-early date falls back to it. A date inside the gap counts as outside the data, so Lacuna
    // restarts at its third day, primoLacuna plus two. The 3-period RSI first has a value one day
    // later, on giorno(4).
    const Caso casi[] = {
        {"a day of the data", Semplice, "A", QDate(2020, 1, 20), QDate(2020, 1, 20)},
        {"before the data: from day G", Semplice, "A", QDate(2019, 6, 1), giorno(3)},
        {"after the data", Semplice, "A", QDate(2025, 12, 1), giorno(3)},
        {"a day before the average's first", Semplice, "A", giorno(2), giorno(3)},
        {"inside a gap of 400 days", Semplice, "Lacuna", QDate(2016, 1, 1), primoLacuna.addDays(2)},
        {"two averages: from the first long one", Mel, "A", QDate(2025, 12, 1), giorno(4)},
        {"RSI: from its first value", Rsi, "A", QDate(2025, 12, 1), giorno(4)},
        {"RSI: day G has no value yet", Rsi, "A", giorno(3), giorno(4)},
        {"RSI: a day of the data", Rsi, "A", giorno(20), giorno(20)},
    };
    for (const Caso &c : casi) {
        // A failure report names the case that failed.
        SCOPED_TRACE(c.nome);
        auto t = carica(c.titolo);
        // Every system goes through the same base pointer, so setTitolo, setDataInizio and the run
        // are one call path for all three.
        std::unique_ptr<SistemaTrading> ts;
        if (c.sistema == Semplice) {
            auto s = std::make_unique<SimpleTS>();
            s->setMinGiorniMM(3);
            s->setMaxGiorniMM(4);
            ts = std::move(s);
        } else if (c.sistema == Mel) {
            auto m = std::make_unique<MelTS>();
            m->setMinGiorniMMShort(3);
            m->setMaxGiorniMMShort(3);
            m->setMaxGiorniMMLong(6);
            ts = std::move(m);
        } else {
            auto r = std::make_unique<RsiTS>();
            r->setMinGiorniMM(3);
            r->setMaxGiorniMM(4);
            ts = std::move(r);
        }
        ts->setTitolo(t.get());
        ts->setDataInizio(c.chiesta);
        EXPECT_TRUE(EsecuzioneTS::EseguiSingolo(*ts, testi));
        // value(1) is the second row, Data Inizio. If fewer rows were stored, value returns an
        // empty string, so the check fails instead of reading out of range.
        EXPECT_EQ(parametri(t->CodiceTitolo(), ts->TipoTS()).value(1), "Data Inizio=" + c.usata.toString(Qt::ISODate));
    }
}

// A start after the last day runs the whole history from the indicator's
// first day, in a single run as in a group run, and the end message says so.
TEST_F(EsecuzioneTest, StartAfterTheLastDayRunsTheWholeHistoryAndSaysSo)
{
    serie(1, "Alfa", onda(60));                       // up to 29 Feb 2020
    serie(2, "Beta", onda(60), {}, QDate(2021, 1, 1)); // starts later
    gruppo(1, "Borsa");
    gruppo(2, "Borsa");
    // This date is after Alfa's last day but before Beta's first.
    const QDate dopo(2020, 6, 1);
    auto alfa = carica("Alfa");
    SimpleTS s;
    s.setTitolo(alfa.get());
    s.setDataInizio(dopo);
    s.setMinGiorniMM(3);
    s.setMaxGiorniMM(5);
    EXPECT_TRUE(EsecuzioneTS::EseguiSingolo(s, testi));
    EXPECT_GT(righe(1, SimpleTS::Tipo), 0);
    // The single run sends exactly one message. It names the date asked for, Alfa's last day
    // giorno(60), and the indicator's first day giorno(3), which is the first day of the 3-day
    // average.
    EXPECT_EQ(messaggi.testi(),
              QStringList{"La data di inizio " + Formato::DataBreve(dopo) + " è dopo l'ultimo giorno dei dati del titolo (" +
                          Formato::DataBreve(giorno(60)) + "): la simulazione è partita dal primo giorno dell'indicatore (" +
                          Formato::DataBreve(giorno(3)) + ")."});
    // A start before the first day is no news.
    messaggi.messaggi.clear();
    auto beta = carica("Beta");
    s.setTitolo(beta.get());
    EXPECT_TRUE(EsecuzioneTS::EseguiSingolo(s, testi));
    EXPECT_TRUE(messaggi.testi().isEmpty()) << messaggi.testi().join('|').toStdString();

    messaggi.messaggi.clear();
    // g has no security of its own, because the group run sets each security in turn.
    SimpleTS g;
    g.setDataInizio(dopo);
    g.setMinGiorniMM(3);
    g.setMaxGiorniMM(5);
    EXPECT_EQ(EsecuzioneTS::EseguiGruppo(g, "Borsa", testi, {}), EsecuzioneTS::EsitoGruppo::Completato);
    // Each from the first day of its first average.
    EXPECT_EQ(parametri(1, SimpleTS::Tipo).value(1), "Data Inizio=2020-01-03");
    EXPECT_EQ(parametri(2, SimpleTS::Tipo).value(1), "Data Inizio=2021-01-03");
    // Only Alfa ends before dopo, so the closing message counts 1 titolo. Beta's start after dopo
    // adds nothing to it.
    EXPECT_EQ(messaggi.testi(), QStringList{"Elaborazione completata correttamente\nLa data di inizio " +
                                            Formato::DataBreve(dopo) +
                                            " è dopo l'ultimo giorno dei dati di 1 titolo: per questo la simulazione è "
                                            "partita dal primo giorno dell'indicatore."});
}

TEST_F(EsecuzioneTest, EachSystemWritesItsOwnRows)
{
    serie(1, "A", onda(10));
    auto t = carica("A");
    MelTS m;
    m.setTitolo(t.get());
    RsiTS r;
    r.setTitolo(t.get());
    // Only the names of the rows are compared here, not their values.
    auto nomi = [](const std::vector<DBDati::ParametroTS> &righe) {
        QStringList l;
        for (const auto &p : righe)
            l << p.nome;
        return l;
    };
    // MelTS writes ten rows: a start and an end for the short average, but only an end for the
    // long one.
    EXPECT_EQ(nomi(m.RigheParametri(testi)),
              (QStringList{"Titolo", "Data Inizio", "Data Elaborazione", "Tipo Media Mobile", "GG Inizio Media Mobile Corta",
                           "GG Fine Media Mobile Corta", "GG Fine Media Mobile Lunga", "Tipo Acquisto", "Commissioni", "Stop Loss"}));
    EXPECT_EQ(nomi(r.RigheParametri(testi)), (QStringList{"Titolo", "Data Inizio", "Data Elaborazione", "GG Inizio Rsi",
                                                          "GG Fine Rsi", "Tipo Acquisto", "Commissioni", "Stop Loss"}));
    // With no stop loss set active, the last row, Stop Loss, reads NO.
    EXPECT_EQ(r.RigheParametri(testi).back().valore, "NO");
}

TEST_F(EsecuzioneTest, GroupRunCoversTheSecuritiesOfTheFirstMarketGroupInNameOrder)
{
    serie(1, "Zeta", onda(60));
    serie(2, "Alfa", onda(60));
    serie(3, "Media", onda(60));
    gruppo(1, "Borsa");
    gruppo(2, "Borsa");
    // Media has "Borsa" only as its second group, so it is left out of the run even though its
    // data are complete.
    gruppo(3, "Altro", "Borsa"); // only its second group
    RsiTS r;
    r.setDataInizio(Primo);
    QStringList stati;
    // The status callback receives one text per security, in name order: Alfa before Zeta, and
    // Media never.
    const auto esito = EsecuzioneTS::EseguiGruppo(r, "Borsa", testi, [&](const QString &s) { stati << s; });
    EXPECT_EQ(esito, EsecuzioneTS::EsitoGruppo::Completato);
    EXPECT_EQ(stati, (QStringList{"Elaborazione di Alfa", "Elaborazione di Zeta"}));
    EXPECT_EQ(messaggi.testi(), QStringList{"Elaborazione completata correttamente"});
    // After a group run the system is left with no security set.
    EXPECT_EQ(r.Titolo(), nullptr);
    for (int cod : {1, 2}) {
        EXPECT_GT(righe(cod, RsiTS::Tipo), 0);
        // Each security gets the eight RSI rows that RigheParametri lists.
        EXPECT_EQ(parametri(cod, RsiTS::Tipo).size(), 8);
    }
    EXPECT_EQ(righe(3, RsiTS::Tipo), 0);
    EXPECT_TRUE(parametri(3, RsiTS::Tipo).isEmpty());
}

TEST_F(EsecuzioneTest, GroupRunRefusalsAndCancel)
{
    serie(1, "Alfa", onda(60));
    serie(2, "Beta", onda(60));
    gruppo(1, "Borsa");
    gruppo(2, "Borsa");
    // This group exists but holds no securities.
    esegui("INSERT INTO Gruppo_Titolo (Nome_Gruppo_Titolo) VALUES ('Vuoto')");
    SimpleTS s;
    // An empty group name is refused before any lookup. The empty group is refused next. Each
    // refusal shows one warning titled Attenzione with no icon.
    EXPECT_EQ(EsecuzioneTS::EseguiGruppo(s, "", testi, {}), EsecuzioneTS::EsitoGruppo::NessunGruppo);
    EXPECT_EQ(EsecuzioneTS::EseguiGruppo(s, "Vuoto", testi, {}), EsecuzioneTS::EsitoGruppo::NessunTitolo);
    EXPECT_EQ(messaggi.testi(), (QStringList{"Nessun Gruppo Selezionato", "Nessun Titolo nel Gruppo"}));
    EXPECT_EQ(messaggi.messaggi[0].titolo, "Attenzione");
    EXPECT_EQ(messaggi.messaggi[0].icona, Messaggi::Icona::Nessuna);

    ProgressoProva p;
    // The recorder cancels at step 2, still inside Alfa's run. The Si answer confirms the cancel
    // question.
    p.annullaAlPasso = 2;
    messaggi.risposte = {Messaggi::Risposta::Si};
    s.setProgresso(&p);
    EXPECT_EQ(EsecuzioneTS::EseguiGruppo(s, "Borsa", testi, {}), EsecuzioneTS::EsitoGruppo::Annullato);
    EXPECT_EQ(messaggi.testi().back(), "Operazione Annullata");
    // Alfa gets no result rows, and Beta, never reached, gets no parameter rows either.
    EXPECT_EQ(righe(1, SimpleTS::Tipo), 0);
    EXPECT_EQ(parametri(1, SimpleTS::Tipo).size(), 9); // the rows written before the run stay
    EXPECT_TRUE(parametri(2, SimpleTS::Tipo).isEmpty());
}

TEST(ValidazioneTSTest, StopLossPercentage)
{
    // In the Italian locale the comma is the decimal separator, so "1.0" is refused as not
    // numeric.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // The examples in the Italian format, so that typing them passes.
    const QString numerico = "Il valore deve essere numerico. (es. 1,0 o 2,5)";
    const QString intervallo = "Il valore deve essere compreso fra 0 e 100. (es. 1,0 o 2,5)";
    const struct {
        const char *testo;
        QString messaggio;
        float valore; // -1: refused
    } casi[] = {
        {"0", "", 0}, {"100", "", 100}, {"1,0", "", 1}, {"2,5", "", 2.5f}, {"1.0", numerico, -1},
        {"100,5", intervallo, -1}, {"-1", intervallo, -1}, {"abc", numerico, -1}, {"", numerico, -1},
    };
    for (const auto &c : casi) {
        EXPECT_EQ(ValidazioneTS::ControllaPercentuale(c.testo), c.messaggio) << c.testo;
        // value_or(-1) turns a refused text, an empty optional, into the -1 that the table uses.
        EXPECT_FLOAT_EQ(ValidazioneTS::Percentuale(c.testo).value_or(-1), c.valore) << c.testo;
    }
    EXPECT_EQ(ValidazioneTS::TestoNumero(2.5f), "2,5");
    // TestoNumero keeps all the digits needed: 0.002 is not rounded to one decimal.
    EXPECT_EQ(ValidazioneTS::TestoNumero(0.002f), "0,002");
    // Later tests would otherwise inherit the Italian comma.
    QLocale::setDefault(QLocale::c());
}

TEST(ValidazioneTSTest, PeriodBoxes)
{
    const struct {
        const char *testo;
        int giorni;
    } casi[] = {{"12", 12}, {"12abc", 12}, {"", 0}, {"abc", 0}, {"2.5", 0}, {"3.5", 0}, {"99999", 0}};
    for (const auto &c : casi)
        EXPECT_EQ(ValidazioneTS::Giorni(c.testo), c.giorni) << c.testo;
}

} // namespace
