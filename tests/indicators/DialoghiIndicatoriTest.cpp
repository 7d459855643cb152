/*
 * Drives the indicator dialogs as a user would: it types into their boxes, sends focus changes and
 * clicks buttons found by object name, then reads back what each dialog built or removed. The add
 * dialogs build an average, an RSI or a stochastic from their fields, with the colour chooser
 * replaced by a test function. frmRemove is handed a collection, lists its items in the current
 * label words and removes the selected ones on OK. Messages are caught by MessaggiRegistrati,
 * whose texts and titles the tests compare.
 */
#include "GiorniDiProva.h"
#include "TestSupport.h"
#include "indicators/AddMedia.h"
#include "indicators/AddRSI.h"
#include "indicators/AddStochastic.h"
#include "indicators/MedieMobili.h"
#include "indicators/RSIs.h"
#include "finestre/SceltaColore.h"
#include "indicators/Stochastics.h"
#include "indicators/frmRemove.h"
#include "core/EtichetteTradotte.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {
// Sending focus-out straight to the field sets off the check the dialog runs when a box is left,
// as the RSI cases show.
void lascia(QLineEdit *campo)
{
    QFocusEvent uscita(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(campo, &uscita);
}

// Looks the button up by object name and clicks it, so the dialog's own slots run.
void clic(QWidget *dialogo, const char *nome)
{
    dialogo->findChild<QPushButton *>(QString::fromLatin1(nome))->click();
}
} // namespace

TEST(AddMedia, DefaultsPeriodAndCancel)
{
    struct Caso { const char *testo; int tipo; int16_t giorni; };
    // Each case sets the period text and the kind. The third case shows that spaces around the
    // number are ignored.
    const Caso casi[] = {{"5", 1, 5}, {"14", 0, 14}, {" 7 ", 1, 7}};
    for (const auto &c : casi) {
        AddMedia d;
        auto *txt = d.findChild<QLineEdit *>(QStringLiteral("txtGiorni"));
        EXPECT_EQ(txt->text(), QStringLiteral("5"));
        EXPECT_EQ(d.findChild<QComboBox *>(QStringLiteral("cbTipo"))->currentIndex(), 1);
        txt->setText(QString::fromLatin1(c.testo));
        d.findChild<QComboBox *>(QStringLiteral("cbTipo"))->setCurrentIndex(c.tipo);
        // Stands in for the colour chooser: it must be offered the current colour, 255, and it
        // picks 200 as if the user had chosen it.
        d.colore().setSelettore([](int32_t iniziale, const QString &, QWidget *) {
            EXPECT_EQ(iniziale, 255);
            return std::optional<int32_t>(200);
        });
        clic(&d, "cmdColore");
        clic(&d, "OKButton");
        ASSERT_NE(d.GetValoriMedia(), nullptr);
        EXPECT_EQ(d.GetValoriMedia()->Giorni(), c.giorni) << c.testo;
        EXPECT_EQ(d.GetValoriMedia()->Tipo(), c.tipo);
        EXPECT_EQ(d.GetValoriMedia()->colore(), 200);
    }
    AddMedia annullato;
    // A chooser that returns no value stands for the user cancelling it.
    annullato.colore().setSelettore([](int32_t, const QString &, QWidget *) { return std::optional<int32_t>(); });
    clic(&annullato, "cmdColore");
    EXPECT_EQ(annullato.colore().colore(), 255); // cancelling the chooser keeps the colour
    clic(&annullato, "CancelButton");
    EXPECT_EQ(annullato.GetValoriMedia(), nullptr);
}

TEST(AddRSI, LeavingThePeriodBoxChecksIt)
{
    const QString numerico = QStringLiteral("Giorni deve essere numerico");
    const QString positivo = QStringLiteral("Giorni deve essere > 0");
    struct Caso { const char *testo; QStringList messaggi; };
    // Each text left in the box must give exactly the listed messages. A valid period gives none,
    // and each kind of bad input gives its own message.
    const Caso casi[] = {{"14", {}}, {"abc", {numerico}}, {"0", {positivo}}, {"-2", {positivo}}, {"0.4", {QStringLiteral("Giorni deve essere un numero intero di giorni (es. 14)")}}, {"40000", {QStringLiteral("Giorni deve essere compreso tra 1 e 32767")}}};
    for (const auto &c : casi) {
        MessaggiRegistrati msg;
        AddRSI d;
        auto *txt = d.findChild<QLineEdit *>(QStringLiteral("txtGiorni"));
        txt->setText(QString::fromLatin1(c.testo));
        lascia(txt);
        EXPECT_EQ(msg.testi(), c.messaggi) << c.testo;
        for (const auto &m : msg.messaggi)
            EXPECT_EQ(m.titolo, QStringLiteral("Attenzione"));
    }
}

TEST(AddRSI, PeriodBeyondSixteenBitsIsRefusedOnOk)
{
    MessaggiRegistrati msg;
    AddRSI d;
    // 99999 is beyond the 32767 limit, so OK must refuse it with the range message and leave the
    // dialog without a result. A corrected value can then still be accepted.
    d.findChild<QLineEdit *>(QStringLiteral("txtGiorni"))->setText(QStringLiteral("99999"));
    clic(&d, "OKButton");
    EXPECT_EQ(msg.testi(), QStringList{QStringLiteral("Giorni deve essere compreso tra 1 e 32767")});
    EXPECT_EQ(d.result(), QDialog::Rejected); // still open
    d.findChild<QLineEdit *>(QStringLiteral("txtGiorni"))->setText(QStringLiteral("21"));
    clic(&d, "OKButton");
    ASSERT_NE(d.GetValoriRSI(), nullptr);
    EXPECT_EQ(d.GetValoriRSI()->Giorni(), 21);
    // With no colour chosen, the RSI keeps its green default.
    EXPECT_EQ(d.GetValoriRSI()->colore(), IndicatoreBase::RGB(0, 255, 0));
}

TEST(AddStochastic, KindFollowsTheSlowingPeriod)
{
    // In each case: the kind set before use, the slowing text to type (null keeps the shown one),
    // then the expected title, whether the slowing box can be edited, its shown text, and the kind
    // and slowing period of the result.
    struct Caso { int32_t tipo; const char *slowing; QString titolo; bool abilitato; QString mostrato; int32_t kind; int16_t s; };
    const Caso casi[] = {
        {3, nullptr, QStringLiteral("Parametri Oscillatore Stocastico Fast"), false, QStringLiteral("1"), 3, 1},
        {1, nullptr, QStringLiteral("Parametri Oscillatore Stocastico Slow"), true, QStringLiteral("3"), 1, 3},
        {1, "1", QStringLiteral("Parametri Oscillatore Stocastico Slow"), true, QStringLiteral("3"), 3, 1},
        {1, "5", QStringLiteral("Parametri Oscillatore Stocastico Slow"), true, QStringLiteral("3"), 1, 5},
    };
    // Kind 3 gives the Fast form with the slowing box locked at 1, and kind 1 gives the Slow form
    // with 3. Typing 1 in the Slow form yields kind 3 with slowing 1, while 5 keeps the result
    // Slow.
    for (const auto &c : casi) {
        AddStochastic d;
        d.TipoStocastico(c.tipo);
        auto *slowing = d.findChild<QLineEdit *>(QStringLiteral("txtSlowingPeriod"));
        EXPECT_EQ(d.findChild<QGroupBox *>(QStringLiteral("frmParametriOscillatore"))->title(), c.titolo);
        EXPECT_EQ(slowing->isEnabled(), c.abilitato);
        EXPECT_EQ(slowing->text(), c.mostrato);
        if (c.slowing)
            slowing->setText(QString::fromLatin1(c.slowing));
        clic(&d, "OKButton");
        const Stochastic *s = d.GetValoriStochastic();
        ASSERT_NE(s, nullptr);
        // %K 14 and %D 3 are the values the dialog starts with.
        EXPECT_EQ(s->GiorniPercK(), 14);
        EXPECT_EQ(s->GiorniPercD(), 3);
        EXPECT_EQ(s->PercKSlowingPeriod(), c.kind);
        EXPECT_EQ(s->GiorniSlowingPeriod(), c.s);
    }
    AddStochastic annullato;
    annullato.TipoStocastico(3);
    clic(&annullato, "CancelButton");
    EXPECT_EQ(annullato.GetValoriStochastic(), nullptr);
}

TEST(frmRemove, AveragesByTextAndKind)
{
    MessaggiRegistrati msg;
    const DayDates g = giorniCasuali(40);
    MedieMobili mm;
    mm.Add(5, g, 0, 255, 0, QStringLiteral("5S"));
    mm.Add(5, g, 1, 255, 0, QStringLiteral("5E"));
    mm.Add(20, g, 0, 255, 0, QStringLiteral("20S"));
    frmRemove d;
    // The list follows the collection's order, and each entry shows the period, the day label and
    // the kind's word.
    d.Medie(&mm);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Rimuovi Media Mobile"));
    QListWidget *l = d.lista();
    ASSERT_EQ(l->count(), 3);
    EXPECT_EQ(l->item(0)->text(), QStringLiteral("5gg Semplice"));
    EXPECT_EQ(l->item(1)->text(), QStringLiteral("5gg Esponenziale"));
    // Both selected rows are removed on OK. The collection counts from 1, so the one left is
    // Item(1).
    l->item(0)->setSelected(true);
    l->item(1)->setSelected(true);
    clic(&d, "OKButton");
    ASSERT_EQ(mm.Count(), 1);
    EXPECT_EQ(mm.Item(1).Giorni(), 20);
}

// The entries show the words of the user's language; what they remove does not depend on them.
TEST(frmRemove, RemovesTheChosenItemInEveryLanguage)
{
    MessaggiRegistrati msg;
    const DayDates g = giorniCasuali(40);
    const QString gg = Globale::EtichettaGG, semplice = Globale::EtichettaSemplice,
                  esponenziale = Globale::EtichettaEsponenziale;
    // The labels are globals, so the guard puts the originals back even when an assertion returns
    // early.
    const auto ripristino = qScopeGuard([&] {
        Globale::EtichettaGG = gg;
        Globale::EtichettaSemplice = semplice;
        Globale::EtichettaEsponenziale = esponenziale;
    });
    struct Parole { const char *gg, *semplice, *esponenziale; };
    for (const Parole p : {Parole{"gg", "Semplice", "Esponenziale"}, Parole{"days", "Simple", "Exponential"},
                           Parole{" Tage", "Einfach", "Exponentiell"}}) {
        SCOPED_TRACE(p.gg);
        Globale::EtichettaGG = QString::fromUtf8(p.gg);
        Globale::EtichettaSemplice = QString::fromUtf8(p.semplice);
        Globale::EtichettaEsponenziale = QString::fromUtf8(p.esponenziale);
        MedieMobili mm;
        mm.Add(5, g, 0, 255, 0, QStringLiteral("5S"));
        mm.Add(5, g, 1, 255, 0, QStringLiteral("5E"));
        frmRemove d;
        d.Medie(&mm);
        // Row 1 is the exponential average whatever its word, so the simple one, kind 0, must
        // remain.
        d.lista()->item(1)->setSelected(true);
        clic(&d, "OKButton");
        ASSERT_EQ(mm.Count(), 1);
        EXPECT_EQ(mm.Item(1).Tipo(), 0);

        RSIs rsis;
        rsis.Add(14, g, 255, 0, QStringLiteral("14"));
        rsis.Add(9, g, 255, 0, QStringLiteral("9"));
        frmRemove r;
        r.RelStrInd(&rsis);
        r.lista()->item(0)->setSelected(true);
        clic(&r, "OKButton");
        ASSERT_EQ(rsis.Count(), 1);
        EXPECT_EQ(rsis.Item(1).Giorni(), 9);
    }
}

TEST(frmRemove, RsisAndStochasticsByPosition)
{
    MessaggiRegistrati msg;
    const DayDates g = giorniCasuali(60);
    RSIs rsis;
    rsis.Add(14, g, 255, 0, QStringLiteral("14"));
    rsis.Add(9, g, 255, 0, QStringLiteral("9"));
    frmRemove r;
    r.RelStrInd(&rsis);
    EXPECT_EQ(r.windowTitle(), QStringLiteral("Rimuovi RSI"));
    EXPECT_EQ(r.lista()->item(0)->text(), QStringLiteral("14gg RSI"));
    r.lista()->item(0)->setSelected(true);
    clic(&r, "OKButton");
    ASSERT_EQ(rsis.Count(), 1);
    EXPECT_EQ(rsis.Item(1).Giorni(), 9);

    Stochastics ss;
    // The second argument is the kind read back by PercKSlowingPeriod: three of these entries are
    // Fast (3) and one is Slow (1).
    ss.Add(14, 3, 1, g, 3, 1, 1, 2, 0, 2, QStringLiteral("3_14_3"));
    ss.Add(14, 1, 3, g, 3, 1, 1, 2, 0, 2, QStringLiteral("1_14_3"));
    ss.Add(9, 3, 1, g, 3, 1, 1, 2, 0, 2, QStringLiteral("3_9_3"));
    ss.Add(5, 3, 1, g, 4, 1, 1, 2, 0, 2, QStringLiteral("3_5_4"));
    frmRemove s;
    s.StochasticFast(&ss);
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Rimuovi Oscillatore Stocastico Fast"));
    // Only the Fast entries are listed, so row positions count among them alone.
    ASSERT_EQ(s.lista()->count(), 3);
    EXPECT_EQ(s.lista()->item(0)->text(), QStringLiteral("%K (14) %D(3) Fast"));
    // Rows 0 and 1 are the 14-day and 9-day Fast entries. Removing them leaves the Slow entry
    // first and the 5-day Fast one second.
    s.lista()->item(0)->setSelected(true);
    s.lista()->item(1)->setSelected(true);
    clic(&s, "OKButton");
    ASSERT_EQ(ss.Count(), 2);
    EXPECT_EQ(ss.Item(1).PercKSlowingPeriod(), Stochastic::Slow);
    EXPECT_EQ(ss.Item(2).GiorniPercK(), 5);

    frmRemove lenti;
    lenti.StochasticSlow(&ss);
    ASSERT_EQ(lenti.lista()->count(), 1);
    EXPECT_EQ(lenti.lista()->item(0)->text(), QStringLiteral("%K (14) %D(3) Slow (3)"));
    clic(&lenti, "OKButton"); // nothing selected: nothing removed
    EXPECT_EQ(ss.Count(), 2);
}
