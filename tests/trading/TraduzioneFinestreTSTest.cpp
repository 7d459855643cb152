// Every caption and message of the trading windows has an English text.
#include "TestSupport.h"
#include "core/Globale.h"
#include "core/Internationalization.h"
#include "shell/TraduciForm.h"
#include "trading/STS.h"
#include "trading/ServiziTS.h"
#include "trading/frmAllarmi.h"
#include "trading/frmMelts.h"
#include "trading/frmResultTSSimple.h"
#include "trading/frmRsiTS.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Trading-window services for the test. Forms go through the real translation routine, progress
// goes to a silent window, and chart requests do nothing.
class SoloTraduzione : public ServiziTS {
public:
    void TraduciForm(QWidget *form) override { Internationalization::TraduciForm(form); }
    std::unique_ptr<Progresso> ApriProgresso(QWidget *) override { return std::make_unique<ProgressoMuto>(); }
    void AggiungiGrafico(const QString &) override {}
};

// This is true when the loaded language has an entry for this form, key and property. The English
// text itself is not compared.
bool tradotto(const QString &form, const QString &chiave, const QString &proprieta)
{
    return Internationalization::Traduzione(form, chiave, proprieta).has_value();
}

// The Italian captions of a form that have no English entry.
QStringList senzaTraduzione(QWidget *f)
{
    // The window title is looked up with the form's own name as its key.
    const QString form = f->objectName();
    QStringList mancano;
    auto controlla = [&](const QString &chiave, const QString &testo, const QString &proprieta) {
        // Texts that read the same in both languages are not counted, namely "OK", "%", and blank
        // or whitespace-only text.
        const bool universale = testo == "OK" || testo == "%" || testo.trimmed().isEmpty();
        if (!universale && !tradotto(form, chiave, proprieta))
            mancano << chiave + ": " + testo;
    };
    controlla(form, f->windowTitle(), "Caption");
    for (QWidget *w : f->findChildren<QWidget *>()) {
        const QString nome = w->objectName();
        // Widgets without a name and Qt's internal "qt_" children are skipped. cbGruppo is skipped
        // too: its items are market-group names loaded each time the dialog is shown.
        if (nome.isEmpty() || nome == "cbGruppo" || nome.startsWith("qt_"))
            continue;
        // The casts are tried in this order, and a QCheckBox is caught as a button. Each combo
        // item is keyed by name and index; for example, cbTipo's second item is "cbTipo_1".
        if (auto *l = qobject_cast<QLabel *>(w))
            controlla(nome, l->text(), "Caption");
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            controlla(nome, b->text(), "Caption");
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            controlla(nome, g->title(), "Caption");
        else if (auto *c = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < c->count(); ++i)
                controlla(nome + QStringLiteral("_%1").arg(i), c->itemText(i), "Combo");
        // Tooltips are checked for every named widget, whatever its kind.
        if (!w->toolTip().isEmpty())
            controlla(nome, w->toolTip(), "ToolTipText");
    }
    return mancano;
}

TEST(TraduzioneFinestreTS, EveryCaptionAndMessageHasAnEnglishText)
{
    MessaggiRegistrati messaggi;
    SoloTraduzione servizi;
    // The services are installed before any trading form is built, and removed at the end.
    FinestreTS::ImpostaServizi(&servizi);
    // The current language is saved here and restored at the end of the test.
    const QString lingua = Globale::LinguaCorrente;
    Globale::LinguaCorrente = QStringLiteral("English");
    ASSERT_TRUE(Internationalization::CaricaLingua(QStringLiteral(VELARIX_SOURCE_DIR "/resources/Lingua.ini")));

    // Read before translation: the forms are built in Italian.
    Globale::LinguaCorrente = QStringLiteral("Italiano");
    std::vector<QWidget *> forme = {&STS::Istanza(), &frmMelts::Istanza(), &frmRsiTS::Istanza()};
    // English is set again before the checks and stays in force for the dialog rebuilt below.
    Globale::LinguaCorrente = QStringLiteral("English");
    for (QWidget *f : forme)
        EXPECT_EQ(senzaTraduzione(f).join(u'\n').toStdString(), "") << f->objectName().toStdString();
    // These forms are not built here, so only the presence of their keys is checked.
    EXPECT_TRUE(tradotto("frmResultTSSimple", "frmResultTSSimple", "Caption"));
    EXPECT_TRUE(tradotto("frmAllarmi", "frmAllarmi", "Caption"));
    EXPECT_TRUE(tradotto("frmAllarmi", "cmdCalcola", "Caption"));
    EXPECT_TRUE(tradotto("frmAllarmi", "dgAlarm", "ToolTipText"));
    // Messages are looked up under form and key "MEX", with the exact Italian text, placeholders
    // included, as the property.
    const QStringList italiani = {
        "<Nome Parametro|<Valore Parametro",
        "<Giorni|<Risultato|<N° Operaz.|<Tot.Profitto|<N° Op.Positive|<% Op.Positive|<Tot. Perdita|"
        "<N° Op.Negative|<Media Profitto|<Media Perdita",
        "<Data Acquisto|<Valore Acquisto|<Data Vendita|<Valore Vendita|<% Profitto|<Risultato|<Note",
        "<|<Tipo TS|<Titolo|<Giorni|<Data|<Azione",
        "Il valore deve essere numerico. (es. {1} o {2})",
        "Il valore deve essere compreso fra 0 e 100. (es. {1} o {2})",
        "La data di inizio {1} è dopo l'ultimo giorno dei dati del titolo ({2}): la simulazione è partita dal primo "
        "giorno dell'indicatore ({3}).",
        "La data di inizio {1} è dopo l'ultimo giorno dei dati di {2} titoli: per questi la simulazione è partita dal "
        "primo giorno dell'indicatore.",
        "Nessun Gruppo Selezionato", "Nessun Titolo nel Gruppo", "Operazione Annullata",
        "Elaborazione completata correttamente",
        "Non Ci sono Dati per questo Trading System. Lancia la procedura di calcolo",
        "Per usufruire degli allarmi è necessario calcolare dei trading system in modo da determinare i valori "
        "ottimizzati per il titolo",
        "Sei sicuro di voler terminare l'elaborazione?", "Titolo", "Data Inizio", "Data Elaborazione",
        "Tipo Media Mobile", "GG Inizio Media Mobile", "GG Fine Media Mobile", "GG Inizio Media Mobile Corta",
        "GG Fine Media Mobile Corta", "GG Fine Media Mobile Lunga", "GG Inizio Rsi", "GG Fine Rsi", "Tipo Acquisto",
        "Commissioni", "Stop Loss", "SI", "NO"};
    QStringList mancano;
    for (const QString &m : italiani)
        if (!tradotto("MEX", "MEX", m))
            mancano << m;
    EXPECT_EQ(mancano.join(u'\n').toStdString(), "");

    // Opened in English, a dialog shows its English captions.
    for (QWidget *f : forme)
        delete f;
    EXPECT_EQ(STS::Istanza().chkStopLoss->text(), "Enable stop loss");
    // Item 1 is the second average type, which is Italian "ESPONENZIALE" in the DialogoTS
    // constructor.
    EXPECT_EQ(STS::Istanza().cbTipo->itemText(1), "EXPONENTIAL");
    delete &STS::Istanza();
    FinestreTS::ImpostaServizi(nullptr);
    // Loading from a path that does not exist means no language file is read, and the result is
    // not checked. Then the saved language is put back.
    Internationalization::CaricaLingua(QStringLiteral("/nonexistent/Lingua.ini"));
    Globale::LinguaCorrente = lingua;
}

} // namespace
