// The import dialog driven offscreen: its load, remembered folders, text
// profiles, keys, the Metastock page with its profiles and associations, and
// the imports run from its buttons.
#include "ArchivioImport.h"
#include "CartellaMetastock.h"
#include "FinestreRegistrate.h"
#include "TestiFinestra.h"
#include "core/DBDatiQuery.h"
#include "core/DBDatiScrittura.h"
#include "core/Formato.h"
#include "core/Impostazioni.h"
#include "core/Internationalization.h"
#include "dataimport/TraduttoreForm.h"
#include "dataimport/frmImport.h"
#include "dataimport/frmNuovoTitolo.h"
#include "dataimport/frmProfiloMetastock.h"
#include "shell/TraduciForm.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

// Each test gets an import dialog over an ArchivioImport archive with the Italian default locale,
// no remembered folders, securities ALF (Alfa) and BET (Beta), a text profile file and a PRN
// profile file. finestre records the progress windows and log lines the dialog asks for.
class frmImportTest : public ArchivioImport {
protected:
    void SetUp() override
    {
        ArchivioImport::SetUp();
        // The Italian locale makes dates read dd/MM/yyyy and decimals use a comma, as in the
        // expected texts; TearDown restores the C locale.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        // The remembered folders and disks are emptied so that no folder saved by an earlier test
        // is listed; the remembered-folders test depends on starting empty.
        for (QString *v : {&Globale::DirMetastock, &Globale::DirAscii, &Globale::DirPrn, &Globale::DiskMetastock,
                           &Globale::DiskAscii, &Globale::DiskPrn})
            v->clear();
        // One field separator per text page: entry 0 for the ASCII page and entry 1 for the PRN
        // page, as the remembered-separator test shows.
        Globale::SeparatoreCampi = {QStringLiteral(","), QStringLiteral(",")};
        titolo(1, "ALF", "Alfa");
        titolo(2, "BET", "Beta");
        // The profile "Tab": import string DC, date format DDMMYYYY, TAB as field separator, first
        // row not skipped. The PRN profile file holds one empty profile.
        dir.scrivi("Profiles.ini", "[Tab]\r\ntxtStringaImportazione()=Text,S,DC\r\ntxtFormatoData()=Text,S,DDMMYYYY\r\n"
                                   "cmbSeparatoreCampi()=Text,S,TAB\r\nchkSaltaPrimaRiga()=Value,N,0\r\n");
        dir.scrivi("PrnProfiles.ini", "[Vuoto]\r\n");
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        ArchivioImport::TearDown();
    }
    static void titolo(int cod, const char *ticker, const char *nome)
    {
        // ?3 is bound once and fills both name columns, so the security is found by either name.
        auto st = BancaDati().prepare(
            "INSERT INTO Titolo (cod_titolo, cod_yahoo, desc_yahoo, desc_titolo) VALUES (?1, ?2, ?3, ?3)");
        st.bind(1, cod).bind(2, QString::fromLatin1(ticker)).bind(3, QString::fromLatin1(nome));
        st.run();
    }
    // Progress windows and log lines go to finestre. The start date is set to 2004-01-01 so that
    // the January 2004 test data falls inside the period, which the dialog would otherwise start
    // in 2024 or 2025.
    std::unique_ptr<frmImport> apri(const QDate &oggi = QDate(2025, 6, 1))
    {
        frmImport::Finestre f{[this](QWidget *) { return finestre.apri(); },
                              [this](QWidget *, const QString &l) { finestre.log << l; }};
        auto d = std::make_unique<frmImport>(nullptr, f, dir.path(), oggi);
        d->txtDa->setText(Formato::DataBreve(QDate(2004, 1, 1)));
        return d;
    }
    static QStringList righe(QListWidget *l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    static QList<int> scelte(QListWidget *l)
    {
        QList<int> r;
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->isSelected())
                r << i;
        return r;
    }
    // emaster: ALFA, WEEK (weekly), DELTA; xmaster: GAMMA in F300.mwd.
    QString cartellaMetastock()
    {
        // Three entries go in EMASTER and one, number 300, in XMASTER; its prices are read from
        // F300.MWD. Every price file gets the same two daily records, which gives the "Righe
        // lette: 2" of a single import.
        QDir(dir.path()).mkpath("ms");
        const std::vector<VoceDiProva> e = {{1, "ALFA", "ALFA", 'D', 7, 1040101, 1040106},
                                            {2, "WK", "WEEK", 'W', 7, 1040101, 1040106},
                                            {3, "DLT", "DELTA", 'D', 7, 1040101, 1040106}};
        dir.scrivi("ms/EMASTER", CartellaMetastock::Emaster(e));
        dir.scrivi("ms/XMASTER", CartellaMetastock::Xmaster({{300, "GAM", "GAMMA", 'D', 7, 20040101, 20040106}}));
        for (const char *f : {"ms/F1.DAT", "ms/F2.DAT", "ms/F3.DAT", "ms/F300.MWD"})
            dir.scrivi(f, CartellaMetastock::Prezzi({{1040105, 1, 3, 0.5f, 2, 100, 0}, {1040106, 2, 4, 1, 3, 200, 0}}));
        return dir.file("ms");
    }

    // Shared by the dialog callbacks and the tests, so tests can inspect opened windows, steps and
    // log lines or cancel a run.
    FinestreRegistrate finestre;
};

TEST_F(frmImportTest, PeriodoEStatoIniziale)
{
    // In January the proposed start is the first day of the previous year, from February on that
    // of the current year: 2025-01-15 gives 2024-01-01 and 2025-02-03 gives 2025-01-01. The end is
    // always today.
    const struct {
        QDate oggi, da;
    } casi[] = {{QDate(2025, 1, 15), QDate(2024, 1, 1)}, {QDate(2025, 2, 3), QDate(2025, 1, 1)}};
    for (const auto &c : casi) {
        // Built with empty callbacks, since nothing is imported here.
        frmImport d(nullptr, {}, dir.path(), c.oggi);
        EXPECT_EQ(d.txtDa->text(), Formato::DataBreve(c.da));
        EXPECT_EQ(d.txtAl->text(), Formato::DataBreve(c.oggi));
        EXPECT_FALSE(d.cmdImporta->isEnabled());
        EXPECT_FALSE(d.chkMultiTitolo[0]->isChecked());
        EXPECT_FALSE(d.chkAddNewTitle->isEnabled());
        EXPECT_TRUE(d.lblLegenda->isHidden());
        EXPECT_FALSE(d.cmdMultiImport->isEnabled());
        // Both securities are listed and none is preselected; the text page offers the one profile
        // of Profiles.ini.
        EXPECT_EQ(d.cbTitolo->count(), 2);
        EXPECT_EQ(d.cbTitolo->currentIndex(), -1);
        EXPECT_EQ(d.cmbProfili[0]->count(), 1);
    }
    EXPECT_EQ(messaggi.testi(), QStringList());
}

TEST_F(frmImportTest, CartelleRicordateNelleImpostazioni)
{
    // Mixed letter case and extensions, to check how each page lists and filters the files.
    QDir(dir.path()).mkpath("testi");
    dir.scrivi("testi/a.txt", "x");
    dir.scrivi("testi/B.PRN", "x");
    dir.scrivi("testi/c.prn", "x");
    {
        auto d = apri();
        // Without a remembered folder the ASCII page lists the current directory.
        EXPECT_EQ(righe(d->lstDatiMetastock[2]), QDir::current().entryList(QDir::Files, QDir::Name))
            << "the current folder without a remembered one";
        d->SelezionaCartella(2, dir.file("testi"));
        d->SelezionaCartella(3, dir.file("testi"));
        // The ASCII page lists every file sorted by name, upper case before lower case; the PRN
        // page lists only the .prn files, in either case.
        EXPECT_EQ(righe(d->lstDatiMetastock[2]), (QStringList{"B.PRN", "a.txt", "c.prn"}));
        EXPECT_EQ(righe(d->lstDatiMetastock[3]), (QStringList{"B.PRN", "c.prn"}));
    }
    // Read after the dialog is destroyed at the end of the block: the chosen folders are
    // remembered for both text pages, while the other page's folder stays empty.
    EXPECT_EQ(Globale::DirAscii, dir.file("testi"));
    EXPECT_EQ(Globale::DirPrn, dir.file("testi"));
    EXPECT_EQ(Globale::DiskAscii, "/");
    EXPECT_EQ(Globale::DirMetastock, "");

    // A remembered folder that no longer exists.
    Globale::DirMetastock = dir.file("sparita");
    auto d = apri();
    EXPECT_EQ(righe(d->lstDatiMetastock[3]), (QStringList{"B.PRN", "c.prn"})) << "the remembered folder is listed";
    // That page falls back to the current directory but keeps the missing folder in the settings.
    EXPECT_EQ(d->DirMetastock[1]->text(), QDir::toNativeSeparators(QDir::currentPath()));
    EXPECT_EQ(Globale::DirMetastock, dir.file("sparita")) << "a missing folder is neither selected nor forgotten";
}

TEST_F(frmImportTest, LaCartellaMostrataEElencataAllAperturaEDopoInvio)
{
    QDir(dir.path()).mkpath("corrente");
    dir.scrivi("corrente/a.txt", "x");
    dir.scrivi("corrente/b.prn", "x");
    const QString prima = QDir::currentPath();
    // The dialog lists the current directory at opening; the previous one is restored at the end
    // so other tests see it.
    ASSERT_TRUE(QDir::setCurrent(dir.file("corrente")));
    auto d = apri();
    EXPECT_EQ(d->DirMetastock[2]->text(), QDir::toNativeSeparators(dir.file("corrente")));
    EXPECT_EQ(righe(d->lstDatiMetastock[2]), (QStringList{"a.txt", "b.prn"})) << "at opening";
    EXPECT_EQ(righe(d->lstDatiMetastock[3]), QStringList{"b.prn"}) << "at opening";
    EXPECT_TRUE(messaggi.messaggi.empty()) << "a folder without Metastock data is no error";

    // The file added after opening appears only once Return is pressed in each page's folder
    // field.
    dir.scrivi("corrente/c.prn", "x");
    for (int p : {2, 3}) {
        QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(d->DirMetastock[p], &invio);
    }
    EXPECT_EQ(righe(d->lstDatiMetastock[2]), (QStringList{"a.txt", "b.prn", "c.prn"})) << "after Enter";
    EXPECT_EQ(righe(d->lstDatiMetastock[3]), (QStringList{"b.prn", "c.prn"})) << "after Enter";

    // Finishing an edit of the folder field lists the new folder as well.
    d->DirMetastock[2]->setText(QDir::toNativeSeparators(dir.path()));
    emit d->DirMetastock[2]->editingFinished();
    EXPECT_TRUE(righe(d->lstDatiMetastock[2]).contains("Profiles.ini")) << "after editing";
    QDir::setCurrent(prima);
}

TEST_F(frmImportTest, ProfiloDiTestoEImportazioneDelFile)
{
    QDir(dir.path()).mkpath("testi");
    dir.scrivi("testi/alfa.txt", "05/01/2004\t1,5\r\n06/01/2004\t2\r\n");
    auto d = apri();
    // Choosing the profile fills the text page's fields from Profiles.ini.
    d->cmbProfili[0]->setCurrentIndex(0);
    EXPECT_EQ(d->txtStringaImportazione[0]->text(), "DC");
    EXPECT_EQ(d->cmbSeparatoreCampi[0]->currentText(), "TAB");
    EXPECT_FALSE(d->chkSaltaPrimaRiga[0]->isChecked());
    // The PRN page's fields do not take the text profile.
    EXPECT_EQ(d->txtStringaImportazione[1]->text(), "TDOHLCV") << "the PRN page keeps its own";
    // Matches the comma in "1,5" of the file.
    d->txtSeparatoreDecimale[0]->setText(",");

    // Tab 1 is the text page; its arrays use index 0 and its file list is lstDatiMetastock[2].
    d->tbsOptions->setCurrentIndex(1);
    EXPECT_FALSE(d->lblLegenda->isHidden());
    d->SelezionaCartella(2, dir.file("testi"));
    d->lstDatiMetastock[2]->setCurrentRow(0);
    // A selected file alone is not enough to import: a security must be chosen too.
    EXPECT_FALSE(d->cmdImporta->isEnabled()) << "no security chosen yet";
    d->cbTitolo->setCurrentIndex(0);
    ASSERT_TRUE(d->cmdImporta->isEnabled());
    d->cmdImporta->click();
    // First the confirmation, then the summary; both rows are stored, 1,5 read as 1.5.
    EXPECT_EQ(messaggi.testi().value(0), "Sei sicuro di voler importare i dati del file alfa.txt in quelli Alfa?");
    EXPECT_TRUE(messaggi.testi().last().startsWith("Importazione terminata. Righe lette: 2. Importate: 2."));
    EXPECT_DOUBLE_EQ(riga("ALF", QDate(2004, 1, 5))->chiusura, 1.5);
    EXPECT_DOUBLE_EQ(riga("ALF", QDate(2004, 1, 6))->chiusura, 2);
}

// A European file imported with the decimal at ".": the dialog says why
// nothing of it went in, as for any file that fails, and shows no log.
TEST_F(frmImportTest, FileConLAltroSeparatoreDecimaleNonEntra)
{
    QDir(dir.path()).mkpath("testi");
    // Comma decimals while "." is chosen: 0,667 is no number and 1,234 would read as an integer
    // with a thousands separator.
    dir.scrivi("testi/alfa.txt", "05/01/2004\t1,234\r\n06/01/2004\t0,667\r\n");
    auto d = apri();
    d->cmbProfili[0]->setCurrentIndex(0);
    d->txtSeparatoreDecimale[0]->setText(".");
    d->tbsOptions->setCurrentIndex(1);
    d->SelezionaCartella(2, dir.file("testi"));
    d->lstDatiMetastock[2]->setCurrentRow(0);
    d->cbTitolo->setCurrentIndex(0);
    d->cmdImporta->click();
    // The file is refused as a whole with code 13, naming both rows and the separator to choose.
    EXPECT_EQ(messaggi.testi(),
              (QStringList{"Sei sicuro di voler importare i dati del file alfa.txt in quelli Alfa?",
                           "Importazione non riuscita: 13 Il file alfa.txt scrive i numeri con l'altro separatore "
                           "decimale: 0,667 alla riga 2 non è un numero con il separatore scelto e 1,234 alla riga 1 "
                           "sarebbe letto come intero con il separatore delle migliaia. Scegliere come separatore "
                           "decimale quello del file (,) e ripetere il comando.\nNulla del file alfa.txt è stato "
                           "importato."}));
    EXPECT_EQ(messaggi.messaggi.back().titolo, "Attenzione");
    // A failing file writes no log line and stores no row, and the file itself stays in place.
    EXPECT_TRUE(finestre.log.isEmpty());
    EXPECT_EQ(conta("Chiusura"), 0);
    EXPECT_TRUE(QFile::exists(dir.file("testi/alfa.txt")));
}

// The field separator list offers ";" and the next dialog offers the
// separator the last import used, page by page.
TEST_F(frmImportTest, SeparatoreDiCampoConPuntoEVirgolaERicordato)
{
    QDir(dir.path()).mkpath("testi");
    // A file whose fields are split by ";".
    dir.scrivi("testi/alfa.csv", "05/01/2004;1,5\r\n");
    {
        auto d = apri();
        QStringList voci;
        for (int i = 0; i < d->cmbSeparatoreCampi[0]->count(); ++i)
            voci << d->cmbSeparatoreCampi[0]->itemText(i);
        EXPECT_TRUE(voci.contains(";")) << voci.join(' ').toStdString();
        // The default comes from Globale::SeparatoreCampi set in SetUp.
        EXPECT_EQ(d->cmbSeparatoreCampi[0]->currentText(), ",");
        d->txtStringaImportazione[0]->setText("DC");
        d->txtFormatoData[0]->setText("DDMMYYYY");
        d->chkSaltaPrimaRiga[0]->setChecked(false);
        d->txtSeparatoreDecimale[0]->setText(",");
        // Choosing ";" and importing is what makes the next dialog offer ";" on the text page.
        d->cmbSeparatoreCampi[0]->setCurrentIndex(d->cmbSeparatoreCampi[0]->findText(";"));
        d->tbsOptions->setCurrentIndex(1);
        d->SelezionaCartella(2, dir.file("testi"));
        d->lstDatiMetastock[2]->setCurrentRow(0);
        d->cbTitolo->setCurrentIndex(0);
        d->cmdImporta->click();
        EXPECT_DOUBLE_EQ(riga("ALF", QDate(2004, 1, 5))->chiusura, 1.5);
    }
    // A new dialog after the first was destroyed: the text page offers ";" while the PRN page
    // keeps ",".
    auto d = apri();
    EXPECT_EQ(d->cmbSeparatoreCampi[0]->currentText(), ";");
    EXPECT_EQ(d->cmbSeparatoreCampi[1]->currentText(), ",") << "the PRN page keeps its own";
}

TEST_F(frmImportTest, PrnSenzaProfiloMetastockPortaIlFuoco)
{
    QDir(dir.path()).mkpath("testi");
    dir.scrivi("testi/a.prn", "20040105,1\r\n");
    auto d = apri();
    // Shown so that focus can move and be read through focusWidget.
    d->show();
    d->tbsOptions->setCurrentIndex(2);
    d->SelezionaCartella(3, dir.file("testi"));
    d->lstDatiMetastock[3]->setCurrentRow(0);
    d->cbTitolo->setCurrentIndex(0);
    d->cmdImporta->click();
    EXPECT_EQ(messaggi.testi(), QStringList{"E' necessario selezionare il profilo Metastock da usare per l'importazione dei dati"});
    // Missing the profile choice stops the import and puts focus on the PRN profile combo.
    EXPECT_EQ(d->focusWidget(), d->cmbProfMetaPrn);
    EXPECT_EQ(conta("Chiusura"), 0);
}

TEST_F(frmImportTest, TastiEMaiuscole)
{
    auto d = apri();
    // Keys are sent to the start-date field, so focus stays outside the tab bar.
    const auto premi = [&](int tasto, Qt::KeyboardModifiers m) {
        QKeyEvent e(QEvent::KeyPress, tasto, m);
        QCoreApplication::sendEvent(d->txtDa, &e);
    };
    // Ctrl+Tab moves to the next page; a plain Tab leaves the page unchanged; Ctrl+Tab on the last
    // page wraps to page 0.
    const struct {
        int tasto;
        Qt::KeyboardModifiers mod;
        int tab;
    } casi[] = {{Qt::Key_Tab, Qt::ControlModifier, 1},
                {Qt::Key_Tab, Qt::ControlModifier, 2},
                {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2},
                {Qt::Key_Tab, Qt::NoModifier, 2},
                {Qt::Key_Tab, Qt::ControlModifier, 0}};
    for (const auto &c : casi) {
        premi(c.tasto, c.mod);
        EXPECT_EQ(d->tbsOptions->currentIndex(), c.tab);
    }
    // The date format is upper-cased when editing ends.
    d->txtFormatoData[0]->setText("ddmmyyyy");
    QMetaObject::invokeMethod(d->txtFormatoData[0], "editingFinished");
    EXPECT_EQ(d->txtFormatoData[0]->text(), "DDMMYYYY");
}

TEST_F(frmImportTest, ElencoMetastockESceltaSingola)
{
    titolo(3, "GAM", "Gamma");
    auto d = apri();
    d->SelezionaCartella(1, cartellaMetastock());
    QListWidget *l = d->lstDatiMetastock[1];
    // Entries from both master files in file order, each shown as name, period letter in brackets
    // and a trailing space.
    EXPECT_EQ(righe(l), (QStringList{"ALFA (D) ", "WEEK (W) ", "DELTA (D) ", "GAMMA (D) "}));
    EXPECT_TRUE(d->chkAbilitaProfili->isEnabled());

    l->setCurrentRow(0);
    // Adds a second selection as a Ctrl-click would.
    l->setCurrentRow(3, QItemSelectionModel::Select);   // a Ctrl-click
    EXPECT_EQ(scelte(l), QList<int>{3}) << "single mode keeps the clicked entry only";
    // The entry named GAMMA picks the security named Gamma.
    EXPECT_EQ(d->cbTitolo->currentText(), "Gamma") << "chosen by name in any letter case";
    // The label shows the ticker and the period of the entry.
    EXPECT_TRUE(d->lblDatiMetastock->text().startsWith("Ticker GAM Dati dal 01/01/2004 al 06/01/2004"));
    ASSERT_TRUE(d->cmdImporta->isEnabled());
    // The XMASTER entry imports two rows, read from F300.MWD.
    d->cmdImporta->click();
    EXPECT_EQ(messaggi.testi(), (QStringList{"Sei sicuro di voler importare i dati di GAMMA in quelli Gamma?",
                                             "Importazione terminata. Righe lette: 2. Importate: 2. Fuori dal periodo: 0. "
                                             "Non importate per errore: 0."}));
    EXPECT_DOUBLE_EQ(riga("GAM", QDate(2004, 1, 6))->chiusura, 3) << "read from F300.mwd";

    // WEEK has no security of that name, so none is chosen and a new one can be created.
    l->setCurrentRow(1);
    EXPECT_EQ(d->cbTitolo->currentIndex(), -1);
    EXPECT_TRUE(d->cmdNewTitolo->isEnabled());
    d->cbTitolo->setCurrentIndex(0);
    messaggi.messaggi.clear();
    d->cmdImporta->click();
    // With a security chosen by hand, the weekly entry is still refused at import.
    EXPECT_EQ(messaggi.testi(), QStringList{"Sono consentiti solo dati in formato giornaliero (D)."});

    // Creating from the DELTA entry makes a security named DELTA with ticker DLT and selects it.
    l->setCurrentRow(2);
    messaggi.messaggi.clear();
    d->cmdNewTitolo->click();
    EXPECT_EQ(messaggi.testi(), QStringList{"Titolo creato correttamente."});
    EXPECT_EQ(d->cbTitolo->currentText(), "DELTA");
    EXPECT_EQ(valore("SELECT cod_yahoo FROM Titolo WHERE desc_titolo = 'DELTA'").toString(), "DLT");
}

TEST_F(frmImportTest, ProfiliEAssociazioni)
{
    // Security 9 has no name, so cbTitolo does not list it, yet ALFA is associated with it in
    // profile Prof.
    ASSERT_EQ(DBDati::AggiungiProfilo("Prof", "Metastock"), DBDati::Eseguito);
    // A security without a name is not listed.
    BancaDati().exec("INSERT INTO Titolo (cod_titolo, cod_yahoo) VALUES (9, 'NN')");
    ASSERT_EQ(DBDati::AssociaTicker("ALFA", "Prof", 9), DBDati::Eseguito);
    auto d = apri();
    d->SelezionaCartella(1, cartellaMetastock());
    QListWidget *l = d->lstDatiMetastock[1];
    // The profile combo stays disabled until profiles are enabled.
    EXPECT_FALSE(d->cmbProfMeta->isEnabled());
    d->chkAbilitaProfili->setChecked(true);
    d->cmbProfMeta->setCurrentIndex(0);
    EXPECT_TRUE(d->cmdModProfilo->isEnabled());
    // With a profile chosen, it can be edited but no new one is created.
    EXPECT_FALSE(d->cmdNuovoProfilo->isEnabled());

    l->setCurrentRow(0);
    // The association to unlisted security 9 takes precedence over the name match with Alfa, so
    // the combo stays empty.
    EXPECT_EQ(d->cbTitolo->currentIndex(), -1) << "the association wins over the name Alfa";
    EXPECT_TRUE(d->cmdDisAssocia->isEnabled());

    l->setCurrentRow(2);
    EXPECT_FALSE(d->cmdDisAssocia->isEnabled());
    // DELTA has no association; choosing Beta enables Associa.
    d->cbTitolo->setCurrentIndex(1);
    EXPECT_TRUE(d->cmdAssocia->isEnabled());
    d->cmdAssocia->click();
    EXPECT_EQ(messaggi.testi(), QStringList());
    l->setCurrentRow(0);
    l->setCurrentRow(2);
    EXPECT_EQ(d->cbTitolo->currentText(), "Beta");
    EXPECT_TRUE(d->cmdDisAssocia->isEnabled());
    // A ticker already associated in the profile cannot be associated again until the old
    // association is removed.
    d->cbTitolo->setCurrentIndex(0);
    d->cmdAssocia->click();
    EXPECT_EQ(messaggi.testi(), QStringList{"Esiste già una associazione di questo Ticker in questo profilo. Se vuoi "
                                            "cambiarla devi prima eliminare l'associazione"});
    // DLT maps to security 2 in Prof; after Disassocia the lookup returns -1.
    EXPECT_EQ(DBDati::TrovaTitoloTicker("DLT", "Prof"), 2);
    d->cmdDisAssocia->click();
    EXPECT_EQ(DBDati::TrovaTitoloTicker("DLT", "Prof"), -1);

    messaggi.messaggi.clear();
    // The deletion asks a question with a warning icon, answered Yes; the profile and all its
    // associations go.
    messaggi.risposte = {Messaggi::Risposta::Si};
    d->cmdDelProf->click();
    EXPECT_EQ(messaggi.messaggi.at(0).icona, Messaggi::Icona::Avviso);
    EXPECT_EQ(d->cmbProfMeta->count(), 0);
    EXPECT_EQ(conta("Profilo_Importazione_Ticker_Titolo"), 0) << "the associations go with the profile";
}

TEST_F(frmImportTest, ImportazioneMultipla)
{
    // Week matches WEEK by name, so three of the four entries have a security.
    titolo(3, "GAM", "Gamma");
    titolo(4, "WK", "Week");
    ASSERT_EQ(DBDati::AggiungiProfilo("Prof", "Metastock"), DBDati::Eseguito);
    auto d = apri();
    d->SelezionaCartella(1, cartellaMetastock());
    QListWidget *l = d->lstDatiMetastock[1];
    d->chkAbilitaProfili->setChecked(true);
    d->cmbProfMeta->setCurrentIndex(0);
    d->chkMultiImportMeta->setChecked(true);
    // Checking multiple import selects the entries that have a security: ALFA, WEEK and GAMMA.
    EXPECT_EQ(scelte(l), (QList<int>{0, 1, 3})) << "the entries that have a security";
    EXPECT_TRUE(d->cmdMultiImport->isEnabled());
    EXPECT_FALSE(d->cmdImporta->isEnabled());

    // First a run that meets DELTA, which has no security: it ends there,
    // saying what to do and what it kept.
    l->selectAll();
    // All four entries, in order ALFA, WEEK, DELTA, GAMMA: WEEK is skipped as weekly, DELTA stops
    // the run, and only ALFA is kept, hence 1 of 4; GAMMA, after DELTA, is never read.
    d->cmdMultiImport->click();
    EXPECT_EQ(messaggi.testi(),
              (QStringList{"Sei sicuro di voler lanciare l'importazione multipla?",
                           "Sono consentiti solo dati in formato giornaliero (D). WEEK Non Importato.",
                           QStringLiteral("Non trovo il titolo su cui importare. DELTA Non Importato. Creare il titolo o "
                                          "associarne il ticker nel profilo e ripetere l'importazione.\nImportazione "
                                          "interrotta. Titoli importati e conservati nell'archivio: 1 su 4 scelti (%1 "
                                          "righe). Gli altri non sono stati importati.")
                               .arg(conta("Chiusura"))}));
    EXPECT_TRUE(riga("ALF", QDate(2004, 1, 5)));
    EXPECT_FALSE(riga("GAM", QDate(2004, 1, 5)));

    // Unchecking clears the selection but leaves the multi-import button enabled.
    d->chkMultiImportMeta->setChecked(false);
    EXPECT_EQ(scelte(l), QList<int>());
    EXPECT_TRUE(d->cmdMultiImport->isEnabled()) << "stays enabled";
    d->chkMultiImportMeta->setChecked(true);
    messaggi.messaggi.clear();
    finestre.aperte.clear();
    // The default selection again: WEEK is refused, while ALFA and GAMMA give 2 rows each, 4 in
    // total.
    d->cmdMultiImport->click();
    EXPECT_EQ(messaggi.testi(), (QStringList{"Sei sicuro di voler lanciare l'importazione multipla?",
                                             "Sono consentiti solo dati in formato giornaliero (D). WEEK Non Importato.",
                                             "Importazione terminata correttamente. Righe lette: 4. Importate: 4. "
                                             "Fuori dal periodo: 0. Non importate per errore: 0."}));
    EXPECT_DOUBLE_EQ(riga("GAM", QDate(2004, 1, 6))->chiusura, 3);
    // One window for the entries, with a maximum of 3 for the three selected, stepped from 0 to 3,
    // plus one per imported file.
    ASSERT_EQ(finestre.aperte.size(), 3u) << "the entries' window and one per imported file";
    EXPECT_EQ(finestre.aperte[0].massimo, 3);
    EXPECT_EQ(finestre.aperte[0].passi, (std::vector<int64_t>{0, 3}));
}

TEST_F(frmImportTest, ImportazioneMultiplaAnnullata)
{
    titolo(3, "GAM", "Gamma");
    ASSERT_EQ(DBDati::AggiungiProfilo("Prof", "Metastock"), DBDati::Eseguito);
    auto d = apri();
    d->SelezionaCartella(1, cartellaMetastock());
    d->chkAbilitaProfili->setChecked(true);
    d->cmbProfMeta->setCurrentIndex(0);
    d->chkMultiImportMeta->setChecked(true);
    // Without a security named Week, only ALFA and GAMMA are selected.
    ASSERT_EQ(scelte(d->lstDatiMetastock[1]), (QList<int>{0, 3}));
    // The user cancels while the first file is read.
    finestre.aOgniPasso = [this](int64_t) {
        // Once the entries' window and the first file's window are open, each later step asks for
        // cancel.
        if (finestre.aperte.size() >= 2)
            finestre.annullato = true;
    };
    d->cmdMultiImport->click();
    // The cancel arrives while ALFA is read: ALFA is stored whole, GAMMA's file is never opened,
    // hence 1 of 2.
    ASSERT_EQ(finestre.aperte.size(), 2u) << "no file after the cancel";
    EXPECT_TRUE(finestre.aperte[0].conAnnulla && finestre.aperte[1].conAnnulla) << "both windows offer Cancel";
    EXPECT_TRUE(riga("ALF", QDate(2004, 1, 5))) << "the file in hand is kept whole";
    EXPECT_FALSE(riga("GAM", QDate(2004, 1, 5)));
    EXPECT_EQ(messaggi.testi(),
              (QStringList{"Sei sicuro di voler lanciare l'importazione multipla?",
                           QStringLiteral("Importazione annullata. Titoli importati e conservati nell'archivio: 1 su 2 "
                                          "scelti (%1 righe). Gli altri non sono stati importati.")
                               .arg(conta("Chiusura"))}));
}

TEST_F(frmImportTest, MetastockFuoriDalPeriodoDiceQuanteRigheHaLetto)
{
    titolo(3, "GAM", "Gamma");
    titolo(4, "WK", "Week");
    ASSERT_EQ(DBDati::AggiungiProfilo("Prof", "Metastock"), DBDati::Eseguito);
    auto d = apri();
    d->txtDa->setText(Formato::DataBreve(QDate(2025, 1, 1)));   // the year the dialog proposes
    d->SelezionaCartella(1, cartellaMetastock());
    QListWidget *l = d->lstDatiMetastock[1];
    // The summary when every read row falls outside the period; lette fills both counts.
    const auto nessuna = [](int lette) {
        return QStringLiteral("Nessuna riga è stata importata. Righe lette: %1. Importate: 0. Fuori dal periodo: %1. "
                              "Non importate per errore: 0. Per importare le righe fuori dal periodo allargare il "
                              "periodo di importazione e ripetere il comando.")
            .arg(lette);
    };

    // GAMMA alone: 2 rows read, all out of period.
    l->setCurrentRow(3);
    d->cmdImporta->click();
    EXPECT_EQ(messaggi.testi(), (QStringList{"Sei sicuro di voler importare i dati di GAMMA in quelli Gamma?", nessuna(2)}));

    messaggi.messaggi.clear();
    d->chkAbilitaProfili->setChecked(true);
    d->cmbProfMeta->setCurrentIndex(0);
    d->chkMultiImportMeta->setChecked(true);
    // ALFA and GAMMA give 4 rows read, WEEK is refused, and nothing is stored.
    d->cmdMultiImport->click();
    EXPECT_EQ(messaggi.testi(), (QStringList{"Sei sicuro di voler lanciare l'importazione multipla?",
                                             "Sono consentiti solo dati in formato giornaliero (D). WEEK Non Importato.",
                                             nessuna(4)}));
    EXPECT_EQ(conta("Chiusura"), 0);
}

TEST_F(frmImportTest, CartellaMetastockIllegibile)
{
    QDir(dir.path()).mkpath("rotta");
    // Besides its first byte the file holds only zeros.
    QByteArray e(192, '\0');
    e[0] = 5;   // five entries that the file does not hold
    dir.scrivi("rotta/emaster", e);
    auto d = apri();
    d->SelezionaCartella(1, dir.file("rotta"));
    // The error is shown once, with the error icon, and the list stays empty.
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_TRUE(messaggi.testi()[0].startsWith("Errore nella lettura dei dati Metastock. "));
    EXPECT_EQ(messaggi.messaggi[0].icona, Messaggi::Icona::Errore);
    EXPECT_EQ(d->lstDatiMetastock[1]->count(), 0);
}

TEST_F(frmImportTest, NomeDelProfiloMetastock)
{
    frmProfiloMetastock vuoto(nullptr);
    vuoto.show();
    // A name of spaces only counts as empty: the window stays open with focus on the name.
    vuoto.txtNomeProfilo->setText("   ");
    vuoto.cmdOK->click();
    EXPECT_EQ(messaggi.testi(), QStringList{"Il Nome del Profilo non puo' essere vuoto"});
    EXPECT_TRUE(vuoto.isVisible());
    EXPECT_EQ(vuoto.focusWidget(), vuoto.txtNomeProfilo);

    ASSERT_EQ(DBDati::AggiungiProfilo("A", "Metastock"), DBDati::Eseguito);
    frmProfiloMetastock rinomina(nullptr);
    // Loading profile A makes OK rename it to B; the next window, given no name, creates C.
    rinomina.NomeProfilo("A");
    rinomina.txtNomeProfilo->setText("B");
    rinomina.cmdOK->click();
    frmProfiloMetastock nuovo(nullptr);
    nuovo.txtNomeProfilo->setText("C");
    nuovo.cmdOK->click();
    // Only B and C remain, so the rename left no copy of A.
    EXPECT_EQ(valore("SELECT group_concat(nome_profilo, ',') FROM (SELECT nome_profilo FROM Profilo_Importazione ORDER BY 1)")
                  .toString(),
              "B,C");
}

TEST_F(frmImportTest, DidascalieTradotte)
{
    TraduttoreForm::imposta(&Internationalization::TraduciForm);
    ASSERT_TRUE(Internationalization::CaricaLingua(QStringLiteral(VELARIX_SOURCE_DIR "/resources/Lingua.ini")));
    // Same approach as the fixture of the maintenance windows, but uguali lists the captions
    // allowed to match in both languages.
    const auto confronta = [](auto crea, const QStringList &uguali) {
        Globale::LinguaCorrente = QStringLiteral("Italian");
        const std::unique_ptr<QWidget> italiana(crea());
        Globale::LinguaCorrente = QStringLiteral("English");
        const std::unique_ptr<QWidget> inglese(crea());
        const QStringList prima = testiFinestra(italiana.get());
        QStringList restano;
        for (const QString &t : testiFinestra(inglese.get()))
            if (!t.trimmed().isEmpty() && prima.contains(t) && !uguali.contains(t))
                restano << t;
        EXPECT_EQ(restano, QStringList());
    };
    // apri's dialog is released so the unique_ptr in confronta owns it.
    confronta([this] { return apri().release(); }, {"...", "Metastock", "ASCII", "Metastock PRN"});
    confronta([] { return new frmProfiloMetastock(nullptr); }, {"OK"});
    // The language and translator are reset so the next tests build untranslated windows.
    Globale::LinguaCorrente.clear();
    TraduttoreForm::imposta(nullptr);
}

TEST_F(frmImportTest, FilePrezziRottoFermaLaMultiplaSenzaLasciareNulla)
{
    titolo(3, "GAM", "Gamma");
    titolo(4, "DLT", "Delta");
    const QString cartella = cartellaMetastock();
    // GAMMA's price file is cut to 40 bytes, too short to read.
    dir.scrivi("ms/F300.MWD", CartellaMetastock::Prezzi({{1040105, 1, 3, 0.5f, 2, 100, 0}}).left(40));
    ASSERT_EQ(DBDati::AggiungiProfilo("Prof", "Metastock"), DBDati::Eseguito);
    auto d = apri();
    d->SelezionaCartella(1, cartella);
    d->chkAbilitaProfili->setChecked(true);
    d->cmbProfMeta->setCurrentIndex(0);
    d->chkMultiImportMeta->setChecked(true);
    // WEEK is left out, so the run covers ALFA, DELTA and GAMMA: three chosen.
    d->lstDatiMetastock[1]->item(1)->setSelected(false);
    d->cmdMultiImport->click();
    // Only the confirmation and the failure: GAMMA fails with code 1001, ALFA and DELTA are kept,
    // hence 2 of 3.
    ASSERT_EQ(messaggi.testi().size(), 2);
    EXPECT_TRUE(messaggi.testi()[1].startsWith("GAMMA Importazione non riuscita: 1001 ")) << messaggi.testi()[1].toStdString();
    EXPECT_TRUE(messaggi.testi()[1].endsWith(
        QStringLiteral("\nImportazione interrotta. Titoli importati e conservati nell'archivio: 2 su 3 scelti (%1 righe). "
                       "Gli altri non sono stati importati.")
            .arg(conta("Chiusura"))))
        << "the run says what it kept";
    EXPECT_TRUE(riga("ALF", QDate(2004, 1, 6)));
    EXPECT_TRUE(riga("DLT", QDate(2004, 1, 6)));
    // No row of the broken file is left for security 3.
    EXPECT_EQ(valore("SELECT COUNT(*) FROM Chiusura WHERE cod_titolo = 3").toInt(), 0);
}

TEST_F(frmImportTest, CreaTitoloDallaPaginaDiTesto)
{
    auto d = apri();
    d->tbsOptions->setCurrentIndex(1);
    d->chkMultiTitolo[0]->setChecked(true);
    // A marker showing whether the dialog reloads its fields after the creation.
    d->txtDa->setText("x");
    // The creation window runs modal inside the click, so this single-shot timer fills it and
    // presses OK once its event loop runs.
    QTimer::singleShot(0, [] {
        auto *nuovo = qobject_cast<frmNuovoTitolo *>(QApplication::activeModalWidget());
        ASSERT_NE(nuovo, nullptr);
        nuovo->txtCodTitolo->setText("NEW");
        nuovo->txtNomeTitolo->setText("Nuovo");
        nuovo->cmdOK->click();
    });
    d->cmdNewTitolo->click();
    // The new security joins Alfa and Beta, multi mode is reset and the text page stays current.
    EXPECT_EQ(d->cbTitolo->count(), 3) << "the list holds the new security";
    EXPECT_FALSE(d->chkMultiTitolo[0]->isChecked());
    EXPECT_NE(d->txtDa->text(), "x") << "the dialog loaded again";
    EXPECT_EQ(d->tbsOptions->currentIndex(), 1);
}

// Each command that writes, run after another window deleted Alfa (code 1)
// and created Zeta, which takes the free code 1: the dialog writes nothing,
// says so and shows the list as the archive holds it now.
TEST_F(frmImportTest, ComandiDopoUnTitoloEliminatoAltrove)
{
    QDir(dir.path()).mkpath("testi");
    dir.scrivi("testi/alfa.txt", "05/01/2004\t1\r\n");
    ASSERT_EQ(DBDati::AggiungiProfilo("Prof", "Metastock"), DBDati::Eseguito);
    // Each case sets up one writing command and returns its button, which must be enabled before
    // the archive changes.
    const struct {
        const char *comando;
        std::function<QPushButton *(frmImport &)> prepara;
    } casi[] = {
        {"Metastock import", [this](frmImport &d) {
             d.SelezionaCartella(1, cartellaMetastock());
             d.lstDatiMetastock[1]->setCurrentRow(0);
             return d.cmdImporta;
         }},
        {"multiple import", [this](frmImport &d) {
             d.SelezionaCartella(1, cartellaMetastock());
             d.chkAbilitaProfili->setChecked(true);
             d.cmbProfMeta->setCurrentIndex(0);
             d.chkMultiImportMeta->setChecked(true);
             return d.cmdMultiImport;
         }},
        {"association", [this](frmImport &d) {
             d.SelezionaCartella(1, cartellaMetastock());
             d.chkAbilitaProfili->setChecked(true);
             d.cmbProfMeta->setCurrentIndex(0);
             d.lstDatiMetastock[1]->setCurrentRow(0);
             return d.cmdAssocia;
         }},
        {"text import", [this](frmImport &d) {
             d.cmbProfili[0]->setCurrentIndex(0);
             d.tbsOptions->setCurrentIndex(1);
             d.SelezionaCartella(2, dir.file("testi"));
             d.lstDatiMetastock[2]->setCurrentRow(0);
             d.cbTitolo->setCurrentIndex(0);
             return d.cmdImporta;
         }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.comando);
        // All securities are deleted, so each case starts again with Alfa at code 1 and Beta at
        // code 2 after the previous case's Zeta.
        BancaDati().exec("DELETE FROM Titolo");
        titolo(1, "ALF", "Alfa");
        titolo(2, "BET", "Beta");
        auto d = apri();
        QPushButton *pulsante = c.prepara(*d);
        ASSERT_TRUE(pulsante->isEnabled());

        // Alfa is deleted and Zeta takes its code 1, so a command that trusted the code would
        // write to Zeta.
        DBDati::EliminaTitolo(1);
        titolo(1, "ZET", "Zeta");
        messaggi.messaggi.clear();
        // Answers Yes to a confirmation, so the command runs up to its write.
        messaggi.risposte = {Messaggi::Risposta::Si};
        pulsante->click();
        EXPECT_EQ(messaggi.testi(), QStringList{"Il titolo Alfa non esiste più o è stato cambiato in un'altra "
                                                "finestra: l'elenco dei titoli è stato letto di nuovo. Controllare la "
                                                "scelta e ripetere il comando."});
        // No price row and no association was written.
        EXPECT_EQ(conta("Chiusura"), 0);
        EXPECT_EQ(conta("Profilo_Importazione_Ticker_Titolo"), 0);
        QStringList elenco;
        for (int i = 0; i < d->cbTitolo->count(); ++i)
            elenco << d->cbTitolo->itemText(i);
        EXPECT_EQ(elenco, (QStringList{"Beta", "Zeta"}));
        // The list is read again but Zeta is not taken in Alfa's place.
        EXPECT_NE(d->cbTitolo->currentText(), "Zeta");
    }
}
