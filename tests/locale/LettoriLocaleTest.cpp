// Values from outside under the session's locale: a split factor the list
// shows types back as the same factor and sorts by its value, and a text
// file's numbers follow the file's convention, never the session's.
#include "TestSupport.h"
#include "core/ArchivioProva.h"
#include "core/Impostazioni.h"
#include "core/Internationalization.h"
#include "dataimport/NumeroTesto.h"
#include "dataimport/SplitTitolo.h"
#include "dataimport/frmSplit.h"
#include <QHeaderView>
#include <QLocale>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Fixture with security 1 and four days of prices, the earliest at 40 throughout. It runs under
// the system locale with the language file loaded, so refusals can be read in either language.
class SplitNelLocale : public ArchivioProva {
protected:
    void SetUp() override
    {
        ArchivioProva::SetUp();
        QLocale::setDefault(QLocale::system());
        titolo(1, QStringLiteral("Alfa"));
        prezzo(1, QDate(2026, 3, 2), 40, 40, 40, 40, 1000);
        prezzo(1, QDate(2026, 3, 6), 10, 12, 9, 13, 1000);
        prezzo(1, QDate(2026, 3, 9), 20, 22, 19, 23, 3000);
        prezzo(1, QDate(2026, 3, 10), 11, 11.5, 10.5, 12, 5000);
        // A failed load stops the test here, before any message text is compared.
        ASSERT_TRUE(Internationalization::CaricaLingua(QStringLiteral(VELARIX_SOURCE_DIR "/resources/Lingua.ini")));
    }
    void TearDown() override
    {
        // Clearing the language leaves the next test in the default one.
        Globale::LinguaCorrente.clear();
        ArchivioProva::TearDown();
    }
    static NuovoSplit fattore(const QDate &data, const QString &testo)
    {
        return {data, QDate(1900, 1, 1), false, QString(), QString(), testo};
    }
    static double fattoreRegistrato()
    {
        auto st = BancaDati().prepare(QStringLiteral("SELECT FattoreMoltiplicativo FROM Split"));
        // Gives -1 when no split is on record.
        return st.next() ? st.real(0) : -1;
    }
};

} // namespace

// Shown, typed back as shown, stored: the same single-precision factor and
// the same prices, in either language.
TEST_F(SplitNelLocale, IlFattoreMostratoSiRiscriveUguale)
{
    for (const QString lingua : {QString(), QStringLiteral("English")}) {
        Globale::LinguaCorrente = lingua;
        for (const double f : {0.5, 1.125, 2.0, 1.5, 0.1, 1234.5}) {
            SCOPED_TRACE(f);
            const SplitTitolo s(1);
            QLocale senzaGruppi;
            senzaGruppi.setNumberOptions(QLocale::OmitGroupSeparator);
            // Without group separators and with up to ten significant digits, 1234.5 is written as
            // plain 1234.5 under any locale.
            const QString scritto = senzaGruppi.toString(f, 'g', 10);
            ASSERT_EQ(s.Registra(fattore(QDate(2026, 3, 10), scritto)), SplitTitolo::Esito::Registrato) << scritto.toStdString();
            const QString mostrato = s.Elenco().at(0).fattore;
            // The text the list shows is cancelled and registered again, so the round trip must
            // store the same factor.
            ASSERT_TRUE(s.Annulla(s.Elenco().at(0).chiave));
            ASSERT_EQ(s.Registra(fattore(QDate(2026, 3, 10), mostrato)), SplitTitolo::Esito::Registrato)
                << mostrato.toStdString();
            // The factor is stored at single precision: 0.1 comes back as float(0.1), not as the
            // double 0.1.
            EXPECT_EQ(fattoreRegistrato(), static_cast<double>(static_cast<float>(f))) << mostrato.toStdString();
            auto st = BancaDati().prepare(QStringLiteral("SELECT Apertura FROM Chiusura WHERE cod_titolo = 1 ORDER BY cod_giorno"));
            ASSERT_TRUE(st.next());
            // The earliest day's open of 40 is multiplied by the factor, e.g. 20 for 0.5.
            EXPECT_NEAR(st.real(0), 40 * static_cast<float>(f), 0.0001);
            // Cancelling leaves no split on record for the next factor.
            ASSERT_TRUE(s.Annulla(s.Elenco().at(0).chiave));
        }
    }
}

TEST_F(SplitNelLocale, LaColonnaDelFattoreSiOrdinaPerValore)
{
    const struct { int giorno; double fattore; } casi[] = {{9, 2}, {10, 0.5}, {6, 1.125}};
    for (const auto &c : casi)
        ASSERT_EQ(SplitTitolo(1).Registra(fattore(QDate(2026, 3, c.giorno), QLocale().toString(c.fattore))),
                  SplitTitolo::Esito::Registrato);
    frmSplit finestra(nullptr, 1);
    QTreeWidget *l = finestra.ListViewSplit;
    // Emitting the header's click signal runs the window's sort on the factor column as a user
    // click would.
    emit l->header()->sectionClicked(2);
    QStringList ordine;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        ordine << l->topLevelItem(i)->text(2);
    EXPECT_EQ(ordine, QStringList({QLocale().toString(0.5), QLocale().toString(1.125), QLocale().toString(2.0)}));
}

// A factor that would break the prices is refused in the user's language.
TEST_F(SplitNelLocale, UnFattoreTroppoGrandeERifiutatoNellaLingua)
{
    const struct { QString lingua; QString inizio; } casi[] = {
        {QString(), QStringLiteral("Il prezzo ")}, {QStringLiteral("English"), QStringLiteral("The price ")}};
    for (const auto &c : casi) {
        Globale::LinguaCorrente = c.lingua;
        messaggi.messaggi.clear();
        // 3.4e38 times prices of 40 goes past the float range, so the split is refused with one
        // message.
        EXPECT_EQ(SplitTitolo(1).Registra(fattore(QDate(2026, 3, 10), QLocale().toString(3.4e38, 'g', 3))),
                  SplitTitolo::Esito::Rifiutato);
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_TRUE(messaggi.messaggi[0].testo.startsWith(c.inizio)) << messaggi.messaggi[0].testo.toStdString();
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Split")), 0);
    }
}

TEST(CampiDiTestoNelLocale, LaConvenzioneDelFileNonQuellaDellaSessione)
{
    // Each text is read with the file's decimal mark: "1.006,29" with "," gives 1006.29, the
    // quoted "53,077,800" with "." gives 53077800, and "261.802" with "." stays a decimal.
    const struct { const char *testo, *decimale; double valore; } casi[] = {
        {"1.006,29", ",", 1006.29}, {"1,006.29", ".", 1006.29}, {"53.077.800", ",", 53077800},
        {"\"53,077,800\"", ".", 53077800}, {"261.802", ".", 261.802}, {"0,5", ",", 0.5},
    };
    for (const auto &c : casi) {
        double v = 0;
        EXPECT_EQ(NumeroTesto::LeggiCampo(QString::fromLatin1(c.testo), QString::fromLatin1(c.decimale), v),
                  NumeroTesto::Campo::Numero)
            << c.testo;
        EXPECT_DOUBLE_EQ(v, c.valore) << c.testo;
    }
}
