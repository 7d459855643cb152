/*
 * Checks against the real Lingua.ini that every caption of the shell's forms, and each message the
 * shell shows, has an English entry. senzaTraduzione walks a form's title, its named actions and
 * its named labels, buttons, group boxes and combo items, plus tab texts. It returns each
 * non-blank text whose key has no entry for its property, skipping controls filled from data. The
 * test loads English, opens the main window and several dialogs, and expects every list empty.
 */
#include "AmbienteShell.h"
#include "core/Internationalization.h"
#include "shell/Dialog.h"
#include "shell/Progress_TS.h"
#include "shell/frmPrincipale.h"
#include "shell/frmSplash.h"
#include "shell/frmViewLog.h"
#include "shell/frmWindows.h"
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>

namespace {
// Captions filled at run time from data: names of securities, versions, read-outs.
const QStringList dinamici = {"lblVersion", "CurrentCursor", "TitleValue", "cbGruppo", "cbTitolo"};

// True for controls whose text comes from data. These are the fixed names in dinamici and any
// control whose name starts with mnuMRU_ or mnuFinestre_, whatever number follows the prefix.
bool dinamico(const QString &nome)
{
    return dinamici.contains(nome) || nome.startsWith(QLatin1String("mnuMRU_")) ||
           nome.startsWith(QLatin1String("mnuFinestre_"));
}

bool tradotto(const QString &form, const QString &chiave, const QString &proprieta)
{
    // Only whether an entry exists matters here; its English text is not compared.
    return Internationalization::Traduzione(form, chiave, proprieta).has_value();
}

// Every caption of the form, as "control: text", that has no English entry.
QStringList senzaTraduzione(QWidget *f)
{
    const QString form = f->objectName();
    QStringList mancano;
    // Blank texts need nothing. A key counts as translated only under the property asked, so a
    // Caption entry does not cover a Combo item of the same name.
    auto controlla = [&](const QString &chiave, const QString &testo, const char *proprieta) {
        if (!testo.trimmed().isEmpty() && !dinamico(chiave) && !tradotto(form, chiave, QLatin1String(proprieta)))
            mancano << chiave + QStringLiteral(": ") + testo;
    };
    controlla(form, f->windowTitle(), "Caption");
    // Separators and unnamed actions are skipped because entries are keyed by object name.
    for (QAction *a : f->findChildren<QAction *>())
        if (!a->isSeparator() && !a->objectName().isEmpty())
            controlla(a->objectName(), a->text(), "Caption");
    for (QWidget *w : f->findChildren<QWidget *>()) {
        const QString nome = w->objectName();
        // Each widget is tried against one kind after another. Labels, buttons and group boxes
        // without an object name are not checked, since their entry would have no key.
        if (auto *l = qobject_cast<QLabel *>(w); l && !nome.isEmpty())
            controlla(nome, l->text(), "Caption");
        else if (auto *b = qobject_cast<QAbstractButton *>(w); b && !nome.isEmpty())
            controlla(nome, b->text(), "Caption");
        else if (auto *g = qobject_cast<QGroupBox *>(w); g && !nome.isEmpty())
            controlla(nome, g->title(), "Caption");
        else if (auto *c = qobject_cast<QComboBox *>(w); c && !nome.isEmpty())
            for (int i = 0; i < c->count(); ++i)
                controlla(nome + QStringLiteral("_%1").arg(i), c->itemText(i), "Combo");
        else if (auto *t = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < t->count(); ++i)
                controlla(t->tabText(i), t->tabText(i), "Caption");
    }
    return mancano;
}

QStringList messaggiSenzaTraduzione(const QStringList &italiani)
{
    QStringList mancano;
    for (const QString &m : italiani)
        if (!tradotto(QStringLiteral("MEX"), QStringLiteral("MEX"), m.trimmed()))
            mancano << m;
    return mancano;
}
} // namespace

TEST_F(AmbienteShell, EveryCaptionOfTheShellHasAnEnglishText)
{
    Globale::LinguaCorrente = QStringLiteral("English");
    // This is the language file from the source tree's resources, not a test copy.
    ASSERT_TRUE(Internationalization::CaricaLingua(QStringLiteral(VELARIX_SOURCE_DIR "/resources/Lingua.ini")));

    frmPrincipale &w = ApriPrincipale();
    // Joining the list into one string makes a failure print every missing caption at once.
    EXPECT_EQ(senzaTraduzione(&w).join(u'\n').toStdString(), "");
    // These toolbar tooltips are checked below as MEX messages, by their Italian text.
    const QStringList suggerimenti = {"Carica un nuovo Titolo", "Salva le impostazioni del grafico",
                                      "Importa Dati nel formato Velarix", "Print", "Nuovo Trend", "Chiusura",
                                      "Candele Giapponesi", "Istogramma", "Open Close", "Add Text", "Mirino",
                                      "Ricarica Dati Titolo"};
    // Spot checks that translated texts were actually applied to the window, not only present in
    // the file.
    EXPECT_EQ(w.Pulsante("tbApri")->toolTip(), "Load a security");
    EXPECT_EQ(w.MenuFileOpen->text(), "&Open...");
    EXPECT_EQ(w.mnuModifica->title(), "&Edit");
    frmSplash splash;
    // Carica runs before the splash is inspected, so its captions are in place.
    splash.Carica();
    Dialog scelta;
    Progress_TS progresso;
    frmViewLog log;
    frmWindows finestre;
    for (QWidget *f : std::initializer_list<QWidget *>{&splash, &scelta, &progresso, &log, &finestre}) {
        EXPECT_EQ(senzaTraduzione(f).join(u'\n').toStdString(), "") << f->objectName().toStdString();
    }

    // Texts shown through the messages of the shell.
    EXPECT_EQ(messaggiSenzaTraduzione(QStringList{"Tutti", "Mercati", "Gruppi", "Attenzione", "Domanda",
                                       "Sei sicuro di voler chiudere l'applicazione e tutti i grafici? Ogni "
                                       "impostazione che non è stata salvata andrà perduta.",
                                       "Sei sicuro di voler ricaricare il grafico? Tutte le impostazioni non "
                                       "salvate saranno perse.",
                                       "Non sono in grado di visualizzare l'help. Non è stato associato il file di help.",
                                       "Sei sicuro di voler cancellare tutti i dati di TUTTI i trading system?",
                                       "Sei sicuro di voler cancellare tutti i dati del trading system {1}?",
                                       "Sei sicuro di voler cancellare tutti i dati del trading system del titolo?",
                                       "Sei sicuro di voler terminare l'elaborazione?", "Fattore di Zoom"} +
                                      suggerimenti)
                  .join(u'\n')
                  .toStdString(),
              "");
    // The language is cleared so English does not carry into later tests.
    Globale::LinguaCorrente.clear();
}
