// Round trips through the user's eyes and hands, in the session's locale and
// in both interface languages: an example a label or message gives is taken
// when typed, a value shown reads back as the same value, and a value opened
// and closed unchanged is stored with the same bits.
#include "FinestraModale.h"
#include "TestSupport.h"
#include "TradingSessione.h"
#include "core/DBDatiQuery.h"
#include "core/Formato.h"
#include "core/Internationalization.h"
#include "dataimport/ValoriTitolo.h"
#include "dataimport/frmModificaDato.h"
#include "dataimport/frmValoreTitolo.h"
#include "indicators/AddMedia.h"
#include "indicators/ValidazioneGiorni.h"
#include "shell/frmOptions.h"
#include "trading/RisultatiTS.h"
#include "trading/STS.h"
#include "trading/ServiziTS.h"
#include "trading/SimpleTS.h"
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Fixture for the round trips: on top of TradingSessione it loads the interface texts and keeps a
// message recorder whose messaggi list each test clears before an action and reads after it.
class RoundTrip : public TradingSessione {
protected:
    // The base SetUp runs first, so the session locale and the windowless services are in place
    // before the language file is read; a failed ASSERT here skips the test body.
    void SetUp() override
    {
        TradingSessione::SetUp();
        ASSERT_TRUE(Internationalization::CaricaLingua(QStringLiteral(VELARIX_SOURCE_DIR "/resources/Lingua.ini")));
    }
    // inOgniLingua leaves "English" as the current language after its last pass, so it is set back
    // to "Italian" before the base closes the open trading windows.
    void TearDown() override
    {
        Globale::LinguaCorrente = QStringLiteral("Italian");
        TradingSessione::TearDown();
    }

    // Runs the body once with the Italian and once with the English interface.
    template <typename F>
    static void inOgniLingua(F corpo)
    {
        // Italian runs first, then English; SCOPED_TRACE tags every failure inside corpo with the
        // language of that pass.
        for (const char *lingua : {"Italian", "English"}) {
            SCOPED_TRACE(lingua);
            Globale::LinguaCorrente = QString::fromLatin1(lingua);
            corpo();
        }
    }

    // The numbers in "(e.g. X or Y)", "(es. X o Y)", "(e.g. X for ...)".
    static QStringList esempi(const QString &testo)
    {
        // Matches "(es. " or "(e.g. ", a first token, then optionally " o " or " or " and a second
        // token ending at a space or ")"; for "(e.g. 1 or 2.5)" group 1 is "1" and group 2 is
        // "2.5", and for "(es. 0,002 per anno)" only group 1, "0,002", is filled.
        static const QRegularExpression re(QStringLiteral("\\((?:es\\.|e\\.g\\.) (\\S+)(?: (?:o|or) (\\S+?))?[ )]"));
        // Only the first such parenthesis in the text counts.
        const auto m = re.match(testo);
        QStringList r;
        // An absent second example leaves group 2 empty, so the list holds zero, one or two
        // strings.
        for (int i = 1; i <= 2; ++i)
            if (m.hasMatch() && !m.captured(i).isEmpty())
                r << m.captured(i);
        return r;
    }

    // A synthetic FocusOut with the Tab reason is sent straight to the field, so whatever check
    // the field makes on being left runs without moving real focus.
    static void esci(QWidget *campo)
    {
        QFocusEvent uscita(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(campo, &uscita);
    }

    // Reads the stored close of security cod on that day, joining on the ISO form of the date; -1
    // means no row was found.
    static double chiusura(int cod, const QDate &data)
    {
        auto st = BancaDati().prepare(QStringLiteral("SELECT c.Chiusura FROM Chiusura c JOIN Giorno g ON g.cod_giorno = "
                                                     "c.cod_giorno WHERE c.cod_titolo = ?1 AND g.Data = ?2"));
        st.bind(1, cod).bind(2, data.toString(Qt::ISODate));
        return st.next() ? st.real(0) : -1;
    }

    // Shared by every test of the fixture; tests clear it before the action whose messages they
    // count.
    MessaggiRegistrati messaggi;
};

} // namespace

// The stop-loss field must refuse "abc" with one message that gives two examples, take both
// examples without a message, and make OK refuse to run while the field holds "abc".
TEST_F(RoundTrip, StopLossExamplesAreTakenAndARefusedValueStopsTheRun)
{
    serie(1, "A", onda(120));
    auto t = carica("A");
    inOgniLingua([&] {
        STS::Mostra(t.get());
        STS &d = STS::Istanza();
        // click() toggles, so it is pressed only when the box is unchecked; this keeps the
        // stop-loss field in play whatever state the dialog opens with.
        if (!d.chkStopLoss->isChecked())
            d.chkStopLoss->click();
        messaggi.messaggi.clear();
        d.txtPercSL->setText(QStringLiteral("abc"));
        esci(d.txtPercSL);
        // Exactly one message: the refusal whose text is searched for examples.
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        const QStringList proposti = esempi(messaggi.messaggi[0].testo);
        // Both the Italian "o" form and the English "or" form must yield two examples.
        ASSERT_EQ(proposti.size(), 2) << messaggi.messaggi[0].testo.toStdString();
        for (const QString &e : proposti) {
            messaggi.messaggi.clear();
            d.txtPercSL->setText(e);
            esci(d.txtPercSL);
            EXPECT_TRUE(messaggi.messaggi.empty()) << e.toStdString() << ": " << messaggi.testi().join(' ').toStdString();
        }

        // OK with a refused percentage says so and runs nothing.
        d.calInizioTS->setSelectedDate(Primo);
        // Start and end periods are valid, so the percentage is the only refused field when OK is
        // clicked.
        d.txtStart->setText(QStringLiteral("4"));
        d.txtEnd->setText(QStringLiteral("5"));
        d.txtPercSL->setText(QStringLiteral("abc"));
        messaggi.messaggi.clear();
        d.OKButton->click();
        EXPECT_EQ(messaggi.messaggi.size(), 1u);
        // No rows of the SimpleTS kind were written for security 1, which shows the run did not
        // start.
        EXPECT_EQ(righe(1, SimpleTS::Tipo), 0);
        // The dialog is destroyed so the next language pass opens a fresh one.
        delete STS::Aperto();
    });
}

// The example at the end of the commission label, and the one in each refusal message, must be
// taken by ImpostaValori and stored as 0.002.
TEST_F(RoundTrip, CommissionExamplesOfLabelAndMessagesAreTaken)
{
    inOgniLingua([&] {
        Globale::Commissioni = 0.0015f;
        frmOptions f;
        const QString etichetta = f.findChild<QLabel *>(QStringLiteral("lblCommissioni"))->text();
        // Captures the last number before a closing parenthesis at the very end of the label, at
        // least two characters that start and end with a digit, e.g. "0.002" from "... (e.g.
        // 0.002)".
        static const QRegularExpression numeroFinale(QStringLiteral("(\\d[\\d.,]*\\d)\\)$"));
        const auto m = numeroFinale.match(etichetta);
        ASSERT_TRUE(m.hasMatch()) << etichetta.toStdString();
        f.txtCommissioni->setText(m.captured(1));
        EXPECT_TRUE(f.ImpostaValori()) << etichetta.toStdString();
        // The label's example is expected to be 0.002 exactly, in float.
        EXPECT_EQ(Globale::Commissioni, 0.002f);

        // Each refusal gives an example that is taken back.
        for (const char *rifiutato : {"abc", "1.5e0", "2"}) {
            messaggi.messaggi.clear();
            f.txtCommissioni->setText(QString::fromLatin1(rifiutato));
            // Reset to 0.0015 so that the 0.002 checked later can only come from the accepted
            // example.
            Globale::Commissioni = 0.0015f;
            EXPECT_FALSE(f.ImpostaValori()) << rifiutato;
            ASSERT_EQ(messaggi.messaggi.size(), 1u) << rifiutato;
            const QStringList proposti = esempi(messaggi.messaggi[0].testo);
            // A refusal message carries one example, not two.
            ASSERT_EQ(proposti.size(), 1) << messaggi.messaggi[0].testo.toStdString();
            f.txtCommissioni->setText(proposti[0]);
            EXPECT_TRUE(f.ImpostaValori()) << proposti[0].toStdString();
            EXPECT_EQ(Globale::Commissioni, 0.002f);
        }
    });
    // Leaves the global commission at zero for the tests that follow.
    Globale::Commissioni = 0;
}

// Opening the close in the editor and confirming it unchanged, then saving after an edit to
// another cell, must leave the stored close with identical bits.
TEST_F(RoundTrip, AValueOpenedAndClosedUnchangedKeepsItsStoredBits)
{
    titolo(1, QStringLiteral("A"));
    const QDate giorno(2026, 2, 2);
    prezzo(1, giorno, 10, 1234.5678, 9, 1300, 1000);
    // The stored double, not the literal, is the reference, so the check compares against whatever
    // the database actually holds.
    const double memorizzato = chiusura(1, giorno);
    inOgniLingua([&] {
        frmValoreTitolo f(nullptr, 1);
        // Column 2 of row 0 is the close cell in the grid.
        const QString griglia = f.dbgValoreTitolo->item(0, 2)->text();
        QString proposto;
        // The callback runs on the editor that ModificaValore opens next, records the text it
        // proposes and confirms it as is.
        AllaProssimaFinestra<frmModificaDato>([&](frmModificaDato *d) {
            proposto = d->txtDato->text();
            d->cmdOK->click();
        });
        f.ModificaValore(0, 2, u'x'); // a key that starts no new value
        // Confirming the proposed text unchanged must not alter what the grid shows.
        EXPECT_EQ(f.dbgValoreTitolo->item(0, 2)->text(), griglia);
        // The editor offers the whole stored value, in the form it reads back.
        double letto = 0;
        EXPECT_TRUE(Formato::Leggi(proposto, letto)) << proposto.toStdString();
        // Exact equality: the proposal must carry every stored digit, not a rounded display.
        EXPECT_EQ(letto, memorizzato) << proposto.toStdString();

        // Another cell of the row changed: the row is written, the close as it was.
        AllaProssimaFinestra<frmModificaDato>([](frmModificaDato *d) {
            d->txtDato->setText(QStringLiteral("11"));
            d->cmdOK->click();
        });
        // Column 1 is edited to 11 so the row counts as changed and Save writes it, including the
        // untouched close.
        f.ModificaValore(0, 1, u'1');
        f.cmdSave->click();
        EXPECT_EQ(chiusura(1, giorno), memorizzato);
        EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.testi().join(' ').toStdString();
    });
}

// A period is a whole number of days: a fractional text is refused by the check and yields 0,
// while the session's grouping is read as thousands.
TEST_F(RoundTrip, PeriodsAreWholeNumbersOfDaysInEveryLocale)
{
    const QLocale l;
    const struct {
        QString testo;
        int giorni; // 0: refused
    } casi[] = {
        {QStringLiteral("14"), 14},
        {l.toString(14), 14},
        {QStringLiteral("3") + l.decimalPoint() + QStringLiteral("5"), 0},
        {QStringLiteral("3.5"), 0},
        {QStringLiteral("3,5"), 0},
        {QStringLiteral("20") + l.decimalPoint() + QStringLiteral("4"), 0},
        {QStringLiteral("1") + l.decimalPoint() + QStringLiteral("000"), 1},
        {QStringLiteral("1") + l.groupSeparator() + QStringLiteral("000"), 1000},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        // The check returns an empty text exactly when the period is accepted.
        EXPECT_EQ(ValidazioneGiorni::Controlla(c.testo).isEmpty(), c.giorni > 0);
        EXPECT_EQ(ValidazioneGiorni::Giorni(c.testo), c.giorni);
    }
    serie(1, "A", onda(60));
    auto t = carica("A");
    inOgniLingua([&] {
        // A trading dialog refuses a fractional period on OK and runs nothing.
        STS::Mostra(t.get());
        STS &d = STS::Istanza();
        // A fractional start period in the session's own format, e.g. "3,5" in German or "3.5" in
        // English.
        d.txtStart->setText(QStringLiteral("3") + l.decimalPoint() + QStringLiteral("5"));
        d.txtEnd->setText(QStringLiteral("5"));
        messaggi.messaggi.clear();
        d.OKButton->click();
        // One refusal message and no SimpleTS rows: OK refused before running.
        EXPECT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(righe(1, SimpleTS::Tipo), 0);
        delete STS::Aperto();

        AddMedia media;
        // The moving-average dialog must likewise refuse the fractional period on OK and end
        // Rejected.
        media.findChild<QLineEdit *>(QStringLiteral("txtGiorni"))->setText(QStringLiteral("3") + l.decimalPoint()
                                                                           + QStringLiteral("5"));
        messaggi.messaggi.clear();
        media.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
        EXPECT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(media.result(), QDialog::Rejected);
    });
}

// A run's results must show the start date, the commission and the stop loss it used in each
// reader's format, and sums and prices without float noise.
TEST_F(RoundTrip, TradingResultsShowWhatTheRunUsedInTheReadersFormat)
{
    Globale::Commissioni = 0.002f;
    serie(1, "A", onda(120));
    auto t = carica("A");
    // The last day of the 120-day series, used as the upper bound of the proposed start and in the
    // end message.
    const QDate ultimo = giorno(120);
    STS::Mostra(t.get());
    STS &d = STS::Istanza();
    // The proposed start lies inside the data.
    EXPECT_GE(d.calInizioTS->selectedDate(), Primo);
    EXPECT_LE(d.calInizioTS->selectedDate(), ultimo);

    d.txtStart->setText(QStringLiteral("4"));
    d.txtEnd->setText(QStringLiteral("5"));
    // Day 10 is the start later expected in the second parameter row.
    d.calInizioTS->setSelectedDate(giorno(10));
    if (!d.chkStopLoss->isChecked())
        d.chkStopLoss->click();
    d.txtPercSL->setText(QLocale().toString(2.5));
    d.OKButton->click();
    // Delivers pending deferred deletions, so windows scheduled with deleteLater during the run
    // are gone before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.testi().join(' ').toStdString();
    ASSERT_GT(righe(1, SimpleTS::Tipo), 0);

    // A start after the data runs the whole history; the end message names
    // the dates in the user's format.
    serie(2, "B", onda(120));
    auto b = carica("B");
    STS::Mostra(b.get());
    STS &dopo = STS::Istanza();
    dopo.txtStart->setText(QStringLiteral("4"));
    dopo.txtEnd->setText(QStringLiteral("5"));
    // A start 30 days after the last price; the run must still write rows.
    dopo.calInizioTS->setSelectedDate(ultimo.addDays(30));
    dopo.OKButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_GT(righe(2, SimpleTS::Tipo), 0);
    // Exactly one message, the end message, which must name the chosen start, the last date and
    // giorno(4) in the user's short date form.
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    for (const QDate &data : {ultimo.addDays(30), ultimo, giorno(4)})
        EXPECT_TRUE(messaggi.messaggi[0].testo.contains(Formato::DataBreve(data))) << messaggi.messaggi[0].testo.toStdString();

    // Whoever reads the results sees them in their own format.
    const QLocale scriventi[] = {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                 QLocale(QLocale::Italian, QLocale::Italy), QLocale(QLocale::German, QLocale::Germany)};
    for (const QLocale &lettore : scriventi) {
        SCOPED_TRACE(lettore.name().toStdString());
        // The reader's locale becomes the default, so Carica formats for that reader.
        QLocale::setDefault(lettore);
        const RisultatiTS::Risultati r = RisultatiTS::Carica(1, QStringLiteral("A"), SimpleTS::Tipo);
        // At least four parameter rows: row 1 is the start date, the second-to-last the
        // commission, the last the stop loss.
        ASSERT_GE(r.parametri.size(), 4u);
        EXPECT_EQ(r.parametri[1].celle[1], Formato::DataBreve(giorno(10)));
        EXPECT_EQ(r.parametri[r.parametri.size() - 2].celle[1], lettore.toString(0.002));
        EXPECT_TRUE(r.parametri.back().celle[1].endsWith(QStringLiteral("(") + lettore.toString(2.5) + QStringLiteral("%)")))
            << r.parametri.back().celle[1].toStdString();
        // Sums and prices as a person writes them: no run of noise digits.
        static const QRegularExpression rumore(QStringLiteral("\\d{13}|0000000|9999999"));
        for (const auto &riga : r.sommario)
            for (const QString &cella : riga.celle)
                EXPECT_FALSE(rumore.match(cella).hasMatch()) << cella.toStdString();
        // The trades listed under the first summary row pass the same check.
        for (const auto &riga : RisultatiTS::CaricaOperazioni(QStringLiteral("A"), SimpleTS::Tipo, r.sommario[0].celle[0]))
            for (const QString &cella : riga.celle)
                EXPECT_FALSE(rumore.match(cella).hasMatch()) << cella.toStdString();
    }
    // Restores the session locale for the tests that follow.
    QLocale::setDefault(QLocale::system());
    Globale::Commissioni = 0;
}

// Rows of older builds hold the writer's own format and are shown as written;
// rows in the fixed form show in the reader's.
TEST_F(RoundTrip, StoredParameterValuesShowInTheReadersFormat)
{
    // Values stored in the fixed form (ISO date, point decimal, "SI (2.5%)") are reformatted for
    // the reader; every other stored text, older regional forms included, is shown as stored.
    const QLocale l;
    const struct { QString memorizzato, mostrato; } casi[] = {
        {QStringLiteral("2020-01-06"), Formato::DataBreve(QDate(2020, 1, 6))},
        {QStringLiteral("0.002"), l.toString(0.002)},
        {QStringLiteral("SI (2.5%)"), QStringLiteral("SI (") + l.toString(2.5) + QStringLiteral("%)")},
        {QStringLiteral("YES (12%)"), QStringLiteral("YES (12%)")},
        {QStringLiteral("70"), QStringLiteral("70")},
        {QStringLiteral("1/6/2020"), QStringLiteral("1/6/2020")},
        {QStringLiteral("06.01.2020"), QStringLiteral("06.01.2020")},
        {QStringLiteral("0,002"), QStringLiteral("0,002")},
        {QStringLiteral("SI (2,5%)"), QStringLiteral("SI (2,5%)")},
        {QStringLiteral("ESPONENZIALE"), QStringLiteral("ESPONENZIALE")},
    };
    for (const auto &c : casi)
        EXPECT_EQ(RisultatiTS::TestoParametro(c.memorizzato), c.mostrato) << c.memorizzato.toStdString();
}

// Computed averages and sums show at most the archive's four decimals.
TEST_F(RoundTrip, ResultAmountsShowAtMostFourDecimals)
{
    // At most four decimals with trailing zeros dropped and no grouping: 142.966333 shows 142.9663
    // and -30.52536667 rounds to -30.5254, -0.00001 rounds to a plain "0" with no sign, and an
    // absent value shows as empty.
    const QLocale l;
    const QString punto = l.decimalPoint();
    const struct { std::optional<double> valore; QString mostrato; } casi[] = {
        {142.966333333333, QStringLiteral("142") + punto + QStringLiteral("9663")},
        {-30.5253666666667, l.negativeSign() + QStringLiteral("30") + punto + QStringLiteral("5254")},
        {7.71172000000001, QStringLiteral("7") + punto + QStringLiteral("7117")},
        {123456789.12345678, QStringLiteral("123456789") + punto + QStringLiteral("1235")},
        {2.5, QStringLiteral("2") + punto + QStringLiteral("5")},
        {-0.00001, QStringLiteral("0")},
        {1234567, QStringLiteral("1234567")},
        {std::nullopt, QString()},
    };
    for (const auto &c : casi)
        EXPECT_EQ(RisultatiTS::TestoNumero(c.valore).toStdString(), c.mostrato.toStdString());
}

// What Numero and Singolo show, Leggi takes back as the same value; grouping
// and the other separator are refused rather than read as another number.
TEST_F(RoundTrip, NumbersShownReadBackAsTheSameValue)
{
    // Singolo must print a float so that Leggi, cast back to float, gives the same value, and
    // never in exponent form, even for 0.00001.
    const QLocale l;
    const QString punto = l.decimalPoint();
    for (const float v : {0.002f, 0.0015f, 46.35f, 2.5f, 0.00001f, 100.0f, 1234.5678f, -0.02794f}) {
        const QString testo = Formato::Singolo(v);
        double letto = 0;
        EXPECT_TRUE(Formato::Leggi(testo, letto)) << testo.toStdString();
        EXPECT_EQ(static_cast<float>(letto), v) << testo.toStdString();
        EXPECT_FALSE(testo.contains(u'e')) << testo.toStdString();
    }
    // Every stored digit, none more.
    const struct { double valore; QString mostrato; } memorizzati[] = {
        {7.71172, QStringLiteral("7") + punto + QStringLiteral("71172")},
        {-0.02794, l.negativeSign() + QStringLiteral("0") + punto + QStringLiteral("02794")},
        {1234.5678, QStringLiteral("1234") + punto + QStringLiteral("5678")},
        {1234567, QStringLiteral("1234567")},
        {123456789.1234, QStringLiteral("123456789") + punto + QStringLiteral("1234")},
        {900719925474.0991, QStringLiteral("900719925474") + punto + QStringLiteral("0991")},
        {0.0001, QStringLiteral("0") + punto + QStringLiteral("0001")},
    };
    // Numero prints every stored digit and no grouping, e.g. 900719925474.0991, and Leggi must
    // accept what it prints.
    for (const auto &c : memorizzati) {
        EXPECT_EQ(Formato::Numero(c.valore), c.mostrato);
        double letto = 0;
        EXPECT_TRUE(Formato::Leggi(c.mostrato, letto)) << c.mostrato.toStdString();
    }
    // altro is whichever of "." and "," is not the session's decimal point.
    const QString altro = punto == QStringLiteral(".") ? QStringLiteral(",") : QStringLiteral(".");
    // The other separator, a grouped number, letters, an empty text and "inf" must all be refused
    // rather than read as some other number.
    for (const QString &rifiutato : {QStringLiteral("1") + altro + QStringLiteral("5"),
                                     QStringLiteral("1") + l.groupSeparator() + QStringLiteral("234"),
                                     QStringLiteral("abc"), QString(), QStringLiteral("inf")}) {
        double letto = 0;
        EXPECT_FALSE(Formato::Leggi(rifiutato, letto)) << rifiutato.toStdString();
    }
}
