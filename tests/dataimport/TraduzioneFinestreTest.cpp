/*
 * Checks that the data-maintenance windows show no Italian caption once the current language is
 * English. Each window is built twice, first with Italian and then with English as the current
 * language, and any caption of the English build that also appears in the Italian build counts as
 * untranslated. SetUp loads the language file and installs the form translator before any window
 * is built, and TearDown removes both so that later tests build untranslated windows. A second
 * test checks that an information notice gets the translated title and its placeholder filled in.
 */
#include "ArchivioManutenzione.h"
#include "TestiFinestra.h"
#include "core/Internationalization.h"
#include "dataimport/AvvisoManutenzione.h"
#include "dataimport/TraduttoreForm.h"
#include "dataimport/frmChangeGroup.h"
#include "dataimport/frmGestioneGruppi.h"
#include "dataimport/frmModificaDato.h"
#include "dataimport/frmNuovoGruppoUtente.h"
#include "dataimport/frmNuovoTitolo.h"
#include "dataimport/frmScaricaDati.h"
#include "dataimport/frmSplit.h"
#include "dataimport/frmSplitAdd.h"
#include "dataimport/frmTitoli.h"
#include "dataimport/frmValoreTitolo.h"
#include "shell/TraduciForm.h"
#include <QPushButton>
#include <memory>

namespace {
// Every caption of the maintenance windows has an English text in the language file.
class TraduzioneFinestre : public ArchivioManutenzione {
protected:
    // The base fixture runs first, then the language is set. Security 1 gets one price row, so
    // windows that read its daily values, such as frmValoreTitolo for code 1, find data and raise
    // no message.
    void SetUp() override
    {
        ArchivioManutenzione::SetUp();
        Globale::LinguaCorrente = QStringLiteral("English");
        // A failed load is a fatal failure inside SetUp, so gtest skips the test body instead of
        // comparing untranslated windows.
        ASSERT_TRUE(Internationalization::CaricaLingua(QStringLiteral(VELARIX_SOURCE_DIR "/resources/Lingua.ini")));
        TraduttoreForm::imposta(&Internationalization::TraduciForm);
        titolo(1, QStringLiteral("Alfa"));
        prezzo(1, QDate(2026, 1, 5), 1, 1, 1, 1, 10);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order, so the translator is gone before the language and the
        // base archive are reset.
        TraduttoreForm::imposta(nullptr);
        Globale::LinguaCorrente.clear();
        ArchivioManutenzione::TearDown();
    }

    // The texts still as they were written in the code.
    static QStringList italiani(QWidget *form, const QStringList &prima)
    {
        // Keeps each caption of the form that also occurs in prima, skipping blank ones and a
        // fixed set that reads the same in both languages (OK, the arrows, the colon, Volume and
        // the text of frmScaricaDati::Indirizzo). For example, an English build that still shows
        // "Descrizione" keeps it in the result, while "Description" is dropped because prima lacks
        // it.
        QStringList restano;
        for (const QString &t : testiFinestra(form))
            if (prima.contains(t) && !t.trimmed().isEmpty() && t != QLatin1String("OK") && t != QLatin1String("-->")
                && t != QLatin1String("<--") && t != QLatin1String(":") && t != QLatin1String("Volume")
                && t != QLatin1String(frmScaricaDati::Indirizzo))
                restano << t;
        return restano;
    }

    // The language is switched before each crea call because captions are translated when the
    // window is built. italianiNoti adds Italian texts that must also be absent even when the
    // Italian build does not show them. The window's objectName is streamed into the failure so
    // the offending form is named.
    template <typename F>
    static void controlla(F crea, const QStringList &italianiNoti)
    {
        Globale::LinguaCorrente = QStringLiteral("Italian");
        const std::unique_ptr<QWidget> originale(crea());
        Globale::LinguaCorrente = QStringLiteral("English");
        const std::unique_ptr<QWidget> tradotta(crea());
        EXPECT_EQ(italiani(tradotta.get(), testiFinestra(originale.get()) + italianiNoti), QStringList())
            << tradotta->objectName().toStdString();
    }
};
} // namespace

TEST_F(TraduzioneFinestre, NoItalianCaptionLeftInEnglish)
{
    // The Italian headers of the securities grid, passed as extra texts that the English frmTitoli
    // must not show.
    const QStringList intestazione{QStringLiteral("Cod Titolo"), QStringLiteral("Descrizione"), QStringLiteral("N° Dati")};
    controlla([] { return new frmSplit(nullptr, 1); }, {});
    controlla([] { return new frmSplitAdd(nullptr, 1); }, {});
    controlla([] { return new frmTitoli(nullptr); }, intestazione);
    controlla([] { return new frmChangeGroup(nullptr, 1); }, {});
    controlla([] { return new frmGestioneGruppi(nullptr, QString()); }, {});
    controlla([] { return new frmNuovoGruppoUtente(nullptr); }, {});
    // The Italian title with the security's name and two value column names, which the English
    // frmValoreTitolo must not show.
    controlla([] { return new frmValoreTitolo(nullptr, 1); },
              {QStringLiteral("Dati del Titolo: Alfa"), QStringLiteral("Apertura"), QStringLiteral("Massimo")});
    controlla([] { return new frmModificaDato(nullptr); }, {});
    controlla([] { return new frmNuovoTitolo(nullptr); }, {});
    controlla([] { return new frmScaricaDati(nullptr); }, {});
    // messaggi collects every message the windows raise; with security 1 holding a price row,
    // building them all must raise none.
    EXPECT_EQ(messaggi.testi(), QStringList()) << "no message on an archive with a security";

    // Spot checks of the exact English texts, beyond the mere absence of Italian ones.
    frmTitoli registro(nullptr);
    EXPECT_EQ(registro.windowTitle(), QStringLiteral("Securities"));
    EXPECT_EQ(registro.dbgTitoli->horizontalHeaderItem(0)->text(), QStringLiteral("Code"));
    frmGestioneGruppi gruppi(nullptr, QString());
    EXPECT_EQ(gruppi.cmdAzioneGruppo[1]->text(), QStringLiteral("Rename"));
    frmValoreTitolo valori(nullptr, 1);
    EXPECT_EQ(valori.windowTitle(), QStringLiteral("Daily values of: Alfa"));
}

// Successes and notices share the title "Attenzione" with warnings: in
// English it must read right for both, and messages name their limits.
TEST_F(TraduzioneFinestre, InformationTitleAndLimitsReadRightInEnglish)
{
    // Earlier steps of the fixture may have queued messages, so the list is emptied to make the
    // single notice the only entry.
    messaggi.messaggi.clear();
    // The Italian template is looked up in the language file and its {1} placeholder is then
    // filled with the argument, as the expected English text with 16 shows.
    AvvisoManutenzione::informa(QStringLiteral("Un gruppo contiene al massimo {1} titoli: toglierne uno prima di aggiungerne un altro."),
                                QStringLiteral("16"));
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].icona, Messaggi::Icona::Informazione);
    EXPECT_NE(messaggi.messaggi[0].titolo, QStringLiteral("Warning"));
    // The notice keeps the shared title, which must read "Attention" rather than "Warning" so it
    // suits a success as well as a warning.
    EXPECT_EQ(messaggi.messaggi[0].titolo, QStringLiteral("Attention"));
    EXPECT_EQ(messaggi.messaggi[0].testo, QStringLiteral("A group holds at most 16 securities: remove one before adding another."));
}
