/*
 * Tests share splits for one security: registering them as a ratio of final to initial shares or
 * as a multiplying factor, listing them, undoing them, refusing bad input, and the windows that
 * list and add them. The fixture stores prices on 6, 9 and 10 March 2026. Apertura, Chiusura, Min,
 * Max and QtaScambiate are 10, 12, 9, 13 and 1000 on the first day. rapporto and fattore build a
 * split dated 10 March whose period starts on 1 January 1900, so every earlier day is inside it.
 * Each test checks the stored values through letto and conta, and the user's messages through
 * messaggi.
 */
#include "ArchivioManutenzione.h"
#include "core/DBDatiScrittura.h"
#include "dataimport/SplitTitolo.h"
#include "dataimport/frmSplit.h"
#include "dataimport/frmSplitAdd.h"
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QHeaderView>
#include <QTreeWidget>

namespace {
class SplitTest : public ArchivioManutenzione {
protected:
    void SetUp() override
    {
        ArchivioManutenzione::SetUp();
        titolo(1, QStringLiteral("L'Oréal"));
        prezzo(1, QDate(2026, 3, 6), 10, 12, 9, 13, 1000);
        prezzo(1, QDate(2026, 3, 9), 20, 22, 19, 23, 3000);
        prezzo(1, QDate(2026, 3, 10), 11, 11.5, 10.5, 12, 5000);
    }

    static NuovoSplit rapporto(const char *finale, const char *iniziale)
    {
        // Fields in order: split date, first day of the period, ratio type, final shares, initial
        // shares, factor.
        return {QDate(2026, 3, 10), QDate(1900, 1, 1), true, QString::fromUtf8(finale), QString::fromUtf8(iniziale),
                QString()};
    }
    static NuovoSplit fattore(const char *f)
    {
        // Factor type: both share counts are left empty and only the factor text is set.
        return {QDate(2026, 3, 10), QDate(1900, 1, 1), false, QString(), QString(), QString::fromUtf8(f)};
    }
    int split() const { return conta(QStringLiteral("SELECT COUNT(*) FROM Split")); }
    // Every stored value of the security, as stored.
    static std::vector<std::vector<QVariant>> tutti()
    {
        std::vector<std::vector<QVariant>> righe;
        // Raw QVariants, not doubles, so comparisons catch any change in stored type or value.
        auto st = BancaDati().prepare(QStringLiteral(
            "SELECT cod_giorno, Apertura, Chiusura, Min, Max, QtaScambiate FROM Chiusura WHERE cod_titolo = 1 ORDER BY cod_giorno"));
        while (st.next())
            righe.push_back({st.value(0), st.value(1), st.value(2), st.value(3), st.value(4), st.value(5)});
        return righe;
    }
};
} // namespace

TEST_F(SplitTest, TwoForOneHalvesEarlierPricesAndIsUndone)
{
    const SplitTitolo s(1);
    // A 2:1 split halves the prices and doubles the traded quantity on days before the split date.
    // The split day itself is untouched: 6 March Apertura 10→5, 9 March Max 23→11.5 and quantity
    // 3000→6000, while 10 March keeps Chiusura 11.5 and quantity 5000.
    ASSERT_EQ(s.Registra(rapporto("2", "1")), SplitTitolo::Esito::Registrato);
    EXPECT_EQ(messaggi.messaggi.back().testo, QStringLiteral("Split Correttamente eseguito."));
    EXPECT_EQ(messaggi.messaggi.back().titolo, QStringLiteral("Split"));
    EXPECT_DOUBLE_EQ(letto(1, "2026-03-06", "Apertura"), 5);
    EXPECT_DOUBLE_EQ(letto(1, "2026-03-09", "Max"), 11.5);
    EXPECT_DOUBLE_EQ(letto(1, "2026-03-09", "QtaScambiate"), 6000);
    EXPECT_DOUBLE_EQ(letto(1, "2026-03-10", "Chiusura"), 11.5);
    EXPECT_DOUBLE_EQ(letto(1, "2026-03-10", "QtaScambiate"), 5000);

    const auto righe = s.Elenco();
    ASSERT_EQ(righe.size(), 1u);
    // The key is "KEY_" followed by the split date as yyyyMMdd. A ratio split lists a blank factor
    // and a blank start date.
    EXPECT_EQ(righe[0].chiave, QStringLiteral("KEY_20260310"));
    EXPECT_EQ(righe[0].dataSplit, QStringLiteral("10/03/2026"));
    EXPECT_EQ(righe[0].rapporto, QStringLiteral("2 : 1"));
    EXPECT_EQ(righe[0].fattore, QStringLiteral(" "));
    EXPECT_EQ(righe[0].dataStart, QStringLiteral(" "));

    // Undoing brings the values back (5→10, 6000→3000) and removes the Split row.
    ASSERT_TRUE(s.Annulla(righe[0].chiave));
    EXPECT_EQ(messaggi.messaggi.back().testo, QStringLiteral("Split Eliminato Correttamente."));
    EXPECT_DOUBLE_EQ(letto(1, "2026-03-06", "Apertura"), 10);
    EXPECT_DOUBLE_EQ(letto(1, "2026-03-09", "QtaScambiate"), 3000);
    EXPECT_EQ(split(), 0);
}

TEST_F(SplitTest, FactorTypedInTheLocaleIsListedInTheLocale)
{
    const SplitTitolo s(1);
    // The factor is written with the locale's decimal comma.
    NuovoSplit f = fattore("0,5");
    f.dataPrimoValore = QDate(2026, 3, 9);
    // The factor acts only from dataPrimoValore (9 March) to before the split: 9 March Apertura
    // 20→10, while 6 March keeps 10.
    ASSERT_EQ(s.Registra(f), SplitTitolo::Esito::Registrato);
    EXPECT_DOUBLE_EQ(letto(1, "2026-03-06", "Apertura"), 10);
    EXPECT_DOUBLE_EQ(letto(1, "2026-03-09", "Apertura"), 10);
    // A factor split stores 0 for both share counts, and its ratio is listed blank.
    EXPECT_EQ(conta(QStringLiteral("SELECT NumAzioniIniziale + NumAzioniFinale FROM Split")), 0);
    const auto righe = s.Elenco();
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0].rapporto, QStringLiteral(" "));
    EXPECT_EQ(righe[0].fattore, QStringLiteral("0,5"));
    EXPECT_EQ(righe[0].dataStart, QStringLiteral("09/03/2026"));
    ASSERT_TRUE(s.Annulla(righe[0].chiave));
    EXPECT_DOUBLE_EQ(letto(1, "2026-03-09", "Apertura"), 20);
}

TEST_F(SplitTest, BadInputIsRefusedAndWritesNothing)
{
    struct Caso {
        NuovoSplit split;
        const char *messaggio;
    };
    // Each case must be refused with exactly one information message titled "Attenzione". Only
    // canonical positive integers pass as share counts: a leading zero, a sign, a group separator
    // or overflow all fall under the comma message. Counts must lie between 1 and 32767.
    const Caso casi[] = {
        {rapporto(" ", "1"), "I valori non possono essere vuoti"},
        {rapporto("2", ""), "I valori non possono essere vuoti"},
        {rapporto("due", "1"), "I dati devono essere Numerici"},
        {rapporto("2,5", "1"), "I Valori non possono contenere la virgola"},
        {rapporto("02", "1"), "I Valori non possono contenere la virgola"},
        {rapporto("2", "+2"), "I Valori non possono contenere la virgola"},
        {rapporto("1.000", "1"), "I Valori non possono contenere la virgola"},
        {rapporto("100000000000000000000", "1"), "I Valori non possono contenere la virgola"},
        // A control character is no blank: the text is no number.
        {rapporto("\v", "1"), "I dati devono essere Numerici"},
        {rapporto("2", "1\f"), "I dati devono essere Numerici"},
        {fattore("\r2"), "I dati devono essere Numerici"},
        {rapporto("40000", "1"), "Il numero di azioni deve essere compreso tra 1 e 32767"},
        {rapporto("-2", "1"), "Il numero di azioni deve essere compreso tra 1 e 32767"},
        {rapporto("2", "0"), "Il numero di azioni deve essere compreso tra 1 e 32767"},
        {fattore(""), "I valori non possono essere vuoti"},
        {fattore("mezzo"), "I dati devono essere Numerici"},
        {fattore("1.0"), "I dati devono essere Numerici"},
        {fattore("1.125"), "I dati devono essere Numerici"}, // no factor of 1125
        {fattore("0"), "Il fattore moltiplicativo deve essere maggiore di zero"},
        {fattore("1e-50"), "Il fattore moltiplicativo deve essere maggiore di zero"}, // 0 in single precision
        {fattore("-2"), "Il fattore moltiplicativo deve essere maggiore di zero"},
    };
    for (const Caso &c : casi) {
        messaggi.messaggi.clear();
        // A fresh SplitTitolo each time, so no state carries over from a refused case.
        EXPECT_EQ(SplitTitolo(1).Registra(c.split), SplitTitolo::Esito::Rifiutato) << c.messaggio;
        ASSERT_EQ(messaggi.messaggi.size(), 1u) << c.messaggio;
        EXPECT_EQ(messaggi.messaggi[0].testo, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(messaggi.messaggi[0].titolo, QStringLiteral("Attenzione"));
        EXPECT_EQ(messaggi.messaggi[0].icona, Messaggi::Icona::Informazione);
    }
    // No split was stored and no price moved.
    EXPECT_EQ(split(), 0);
    EXPECT_DOUBLE_EQ(letto(1, "2026-03-06", "Apertura"), 10);
}

TEST_F(SplitTest, SameDateTwiceAndAnEmptyPeriodRecordNothing)
{
    const SplitTitolo s(1);
    ASSERT_EQ(s.Registra(rapporto("2", "1")), SplitTitolo::Esito::Registrato);
    // A second split on the same date is refused, even with a different ratio.
    EXPECT_EQ(s.Registra(rapporto("3", "1")), SplitTitolo::Esito::Rifiutato);
    EXPECT_EQ(messaggi.messaggi.back().testo, QStringLiteral("Uno split per questa data già esiste"));

    // Split on 11 March with its period starting on 12 March: no stored day falls inside, so
    // nothing is recorded and NessunaRiga is returned.
    NuovoSplit tardi = rapporto("2", "1");
    tardi.dataSplit = QDate(2026, 3, 11);
    tardi.dataPrimoValore = QDate(2026, 3, 12);
    EXPECT_EQ(s.Registra(tardi), SplitTitolo::Esito::NessunaRiga);
    EXPECT_EQ(messaggi.messaggi.back().testo, QStringLiteral("Nessuno Split eseguito. Il periodo non è corretto"));
    EXPECT_EQ(split(), 1);
    EXPECT_DOUBLE_EQ(letto(1, "2026-03-10", "Apertura"), 11);

    // An unknown key returns false with an error message, not an information message.
    EXPECT_FALSE(s.Annulla(QStringLiteral("KEY_20260101")));
    EXPECT_EQ(messaggi.messaggi.back().testo, QStringLiteral("Errore nella selezione dello split."));
    EXPECT_EQ(messaggi.messaggi.back().titolo, QStringLiteral("Errore"));
    EXPECT_EQ(messaggi.messaggi.back().icona, Messaggi::Icona::Errore);
}

TEST_F(SplitTest, WindowsAddListAndUndo)
{
    frmSplit finestra(nullptr, 1);
    EXPECT_EQ(finestra.ListViewSplit->topLevelItemCount(), 0);
    AllaProssimaFinestra<frmSplitAdd>([](frmSplitAdd *d) {
        // The add dialog opens in ratio mode, with the factor field disabled and prefilled "1,0".
        EXPECT_EQ(d->txtFattoreMoltiplicativo->text(), QStringLiteral("1,0"));
        EXPECT_TRUE(d->txtNumAzioniFinale->isEnabled());
        EXPECT_FALSE(d->txtFattoreMoltiplicativo->isEnabled());
        d->DTPickerDataSplit->setDate(QDate(2026, 3, 10));
        // Only the final count is typed; the listed "2 : 1" shows the initial count defaults to 1.
        d->txtNumAzioniFinale->setText(QStringLiteral("2"));
        d->cmdOK->click();
    });
    // The button opens the add dialog, whose callback fills it in, then refreshes the list.
    finestra.cmdAddSplit->click();
    ASSERT_EQ(finestra.ListViewSplit->topLevelItemCount(), 1);
    EXPECT_EQ(finestra.ListViewSplit->topLevelItem(0)->text(1), QStringLiteral("2 : 1"));
    EXPECT_DOUBLE_EQ(letto(1, "2026-03-09", "Apertura"), 10);

    finestra.cmdUndoSplit->click(); // nothing selected: nothing happens
    EXPECT_EQ(split(), 1);
    finestra.ListViewSplit->setCurrentItem(finestra.ListViewSplit->topLevelItem(0));
    // With an item current, undo removes the split and its row and restores 9 March Apertura to
    // 20.
    finestra.cmdUndoSplit->click();
    EXPECT_EQ(finestra.ListViewSplit->topLevelItemCount(), 0);
    EXPECT_DOUBLE_EQ(letto(1, "2026-03-09", "Apertura"), 20);
}

TEST_F(SplitTest, RefusedSplitKeepsTheDialogOpenAndCancelChangesNothing)
{
    frmSplitAdd d(nullptr, 1);
    // The second option switches to factor mode and swaps which fields are enabled.
    d.optionTipoSplit[1]->setChecked(true);
    EXPECT_TRUE(d.txtFattoreMoltiplicativo->isEnabled());
    EXPECT_FALSE(d.txtNumAzioniIniziale->isEnabled());
    d.txtFattoreMoltiplicativo->setText(QStringLiteral("0"));
    d.show();
    // Factor 0 is refused, so OK leaves the dialog open; Cancel then closes it without storing
    // anything.
    d.cmdOK->click();
    EXPECT_TRUE(d.isVisible());
    d.cmdAnnulla->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(split(), 0);
}

TEST_F(SplitTest, HeaderClickSortsByDateThenReverses)
{
    // A ratio split on 10 March and a factor split on 9 March; the list opens with 9 March first.
    SplitTitolo(1).Registra(rapporto("2", "1"));
    NuovoSplit prima = fattore("0,5");
    prima.dataSplit = QDate(2026, 3, 9);
    SplitTitolo(1).Registra(prima);
    frmSplit finestra(nullptr, 1);
    QTreeWidget *l = finestra.ListViewSplit;
    ASSERT_EQ(l->topLevelItemCount(), 2);
    EXPECT_EQ(l->topLevelItem(0)->text(0), QStringLiteral("09/03/2026"));
    // The first click on the date column keeps ascending order; the second reverses it.
    emit l->header()->sectionClicked(0);
    EXPECT_EQ(l->topLevelItem(0)->text(0), QStringLiteral("09/03/2026"));
    emit l->header()->sectionClicked(0);
    EXPECT_EQ(l->topLevelItem(0)->text(0), QStringLiteral("10/03/2026"));
}

// A factor that would take a price past what the archive holds, or a price
// to 0, is refused with a message and changes nothing; nothing that the
// chart cannot draw reaches the archive.
TEST_F(SplitTest, FactorThatWouldBreakThePricesIsRefused)
{
    // Each factor is checked against every stored price before anything is written. The rejection
    // message names the archive's price limit and ends by saying nothing changed. Prices and Split
    // rows are checked after each case.
    for (const char *f : {"3,4e38", "1e20", "0,000001"}) {
        messaggi.messaggi.clear();
        EXPECT_EQ(SplitTitolo(1).Registra(fattore(f)), SplitTitolo::Esito::Rifiutato) << f;
        ASSERT_EQ(messaggi.messaggi.size(), 1u) << f;
        EXPECT_TRUE(messaggi.messaggi[0].testo.contains("l'archivio tiene prezzi fino a")) << messaggi.messaggi[0].testo.toStdString();
        EXPECT_TRUE(messaggi.messaggi[0].testo.endsWith("Nulla è stato cambiato.")) << f;
        EXPECT_EQ(split(), 0) << f;
        EXPECT_DOUBLE_EQ(letto(1, "2026-03-06", "Apertura"), 10) << f;
        EXPECT_DOUBLE_EQ(letto(1, "2026-03-09", "Max"), 23) << f;
    }
}

// Undoing a split gives back every value it changed, bit for bit, also
// where the rounding to four decimals lost a digit; values the user changed
// after the split are scaled back as before.
TEST_F(SplitTest, UndoRestoresTheStoredValuesExactly)
{
    // Values picked so that halving, thirding or scaling by 0.7 leaves more than four decimals, or
    // a quantity that does not divide evenly. For example 0.0003 / 2 = 0.00015, so the values
    // themselves cannot be rebuilt from the rounded ones.
    esegui("UPDATE Chiusura SET Apertura = 51.9375, Chiusura = 0.0003, Min = 10.0001, QtaScambiate = 3"
           " WHERE cod_titolo = 1 AND cod_giorno = (SELECT cod_giorno FROM Giorno WHERE Data = '2026-03-06')");
    esegui("UPDATE Chiusura SET Apertura = 33.3333, QtaScambiate = 7 WHERE cod_titolo = 1 AND cod_giorno ="
           " (SELECT cod_giorno FROM Giorno WHERE Data = '2026-03-09')");
    // Each split starts from the state the previous undo left, which must equal the state before
    // that split.
    for (const NuovoSplit &n : {rapporto("2", "1"), rapporto("3", "1"), rapporto("1", "3"), fattore("0,7"), fattore("3")}) {
        const auto prima = tutti();
        const SplitTitolo s(1);
        ASSERT_EQ(s.Registra(n), SplitTitolo::Esito::Registrato);
        // The new split is the only one listed, so entry 0 is the one just registered.
        ASSERT_TRUE(s.Annulla(s.Elenco().at(0).chiave));
        EXPECT_EQ(tutti(), prima) << n.numAzioniFinale.toStdString() << n.fattore.toStdString();
    }

    // A value changed after the split is scaled back by the inverse factor.
    const SplitTitolo s(1);
    // After this 2:1 split, 9 March Max goes from 23 to 11.5, then is overwritten with 40.
    ASSERT_EQ(s.Registra(rapporto("2", "1")), SplitTitolo::Esito::Registrato);
    esegui("UPDATE Chiusura SET Max = 40 WHERE cod_titolo = 1 AND cod_giorno ="
           " (SELECT cod_giorno FROM Giorno WHERE Data = '2026-03-09')");
    ASSERT_TRUE(s.Annulla(s.Elenco().at(0).chiave));
    // The changed value has no kept copy to restore, so it is scaled back by 2: 40→80. The
    // untouched 6 March value returns exactly to 51.9375.
    EXPECT_DOUBLE_EQ(letto(1, "2026-03-09", "Max"), 80);
    EXPECT_DOUBLE_EQ(letto(1, "2026-03-06", "Apertura"), 51.9375);
    // The undo also drops the values it kept for the split.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM SplitValori")), 0);

    // The kept rows go with their security: a new one under the same code starts clean.
    ASSERT_EQ(s.Registra(rapporto("2", "1")), SplitTitolo::Esito::Registrato);
    EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM SplitValori")), 0);
    // Deleting the security removes its kept values too.
    DBDati::EliminaTitolo(1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM SplitValori")), 0);
}

// A split recorded before its values were kept is undone as it always was.
TEST_F(SplitTest, OldSplitRecordsStillUndo)
{
    // Reproduces a 2:1 split by hand on days before 10 March, with no kept values: Apertura 10→5
    // and quantity 3000→6000.
    esegui("UPDATE Chiusura SET Apertura = Apertura / 2, QtaScambiate = QtaScambiate * 2 WHERE cod_titolo = 1"
           " AND cod_giorno IN (SELECT cod_giorno FROM Giorno WHERE Data < '2026-03-10')");
    esegui("INSERT INTO Split (cod_titolo, DataSplit, NumAzioniIniziale, NumAzioniFinale, FattoreMoltiplicativo)"
           " VALUES (1, '2026-03-10', 1, 2, 1)");
    // With nothing kept, undo scales by the stored ratio 1:2, giving 5→10 and 6000→3000.
    ASSERT_TRUE(SplitTitolo(1).Annulla(QStringLiteral("KEY_20260310")));
    EXPECT_DOUBLE_EQ(letto(1, "2026-03-06", "Apertura"), 10);
    EXPECT_DOUBLE_EQ(letto(1, "2026-03-09", "QtaScambiate"), 3000);
    EXPECT_EQ(split(), 0);
}

// The factor column sorts by value, whatever the locale writes.
TEST_F(SplitTest, FactorColumnSortsByValue)
{
    // "1,125" uses the decimal comma and is accepted, unlike "1.125" among the refused inputs.
    const struct { int giorno; const char *fattore; } casi[] = {{9, "2"}, {10, "0,5"}, {6, "1,125"}};
    // A price on 2 March gives the 6 March split an earlier day in its period; without it the
    // split would record no rows.
    prezzo(1, QDate(2026, 3, 2), 10, 12, 9, 13, 1000);
    for (const auto &c : casi) {
        NuovoSplit n = fattore(c.fattore);
        n.dataSplit = QDate(2026, 3, c.giorno);
        ASSERT_EQ(SplitTitolo(1).Registra(n), SplitTitolo::Esito::Registrato) << c.fattore;
    }
    frmSplit finestra(nullptr, 1);
    QTreeWidget *l = finestra.ListViewSplit;
    // Column 2 is the factor; one click sorts it ascending.
    emit l->header()->sectionClicked(2);
    QStringList ordine;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        ordine << l->topLevelItem(i)->text(2);
    EXPECT_EQ(ordine, QStringList({"0,5", "1,125", "2"}));
}
