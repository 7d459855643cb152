// What the program stores reads back the same, and what a dialog proposes
// passes its own check, in the locale of the session. The test list runs this
// program once per system locale, with LC_ALL set in its environment as a
// user's session sets it; the application object takes the C library's
// locale from there.
#include "EtichetteStriscia.h"
#include "TestSupport.h"
#include "TradingSessione.h"
#include "core/DBDatiQuery.h"
#include "core/DBDatiTrading.h"
#include "core/Formato.h"
#include "core/Impostazioni.h"
#include "dataimport/ConteggioRighe.h"
#include "dataimport/ImportaDati.h"
#include "dataimport/NumeroTesto.h"
#include "dataimport/PeriodoImportazione.h"
#include "dataimport/SplitTitolo.h"
#include "dataimport/ValoriTitolo.h"
#include "dataimport/frmSplitAdd.h"
#include "indicators/AddMedia.h"
#include "indicators/AddRSI.h"
#include "indicators/AddStochastic.h"
#include "indicators/MediaMobile.h"
#include "indicators/RSI.h"
#include "indicators/Stochastic.h"
#include "indicators/ValidazioneGiorni.h"
#include "shell/frmOptions.h"
#include "trading/STS.h"
#include "trading/ServiziTS.h"
#include "trading/ValidazioneTS.h"
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMap>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

const QLocale scriventi[] = {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                             QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::Italian, QLocale::Italy),
                             QLocale(QLocale::German, QLocale::Germany)};

// Qt's default locale is the session's, as in the program.
class LocaleSessione : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::system()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

void clic(QWidget *dialogo, const char *nome) { dialogo->findChild<QPushButton *>(QString::fromLatin1(nome))->click(); }

} // namespace

// A locale missing on the machine would leave the process in "C" and let
// every other test pass for the wrong reason.
TEST(LocaleProcesso, TheProcessRunsInTheLocaleOfItsEnvironment)
{
    const char *richiesto = std::getenv("LC_ALL");
    ASSERT_NE(richiesto, nullptr) << "run through ctest: each entry sets LC_ALL";
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), richiesto);
    EXPECT_STREQ(std::setlocale(LC_TIME, nullptr), richiesto);
}

// The month names of the session's language fit the date strip at every zoom.
TEST_F(LocaleSessione, DateStripLabelsAreWholeOrLeftOut)
{
    for (int visibili : {20, 40, 60, 100, 250}) {
        const QStringList difetti = DifettiStrisciaDate(QDate(2001, 3, 5), 700, visibili);
        EXPECT_TRUE(difetti.isEmpty()) << visibili << ": " << difetti.join(QStringLiteral("; ")).toStdString();
    }
}

TEST_F(LocaleSessione, StoredAndImportedNumbersKeepTheirDecimals)
{
    struct Caso { const char *testo; double valore; };
    const Caso importati[] = {{"46.35", 46.35},      {" 12.5", 12.5},      {"1.25E1", 12.5},
                              {"+7.25", 7.25},       {"3.5D-1", 0.35},     {"12.34567890123456789", 12.34567890123456789},
                              {"1 234.5", 1234.5},   {"-0.0625", -0.0625}};
    for (const Caso &c : importati) {
        double v = 0;
        EXPECT_EQ(NumeroTesto::LeggiCampo(QString::fromLatin1(c.testo), u".", v), NumeroTesto::Campo::Numero) << c.testo;
        EXPECT_DOUBLE_EQ(v, c.valore) << c.testo;
    }
    // A regional comma is no decimal where the file's is the point.
    double v = 0;
    EXPECT_EQ(NumeroTesto::LeggiCampo(u"12,5", u".", v), NumeroTesto::Campo::Illeggibile);

    // Trade prices and the parameter rows go through the single-precision value.
    struct Singolo { float valore; double memorizzato; };
    for (const Singolo s : {Singolo{46.35f, 46.35}, {0.002f, 0.002}, {2.5f, 2.5}, {10.02f, 10.02}})
        EXPECT_EQ(DBDati::ValoreSingolo(s.valore), s.memorizzato) << s.memorizzato;

    const QString punto = QLocale().decimalPoint();
    EXPECT_EQ(Formato::Format(46.35, QStringLiteral("0.00")), QStringLiteral("46") + punto + QStringLiteral("35"));
    EXPECT_EQ(Formato::Format(0.12345, QStringLiteral("0.00%")), QStringLiteral("12") + punto + QStringLiteral("35%"));
    EXPECT_EQ(Formato::Format(1.005, QStringLiteral("0.00")), QStringLiteral("1") + punto + QStringLiteral("01"));
}

// A count in a message has the session's grouping, as the list of securities
// writes its row counts; the import summary of an exchange file with it.
TEST_F(LocaleSessione, CountsInMessagesAreGroupedAsTheSessionWritesNumbers)
{
    const QMap<QString, QString> gruppo = {{"C", ","},           {"C.UTF-8", ","},     {"en_US.UTF-8", ","},
                                           {"en_GB.UTF-8", ","}, {"it_IT.UTF-8", "."}, {"de_DE.UTF-8", "."}};
    const QString locale = QString::fromLatin1(std::getenv("LC_ALL"));
    ASSERT_TRUE(gruppo.contains(locale)) << qPrintable(locale);
    const QString g = gruppo.value(locale);
    EXPECT_EQ(Formato::Conteggio(0), "0");
    EXPECT_EQ(Formato::Conteggio(999), "999");
    EXPECT_EQ(Formato::Conteggio(5354), "5" + g + "354");
    EXPECT_EQ(Formato::Conteggio(1234567), "1" + g + "234" + g + "567");
    EXPECT_EQ(Formato::Conteggio(5354), Formato::Format(5354, QStringLiteral("###,###")));

    ConteggioRighe conti;
    conti.conPeriodo = false;
    conti.lette = conti.scritte = 5354;
    conti.titoli = 2;
    conti.giorni = 5105;
    EXPECT_EQ(conti.Riepilogo(), "Righe lette: 5" + g + "354. Importate: 5" + g +
                                     "354. Non importate per errore: 0. Prezzi di 2 titoli in 5" + g + "105 giorni.");
}

// An imported field is read in the file's own convention, never the
// session's: a regional "," or grouping is a number only on a page that
// writes numbers that way.
TEST_F(LocaleSessione, ImportedFieldsAreNumbersByOneRuleInEveryLocale)
{
    using C = NumeroTesto::Campo;
    struct Caso { const char *testo, *decimale; C campo; double valore; };
    const Caso casi[] = {
        {"1.5", ".", C::Numero, 1.5},          {"1,5", ",", C::Numero, 1.5},
        {" 12.5 ", ".", C::Numero, 12.5},      {"-.25", ".", C::Numero, -0.25},
        {"+7", ".", C::Numero, 7},             {"1.25E1", ".", C::Numero, 12.5},
        {"3.5D-1", ".", C::Numero, 0.35},      {"1 234.5", ".", C::Numero, 1234.5},
        {"1,234.5", ".", C::Numero, 1234.5},   {"1.234,5", ",", C::Numero, 1234.5},
        {"1,5", ".", C::Illeggibile, 0},       {"1.234,5", ".", C::Illeggibile, 0},
        {"12abc", ".", C::Illeggibile, 0},     {"1e", ".", C::Illeggibile, 0},
        {"1e+", ".", C::Illeggibile, 0},       {"1.2.3", ".", C::Illeggibile, 0},
        {"N/A", ".", C::NonDisponibile, 0},    {"+", ".", C::NonDisponibile, 0},
        {"", ".", C::Vuoto, 0},                {"  ", ",", C::Vuoto, 0},
        {"nan", ".", C::NonFinito, 0},         {"inf", ",", C::NonFinito, 0},
        {"1e999", ".", C::NonFinito, 0},
    };
    for (const Caso &c : casi) {
        double v = 0;
        EXPECT_EQ(NumeroTesto::LeggiCampo(QString::fromLatin1(c.testo), QString::fromLatin1(c.decimale), v), c.campo)
            << c.testo << " on a " << c.decimale << " page";
        if (c.campo == C::Numero)
            EXPECT_DOUBLE_EQ(v, c.valore) << c.testo;
    }
}

TEST_F(LocaleSessione, SettingsWrittenInAnyLocaleReadBackHere)
{
    CartellaTemporanea cartella;
    for (const QLocale &scrivente : scriventi) {
        QLocale::setDefault(scrivente);
        Globale::Commissioni = 0.0015f;
        Globale::CommentiFontSize = 8.5f;
        const QString file = cartella.file(scrivente.name() + QStringLiteral(".ini"));
        {
            QSettings s(file, QSettings::IniFormat);
            Globale::SalvaImpostazioni(s);
        }
        QLocale::setDefault(QLocale::system());
        Globale::Commissioni = 1;
        Globale::CommentiFontSize = 1;
        QSettings s(DaRileggere(file), QSettings::IniFormat);
        Globale::CaricaImpostazioni(s);
        EXPECT_EQ(Globale::Commissioni, 0.0015f) << scrivente.name().toStdString();
        EXPECT_EQ(Globale::CommentiFontSize, 8.5f) << scrivente.name().toStdString();
    }

    // Files of older builds hold the separator of the locale that wrote them.
    for (const char *vecchio : {"0,003", "0.003", " 0,003 "}) {
        QSettings s(cartella.file(QStringLiteral("vecchio.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Settaggi/COMMISSIONI"), QString::fromLatin1(vecchio));
        Globale::CaricaImpostazioni(s);
        EXPECT_EQ(Globale::Commissioni, 0.003f) << vecchio;
    }
    Globale::Commissioni = 0.002f;
    Globale::CommentiFontSize = 10;
}

TEST_F(LocaleSessione, DatesTheDialogsProposeReadBackUnchanged)
{
    for (int mese = 1; mese <= 12; ++mese)
        for (const int giorno : {1, 9, 28}) {
            const QDate data(2026, mese, giorno);
            EXPECT_EQ(ImportaDati::LeggiData(Formato::DataBreve(data)), data) << Formato::DataBreve(data).toStdString();
        }
    for (const QDate &oggi : {QDate(2026, 12, 14), QDate(2026, 1, 5), QDate(1999, 2, 28)}) {
        MessaggiRegistrati messaggi;
        const auto [da, al] = PeriodoImportazione::Predefinito(oggi);
        QDate letteDa, letteAl;
        EXPECT_TRUE(PeriodoImportazione::Leggi(Formato::DataBreve(da), Formato::DataBreve(al), letteDa, letteAl));
        EXPECT_EQ(letteDa, da);
        EXPECT_EQ(letteAl, al);
        EXPECT_TRUE(messaggi.messaggi.empty());
    }
}

TEST_F(LocaleSessione, OptionsDialogTakesBackTheCommissionItShows)
{
    MessaggiRegistrati messaggi;
    for (const float commissioni : {0.002f, 0.0015f, 0.5f, 0.00001f, 0.0f}) {
        Globale::Commissioni = commissioni;
        frmOptions f;
        EXPECT_TRUE(f.ImpostaValori()) << f.txtCommissioni->text().toStdString();
        EXPECT_EQ(Globale::Commissioni, commissioni) << f.txtCommissioni->text().toStdString();
    }
    EXPECT_TRUE(messaggi.messaggi.empty());
    Globale::Commissioni = 0.002f;
}

TEST_F(LocaleSessione, ValuesEditorAndSplitDialogReadTheTextsTheyShow)
{
    for (const double prezzo : {46.35, 1234.5, 0.0625, 1234567.89, 1234.5678}) {
        RigaValori r;
        r.prezzi[1] = prezzo;
        r.celle[2] = ValoriTitolo::TestoPrezzo(prezzo);
        const QString iniziale = ValoriTitolo::ValoreIniziale(r, 2);
        double letto = 0;
        EXPECT_TRUE(Formato::Leggi(iniziale, letto)) << iniziale.toStdString();
        EXPECT_EQ(letto, prezzo) << iniziale.toStdString();
    }
    RigaValori r;
    r.volume = 1234567;
    EXPECT_EQ(ValoriTitolo::ValoreIniziale(r, 5), QStringLiteral("1234567"));
    bool ok = false;
    EXPECT_EQ(QLocale().toDouble(SplitTitolo::FattorePredefinito(), &ok), 1.0);
    EXPECT_TRUE(ok);
}

// The period a dialog takes is the whole number its check passed, in the
// session's own format: "1.000" in German is a thousand days, not one.
TEST_F(LocaleSessione, PeriodsTypedInTheSessionFormatKeepTheirValue)
{
    const QLocale l;
    const struct { QString testo; int giorni; } casi[] = {
        {l.toString(1000.0, 'f', 0), 1000},
        {QStringLiteral("14"), 14},
        {QStringLiteral("14gg"), 14},
    };
    for (const auto &c : casi) {
        EXPECT_EQ(ValidazioneGiorni::Controlla(c.testo).isEmpty(), !c.testo.endsWith(u'g')) << c.testo.toStdString();
        EXPECT_EQ(ValidazioneGiorni::Giorni(c.testo), c.giorni) << c.testo.toStdString();
    }
}

TEST_F(LocaleSessione, IndicatorDialogsTakeTheirProposedPeriods)
{
    AddMedia media;
    clic(&media, "OKButton");
    ASSERT_NE(media.GetValoriMedia(), nullptr);
    EXPECT_EQ(media.GetValoriMedia()->Giorni(), 5);
    AddRSI rsi;
    clic(&rsi, "OKButton");
    ASSERT_NE(rsi.GetValoriRSI(), nullptr);
    AddStochastic stocastico;
    stocastico.TipoStocastico(1);
    clic(&stocastico, "OKButton");
    ASSERT_NE(stocastico.GetValoriStochastic(), nullptr);
    EXPECT_EQ(stocastico.GetValoriStochastic()->GiorniPercK(), 14);
}

TEST_F(TradingSessione, ProposedStopLossPassesItsCheckAndTheRunKeepsItsDecimals)
{
    MessaggiRegistrati messaggi;
    Globale::Commissioni = 0.002f;
    serie(1, "A", onda(120));
    auto t = carica("A");
    STS::Mostra(t.get());
    STS &d = STS::Istanza();
    const QString proposta = d.txtPercSL->text();
    EXPECT_EQ(ValidazioneTS::ControllaPercentuale(proposta), QString()) << proposta.toStdString();
    EXPECT_EQ(ValidazioneTS::Percentuale(proposta).value_or(-1), 1.0f) << proposta.toStdString();
    d.calInizioTS->setSelectedDate(Primo);
    d.txtStart->setText(QStringLiteral("4"));
    d.txtEnd->setText(QStringLiteral("5"));
    d.chkStopLoss->click();
    d.txtPercSL->setText(QLocale().toString(2.5));
    d.OKButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(messaggi.messaggi.empty());

    // The parameter rows hold the numbers in one fixed form, whatever the locale.
    QMap<QString, QString> righe;
    auto st = DBDati::ApriDatiTS(1, 1);
    while (st.next())
        righe[st.text(0)] = st.text(1);
    EXPECT_EQ(righe.value(QStringLiteral("Commissioni")), QStringLiteral("0.002"));
    EXPECT_EQ(righe.value(QStringLiteral("Stop Loss")), QStringLiteral("SI (2.5%)"));

    // Prices with the commission on top of a close with decimals keep them.
    const auto operazioni = trades(1, 1);
    ASSERT_FALSE(operazioni.empty());
    int conDecimali = 0;
    for (const TradeLetto &o : operazioni)
        conDecimali += o.acq != std::floor(o.acq);
    EXPECT_GT(conDecimali, 0);
    Globale::Commissioni = 0;
}
