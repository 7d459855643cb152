/*
 * Runs the import dialog for three sources: Metastock folders on tab 1, ASCII text files on tab 2
 * and PRN files on tab 3. A page number p from 1 to 3 matches tab() and indexes the folder, list
 * and browse arrays, while the two text pages use i = p - 2 for their field arrays. costruisci
 * builds and wires the widgets, then Form_Load fills titles, profiles and groups and picks each
 * page's folder from the values remembered in Globale. SelezionaCartella and DirMetastock_Change
 * list a folder; for Metastock they read an index into indiceCorrente_, and each list row stores
 * its 1-based position in that index. Every import goes through Importazione, which locks the
 * controls, while done() holds back a close until the run ends; SelezioneInCorso stops the list
 * handler from reacting to selections made in code.
 */
#include "dataimport/frmImport.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include "core/DBDatiQuery.h"
#include "core/DBDatiScrittura.h"
#include "core/Formato.h"
#include "core/Impostazioni.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "dataimport/AvvisoImportazione.h"
#include "dataimport/AvvisoManutenzione.h"
#include "dataimport/ComandoImportaMetastock.h"
#include "dataimport/ComandoImportaTesto.h"
#include "dataimport/ErroreImportazione.h"
#include "dataimport/FileProfili.h"
#include "dataimport/Importa.h"
#include "dataimport/Metastock.h"
#include "dataimport/PeriodoImportazione.h"
#include "dataimport/TraduttoreForm.h"
#include "dataimport/frmNuovoTitolo.h"
#include "dataimport/frmProfiloMetastock.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Maps a page to the Globale variable that remembers its folder: 1 Metastock, 2 ASCII, any other
// value PRN. It returns a pointer so callers can both read and overwrite the remembered value.
QString *cartellaRicordata(int p)
{
    return p == 1 ? &Globale::DirMetastock : p == 2 ? &Globale::DirAscii : &Globale::DirPrn;
}
// Same mapping as cartellaRicordata, but for the remembered drive of each page.
QString *unitaRicordata(int p)
{
    return p == 1 ? &Globale::DiskMetastock : p == 2 ? &Globale::DiskAscii : &Globale::DiskPrn;
}

// The root of a folder stands for its drive ("/" here, "C:/" on Windows).
QString unitaDi(const QString &cartella)
{
    // The first '/' of the absolute path ends the drive part: "/home/u/dati" has it at 0, so
    // left(1) gives "/"; "C:/dati" has it at 2, so left(3) gives "C:/".
    const QString assoluta = QDir(cartella).absolutePath();
    return assoluta.left(assoluta.indexOf(u'/') + 1);
}

// Names the widget and hands the same pointer back, so a widget can be created, named and stored
// in one expression. Labels are switched to plain text so their captions are never read as rich
// text.
template <typename W>
W *crea(const QString &nome, W *w)
{
    w->setObjectName(nome);
    if constexpr (std::is_same_v<W, QLabel>)
        w->setTextFormat(Qt::PlainText);
    return w;
}
// Builds indexed object names such as "DirMetastock_2" for the per-page arrays.
QString indicizzato(const char *nome, int i) { return QString::fromLatin1(nome) + u'_' + QString::number(i); }
} // namespace

// An empty program folder falls back to DBDati::CartellaProgramma(), and an invalid date falls
// back to today; oggi_ later sets the default import period.
frmImport::frmImport(QWidget *parent, Finestre finestre, const QString &cartellaProgramma, const QDate &oggi)
    : QDialog(parent), finestre_(std::move(finestre)),
      cartellaProgramma_(cartellaProgramma.isEmpty() ? DBDati::CartellaProgramma() : cartellaProgramma),
      oggi_(oggi.isValid() ? oggi : QDate::currentDate())
{
    // The widgets must exist before Form_Load fills and enables them.
    costruisci();
    Form_Load();
}

void frmImport::costruisci()
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Importazione"));
    // The order of the tabs defines tab(): index 0 is Metastock (p 1), index 1 is ASCII
    // (paginaTesto(0), p 2) and index 2 is PRN (paginaTesto(1), p 3).
    tbsOptions = crea(QStringLiteral("tbsOptions"), new QTabWidget);
    tbsOptions->addTab(paginaMetastock(), QStringLiteral("Metastock"));
    tbsOptions->setTabToolTip(0, QStringLiteral("Importa dati da Metastock"));
    tbsOptions->addTab(paginaTesto(0), QStringLiteral("ASCII"));
    tbsOptions->addTab(paginaTesto(1), QStringLiteral("Metastock PRN"));

    framePeriodo = crea(QStringLiteral("framePeriodo"), new QGroupBox(QStringLiteral("Periodo importazione")));
    lblDa = crea(QStringLiteral("lblDa"), new QLabel(QStringLiteral("Dal")));
    lblAL = crea(QStringLiteral("lblAL"), new QLabel(QStringLiteral("Al")));
    txtDa = crea(QStringLiteral("txtDa"), new QLineEdit);
    txtAl = crea(QStringLiteral("txtAl"), new QLineEdit);
    auto *periodo = new QHBoxLayout(framePeriodo);
    periodo->addWidget(lblDa);
    periodo->addWidget(txtDa);
    periodo->addWidget(lblAL);
    periodo->addWidget(txtAl);

    frameTitolo = crea(QStringLiteral("frameTitolo"), new QGroupBox(QStringLiteral("Titolo da importare")));
    cbTitolo = crea(QStringLiteral("cbTitolo"), new QComboBox);
    cbTitolo->setMinimumContentsLength(30);
    cmdImporta = crea(QStringLiteral("cmdImporta"), new QPushButton(QStringLiteral("Importa")));
    cmdNewTitolo = crea(QStringLiteral("cmdNewTitolo"), new QPushButton(QStringLiteral("Crea titolo...")));
    auto *titolo = new QHBoxLayout(frameTitolo);
    titolo->addWidget(cbTitolo, 1);
    titolo->addWidget(cmdImporta);
    titolo->addWidget(cmdNewTitolo);

    lblLegenda = crea(QStringLiteral("lblLegenda"),
                      new QLabel(QStringLiteral("Legenda Stringa di Importazione: D = Data ; C = Chiusura; O = Apertura; "
                                                "L= Minimo ; H = Massimo ; V = Volume;  T=Codice Titolo; N= Nome del "
                                                "titolo; X = Campo da Ignorare")));
    lblLegenda->setWordWrap(true);
    cmdOK = crea(QStringLiteral("cmdOK"), new QPushButton(QStringLiteral("Chiudi")));

    auto *sotto = new QHBoxLayout;
    sotto->addWidget(lblLegenda, 1);
    sotto->addWidget(cmdOK, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tbsOptions, 1);
    layout->addWidget(framePeriodo);
    layout->addWidget(frameTitolo);
    layout->addLayout(sotto);

    // The lambdas drop the index argument of the signals, since the handlers read the current
    // state themselves.
    connect(tbsOptions, &QTabWidget::currentChanged, this, [this] { tbsOptions_Click(); });
    connect(cbTitolo, &QComboBox::currentIndexChanged, this, [this] { cbTitolo_Click(); });
    connect(cmdImporta, &QPushButton::clicked, this, &frmImport::cmdImporta_Click);
    connect(cmdNewTitolo, &QPushButton::clicked, this, &frmImport::cmdNewTitolo_Click);
    // Closing runs through the overridden done(), so during an import the close is only recorded.
    // The parent window is then brought back to the front.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        accept();
        if (QWidget *principale = parentWidget())
            principale->activateWindow();
    });
    // Both page builders have already filled the three per-page arrays, so every index from 1 to 3
    // is valid here.
    for (int p = 1; p <= 3; ++p) {
        connect(lstDatiMetastock[p], &QListWidget::itemSelectionChanged, this, [this, p] { lstDatiMetastock_Click(p); });
        connect(cmdSfoglia[p], &QPushButton::clicked, this, [this, p] {
            // The file dialog starts at the folder shown. A cancelled dialog returns an empty
            // string and changes nothing.
            const QString scelta = QFileDialog::getExistingDirectory(this, windowTitle(), cartellaMostrata_[p]);
            if (!scelta.isEmpty())
                SelezionaCartella(p, scelta);
        });
        // When the edited text resolves to the folder already shown, nothing is read again. An
        // existing folder is selected and listed; a folder that does not exist brings back the
        // text of the one shown.
        connect(DirMetastock[p], &QLineEdit::editingFinished, this, [this, p] {
            const QString testo = DirMetastock[p]->text();
            if (QDir(testo).absolutePath() == cartellaMostrata_[p])
                return;
            if (QDir(testo).exists())
                SelezionaCartella(p, testo);
            else
                DirMetastock[p]->setText(QDir::toNativeSeparators(cartellaMostrata_[p]));
        });
        // The process's current folder is shown first. Form_Load compares against this value to
        // decide whether a remembered folder needs listing.
        cartellaMostrata_[p] = QDir::currentPath();
        DirMetastock[p]->setText(QDir::toNativeSeparators(cartellaMostrata_[p]));
    }
    // The filter covers the dialog and every child that exists at this point; widgets created
    // later, such as progress windows, are not filtered.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

QWidget *frmImport::paginaMetastock()
{
    // Builds the Metastock page and fills index 1 of the per-page arrays.
    auto *pagina = crea(QStringLiteral("picOptions_0"), new QWidget);
    fraSample1 = crea(QStringLiteral("fraSample1"), new QGroupBox(QStringLiteral("Titolo Metastock")));
    DirMetastock[1] = crea(indicizzato("DirMetastock", 1), new QLineEdit);
    cmdSfoglia[1] = crea(indicizzato("cmdSfoglia", 1), new QPushButton(QStringLiteral("...")));
    lstDatiMetastock[1] = crea(indicizzato("lstDatiMetastock", 1), new QListWidget);
    // Several rows can be selected for the multi import; lstDatiMetastock_Click cuts the selection
    // back to one row when that mode is off.
    lstDatiMetastock[1]->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lblDatiMetastock = crea(QStringLiteral("lblDatiMetastock"), new QLabel);
    lblDatiMetastock->setWordWrap(true);
    lblProfMeta = crea(QStringLiteral("lblProfMeta"), new QLabel(QStringLiteral("Profili Metastock")));
    chkAbilitaProfili = crea(QStringLiteral("chkAbilitaProfili"), new QCheckBox(QStringLiteral("Abilita Profili")));
    cmbProfMeta = crea(QStringLiteral("cmbProfMeta"), new QComboBox);
    cmdNuovoProfilo = crea(QStringLiteral("cmdNuovoProfilo"), new QPushButton(QStringLiteral("Crea Profilo")));
    cmdModProfilo = crea(QStringLiteral("cmdModProfilo"), new QPushButton(QStringLiteral("Modifica Prof")));
    cmdDelProf = crea(QStringLiteral("cmdDelProf"), new QPushButton(QStringLiteral("Elimina Prof")));
    cmdAssocia = crea(QStringLiteral("cmdAssocia"), new QPushButton(QStringLiteral("Associa")));
    cmdDisAssocia = crea(QStringLiteral("cmdDisAssocia"), new QPushButton(QStringLiteral("Dissocia")));
    // Dissocia is only enabled when CercaAssociazione finds a match that comes from the chosen
    // profile.
    cmdDisAssocia->setEnabled(false);
    chkMultiImportMeta = crea(QStringLiteral("chkMultiImportMeta"), new QCheckBox(QStringLiteral("Multi Titolo")));
    cmdMultiImport = crea(QStringLiteral("cmdMultiImport"), new QPushButton(QStringLiteral("Multi Importa")));
    // Multi Importa is enabled by chkMultiImportMeta_Click once the multi-title box is checked.
    cmdMultiImport->setEnabled(false);

    auto *cartella = new QHBoxLayout;
    cartella->addWidget(DirMetastock[1], 1);
    cartella->addWidget(cmdSfoglia[1]);
    auto *profili = new QGridLayout;
    profili->addWidget(lblProfMeta, 0, 0);
    profili->addWidget(chkAbilitaProfili, 0, 1);
    profili->addWidget(cmbProfMeta, 1, 0, 1, 3);
    profili->addWidget(cmdNuovoProfilo, 2, 0);
    profili->addWidget(cmdModProfilo, 2, 1);
    profili->addWidget(cmdDelProf, 2, 2);
    profili->addWidget(cmdAssocia, 3, 0);
    profili->addWidget(cmdDisAssocia, 3, 1);
    profili->addWidget(chkMultiImportMeta, 4, 0);
    profili->addWidget(cmdMultiImport, 4, 1);
    profili->setRowStretch(5, 1);
    auto *riquadro = new QGridLayout(fraSample1);
    riquadro->addLayout(cartella, 0, 0);
    riquadro->addWidget(lstDatiMetastock[1], 1, 0);
    riquadro->addWidget(lblDatiMetastock, 2, 0);
    riquadro->addLayout(profili, 0, 1, 3, 1);
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(fraSample1);

    connect(chkAbilitaProfili, &QCheckBox::toggled, this, &frmImport::chkAbilitaProfili_Click);
    connect(cmbProfMeta, &QComboBox::currentIndexChanged, this, &frmImport::cmbProfMeta_Click);
    connect(chkMultiImportMeta, &QCheckBox::toggled, this, &frmImport::chkMultiImportMeta_Click);
    connect(cmdNuovoProfilo, &QPushButton::clicked, this, &frmImport::cmdNuovoProfilo_Click);
    connect(cmdModProfilo, &QPushButton::clicked, this, &frmImport::cmdModProfilo_Click);
    connect(cmdDelProf, &QPushButton::clicked, this, &frmImport::cmdDelProf_Click);
    connect(cmdAssocia, &QPushButton::clicked, this, &frmImport::cmdAssocia_Click);
    connect(cmdDisAssocia, &QPushButton::clicked, this, &frmImport::cmdDisAssocia_Click);
    connect(cmdMultiImport, &QPushButton::clicked, this, &frmImport::cmdMultiImport_Click);
    return pagina;
}

QWidget *frmImport::paginaTesto(int i)
{
    // Text page i 0 is ASCII (p 2) and i 1 is PRN (p 3). Field arrays use i, while folder, list
    // and browse arrays use p.
    const int p = i + 2;
    auto *pagina = crea(indicizzato("picOptions", p - 1), new QWidget);
    QGroupBox *riquadro = crea(i == 0 ? QStringLiteral("fraSample2") : QStringLiteral("fraSample3"),
                               new QGroupBox(i == 0 ? QStringLiteral("Titolo ASCII") : QStringLiteral("File PRN")));
    (i == 0 ? fraSample2 : fraSample3) = riquadro;
    DirMetastock[p] = crea(indicizzato("DirMetastock", p), new QLineEdit);
    cmdSfoglia[p] = crea(indicizzato("cmdSfoglia", p), new QPushButton(QStringLiteral("...")));
    lstDatiMetastock[p] = crea(indicizzato("lstDatiMetastock", p), new QListWidget);
    // The ASCII list allows one file at a time; the PRN list allows several.
    lstDatiMetastock[p]->setSelectionMode(i == 0 ? QAbstractItemView::SingleSelection
                                                 : QAbstractItemView::ExtendedSelection);
    lblProfili[i] = crea(indicizzato("lblProfili", i), new QLabel(QStringLiteral("Profili Disponibili")));
    cmbProfili[i] = crea(indicizzato("cmbProfili", i), new QComboBox);
    cmbProfili[i]->setEditable(true);
    lblStringaImportazione[i] = crea(indicizzato("lblStringaImportazione", i), new QLabel(QStringLiteral("Stringa Importazione")));
    txtStringaImportazione[i] = crea(indicizzato("txtStringaImportazione", i), new QLineEdit(QStringLiteral("TDOHLCV")));
    lblFormatoData[i] = crea(indicizzato("lblFormatoData", i), new QLabel(QStringLiteral("Formato Data")));
    txtFormatoData[i] = crea(indicizzato("txtFormatoData", i), new QLineEdit(QStringLiteral("MMDDYYYY")));
    lblSeparatoreData[i] = crea(indicizzato("lblSeparatoreData", i), new QLabel(QStringLiteral("Separatore Data")));
    txtSeparatoreData[i] = crea(indicizzato("txtSeparatoreData", i), new QLineEdit(QStringLiteral("/")));
    txtSeparatoreData[i]->setMaxLength(1);
    lblSeparatoreCampi[i] = crea(indicizzato("lblSeparatoreCampi", i), new QLabel(QStringLiteral("Separatore Campi")));
    cmbSeparatoreCampi[i] = crea(indicizzato("cmbSeparatoreCampi", i), new QComboBox);
    cmbSeparatoreCampi[i]->setEditable(true);
    // The item data are the character codes of ',', ';' and tab. The combo is editable, and its
    // text is then replaced with the separator remembered from the last text import of this page,
    // which ImportaTesto updates.
    cmbSeparatoreCampi[i]->addItem(QStringLiteral(","), 44);
    cmbSeparatoreCampi[i]->addItem(QStringLiteral(";"), 59);
    cmbSeparatoreCampi[i]->addItem(QStringLiteral("TAB"), 9);
    cmbSeparatoreCampi[i]->setCurrentIndex(0);
    cmbSeparatoreCampi[i]->setEditText(Globale::SeparatoreCampi[static_cast<size_t>(i)]);
    lblSeparatoreDecimale[i] = crea(indicizzato("lblSeparatoreDecimale", i), new QLabel(QStringLiteral("Separatore Decimale")));
    txtSeparatoreDecimale[i] = crea(indicizzato("txtSeparatoreDecimale", i), new QLineEdit(QStringLiteral(".")));
    txtSeparatoreDecimale[i]->setMaxLength(1);
    chkSaltaPrimaRiga[i] = crea(indicizzato("chkSaltaPrimaRiga", i), new QCheckBox(QStringLiteral("Salta Prima Riga")));
    chkSaltaPrimaRiga[i]->setChecked(true);
    chkMultiTitolo[i] = crea(indicizzato("chkMultiTitolo", i), new QCheckBox(QStringLiteral("Multi Titolo")));
    chkMultiTitolo[i]->setChecked(true); // the load unchecks it, which sets the buttons

    auto *cartella = new QHBoxLayout;
    cartella->addWidget(DirMetastock[p], 1);
    cartella->addWidget(cmdSfoglia[p]);
    auto *campi = new QGridLayout;
    // r counts grid rows, so the rows that only ASCII or only PRN has land below the shared
    // fields.
    int r = 0;
    campi->addWidget(lblProfili[i], r, 0);
    campi->addWidget(cmbProfili[i], r++, 1);
    campi->addWidget(lblStringaImportazione[i], r, 0);
    campi->addWidget(txtStringaImportazione[i], r++, 1);
    campi->addWidget(lblFormatoData[i], r, 0);
    campi->addWidget(txtFormatoData[i], r++, 1);
    campi->addWidget(lblSeparatoreData[i], r, 0);
    campi->addWidget(txtSeparatoreData[i], r++, 1);
    campi->addWidget(lblSeparatoreCampi[i], r, 0);
    campi->addWidget(cmbSeparatoreCampi[i], r++, 1);
    campi->addWidget(lblSeparatoreDecimale[i], r, 0);
    campi->addWidget(txtSeparatoreDecimale[i], r++, 1);
    campi->addWidget(chkSaltaPrimaRiga[i], r, 0);
    campi->addWidget(chkMultiTitolo[i], r++, 1);
    // Only the ASCII page builds chkAddNewTitle, lblGruppo and cbGruppo, and only the PRN page
    // builds Label1 and cmbProfMetaPrn. Other methods use all of them whatever tab is shown, so
    // both pages must be built before any handler runs.
    if (i == 0) {
        chkAddNewTitle = crea(QStringLiteral("chkAddNewTitle"), new QCheckBox(QStringLiteral("Crea Titolo se necessario")));
        chkAddNewTitle->setChecked(true);
        lblGruppo = crea(QStringLiteral("lblGruppo"), new QLabel(QStringLiteral("Gruppo")));
        cbGruppo = crea(QStringLiteral("cbGruppo"), new QComboBox);
        campi->addWidget(chkAddNewTitle, r++, 0, 1, 2);
        campi->addWidget(lblGruppo, r, 0);
        campi->addWidget(cbGruppo, r++, 1);
    } else {
        Label1 = crea(QStringLiteral("Label1"), new QLabel(QStringLiteral("Profili Metastock")));
        cmbProfMetaPrn = crea(QStringLiteral("cmbProfMetaPrn"), new QComboBox);
        campi->addWidget(Label1, r, 0);
        campi->addWidget(cmbProfMetaPrn, r++, 1);
    }
    // The stretch row keeps the fields packed at the top of the grid.
    campi->setRowStretch(r, 1);
    auto *griglia = new QGridLayout(riquadro);
    griglia->addLayout(cartella, 0, 0);
    griglia->addWidget(lstDatiMetastock[p], 1, 0);
    griglia->addLayout(campi, 0, 1, 2, 1);
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(riquadro);

    connect(chkMultiTitolo[i], &QCheckBox::toggled, this, [this, i] { chkMultiTitolo_Click(i); });
    connect(cmbProfili[i], &QComboBox::currentIndexChanged, this, [this, i] { cmbProfili_Click(i); });
    // Both fields are upper-cased when editing ends, so "mmddyyyy" becomes "MMDDYYYY", matching
    // the upper-case letters of the legend.
    for (QLineEdit *t : {txtFormatoData[i], txtStringaImportazione[i]})
        connect(t, &QLineEdit::editingFinished, this, [t] { t->setText(t->text().toUpper()); });
    return pagina;
}

// The tab is counted from 1 so that it equals the page number p.
int frmImport::tab() const { return tbsOptions->currentIndex() + 1; }

// Adapts the stored window callbacks to the import commands, with this dialog as the parent of
// their progress and log windows.
FinestreImportazione frmImport::finestre()
{
    return {[this] { return finestre_.apriProgresso(this); },
            [this](const QString &log) { finestre_.mostraLog(this, log); }};
}

// Refuses only when a rifiuta callback is set and it returns true; with no callback every action
// goes ahead.
bool frmImport::Rifiuta() const { return finestre_.rifiuta && finestre_.rifiuta(); }

// A refused run locks nothing. The Sblocca destructor unlocks the controls however importa ends,
// whether it returns early or throws.
void frmImport::Importazione(const std::function<void()> &importa)
{
    if (Rifiuta())
        return;
    struct Sblocca {
        frmImport *d;
        ~Sblocca() { d->BloccaControlli(false); }
    } sblocca{this};
    BloccaControlli(true);
    importa();
}

// The run reads the index, the lists and the fields it was started with:
// they wait until it ends. Its progress and log windows, also children of
// the dialog, stay usable.
void frmImport::BloccaControlli(bool blocca)
{
    // done() reads this flag to hold back a close requested during the run.
    importInCorso_ = blocca;
    // Disabling a direct child also disables everything inside it, so this loop is enough for the
    // whole dialog.
    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow())
            w->setEnabled(!blocca);
    // A close that was held back is posted with a zero timer, so it runs after the import's call
    // stack has unwound and importInCorso_ is already false.
    if (!blocca && chiusuraRinviata_) {
        chiusuraRinviata_ = false;
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

// Every way of closing reaches done(), including Chiudi, accept and close; during an import it
// only marks the close as pending.
void frmImport::done(int esito)
{
    if (importInCorso_) {
        chiusuraRinviata_ = true;
        return;
    }
    QDialog::done(esito);
}

// cmdNewTitolo_Click also runs this again, so every combo is cleared before it is refilled.
void frmImport::Form_Load()
{
    CaricaTitoli();
    cmdImporta->setEnabled(false);
    cmdNewTitolo->setEnabled(false);
    // The multi-title boxes start checked, so unchecking them emits toggled and sets the buttons
    // of each text page; the two lines after that settle the controls both text pages share.
    tbsOptions_Click();
    chkMultiTitolo[0]->setChecked(false);
    chkMultiTitolo[1]->setChecked(false);
    chkAddNewTitle->setEnabled(false);
    cbTitolo->setEnabled(true);

    // The default period comes from PeriodoImportazione::Predefinito for the stored day and is
    // shown as short dates.
    const auto [da, al] = PeriodoImportazione::Predefinito(oggi_);
    txtDa->setText(Formato::DataBreve(da));
    txtAl->setText(Formato::DataBreve(al));

    // The profile files are read from the program folder, and index i matches text page i.
    const char *fileProfili[2] = {"Profiles.ini", "PrnProfiles.ini"};
    KeyedCollection<ProfiloImportazione> *collezioni[2] = {&ProfiliAscii, &ProfiliPrn};
    for (int i = 0; i < 2; ++i) {
        QStringList nomi;
        FileProfili::CaricaProfili(QDir(cartellaProgramma_).filePath(QString::fromLatin1(fileProfili[i])),
                                   *collezioni[i], nomi);
        // Blocking the signals keeps cmbProfili_Click from applying a profile while the list
        // fills; index -1 leaves every field as it is.
        const QSignalBlocker blocco(cmbProfili[i]);
        cmbProfili[i]->clear();
        cmbProfili[i]->addItems(nomi);
        cmbProfili[i]->setCurrentIndex(-1);
    }

    // After the group and profile lists are filled, ImpostaAbilitaProfili(1) enables the profiles
    // box only when the Metastock index has entries.
    CaricaComboMercati();
    CaricaProfiliMetastock(cmbProfMetaPrn);
    CaricaProfiliMetastock(cmbProfMeta);
    chkAbilitaProfili_Click();
    ImpostaAbilitaProfili(1);

    // Copies are taken first because SelezionaCartella overwrites the remembered drive and folder.
    // Index 0 of the arrays is unused.
    QString unita[4], cartelle[4];
    for (int p = 1; p <= 3; ++p) {
        unita[p] = *unitaRicordata(p);
        cartelle[p] = *cartellaRicordata(p);
    }
    bool elencata[4] = {};
    // First pass, from the remembered drive. With drive "C:/" and current folder "C:/work",
    // "C:/work" is shown; with current folder "D:/x", the root "C:/" is shown. The folder is
    // listed only when it differs from the one already shown, and the remembered drive is then put
    // back as it was.
    for (int p = 1; p <= 3; ++p) {
        if (unita[p].isEmpty() || !QDir(unita[p]).exists())
            continue;
        // The drive's current folder: the process's own when it lies there.
        const QString corrente = QDir::currentPath();
        // Drives are compared without case, so "c:/" matches "C:/".
        const QString cartella = unitaDi(corrente).compare(unita[p], Qt::CaseInsensitive) == 0 ? corrente : unita[p];
        if (QDir(cartella).absolutePath() != cartellaMostrata_[p]) {
            SelezionaCartella(p, cartella);
            elencata[p] = true;
        }
        *unitaRicordata(p) = unita[p];
    }
    // Second pass: a remembered folder that still exists wins over the folder chosen from the
    // drive.
    for (int p = 1; p <= 3; ++p)
        if (!cartelle[p].isEmpty() && QDir(cartelle[p]).exists()) {
            SelezionaCartella(p, cartelle[p]);
            elencata[p] = true;
        }
    // The folder shown by default is listed too, without becoming the
    // remembered one.
    for (int p = 1; p <= 3; ++p)
        if (!elencata[p])
            DirMetastock_Change(p);

    // Translation runs last, once every caption has been set.
    TraduttoreForm::traduci(this);
}

void frmImport::CaricaTitoli()
{
    // Reloads the titles and lists their names with their codes as item data. Signals are blocked,
    // so callers refresh the buttons through ScegliTitolo or cbTitolo_Click.
    titoli_.Carica();
    const QSignalBlocker blocco(cbTitolo);
    cbTitolo->clear();
    for (const ElencoTitoliImport::Voce &v : titoli_.Voci())
        cbTitolo->addItem(v.nome, v.codice);
    cbTitolo->setCurrentIndex(-1);
}

// Returns the name and code of the chosen title, or nullopt when no row is chosen.
std::optional<ElencoTitoliImport::Voce> frmImport::TitoloScelto() const
{
    if (cbTitolo->currentIndex() < 0)
        return std::nullopt;
    return ElencoTitoliImport::Voce{cbTitolo->currentText(), static_cast<int16_t>(cbTitolo->currentData().toInt())};
}

// Returns false when the run must stop. The lambda is the refresh that
// TitoloAttuale::ControllaElenco may ask for (its argument is not used here): it reloads the
// titles and keeps the chosen one only if it is still current, selecting it again by code because
// positions can change after a reload. On the Metastock tab it then rebuilds the list selection.
bool frmImport::TitoliAttuali(const std::vector<ElencoTitoliImport::Voce> &titoli)
{
    return TitoloAttuale::ControllaElenco(titoli, [this](const std::vector<size_t> &) {
        const std::optional<ElencoTitoliImport::Voce> scelto = TitoloScelto();
        CaricaTitoli();
        ScegliTitolo(scelto && ElencoTitoliImport::Attuale(*scelto) ? titoli_.SelezionaTitoloPerCodice(scelto->codice) : -1);
        if (tab() == 1) {
            if (chkMultiImportMeta->isChecked())
                SelezionaAssociati();
            else
                lstDatiMetastock_Click(1);
        }
    });
}

// The first item is empty and stands for no group; ImpostazioniPagina passes a group only when an
// index above 0 is chosen.
void frmImport::CaricaComboMercati()
{
    cbGruppo->clear();
    cbGruppo->addItem(QString());
    SqlStatement st = DBDati::ApriMercati();
    while (st.next())
        cbGruppo->addItem(st.text(0));
}

// On a database error the list is cleared again, so no partly loaded names stay behind.
void frmImport::CaricaProfiliMetastock(QComboBox *combo)
{
    const QSignalBlocker blocco(combo);
    combo->clear();
    try {
        SqlStatement st = DBDati::ApriProfiliMetastock();
        while (st.next())
            combo->addItem(st.text(0));
    } catch (const DbError &e) {
        // An empty list would read as "no profile": the user is told why.
        combo->clear();
        AvvisoManutenzione::erroreArchivio(e);
    }
    // After every reload no profile is chosen, so cmbProfMeta_Click disables the edit and delete
    // buttons until the user picks one.
    combo->setCurrentIndex(-1);
}

// Text tabs show the legend and apply that page's multi-title state again, since the title combo
// and the import button are shared. The Metastock tab hides the legend and resets the profile
// controls. Both paths end in cbTitolo_Click.
void frmImport::tbsOptions_Click()
{
    cmdImporta->setEnabled(false);
    cmdNewTitolo->setEnabled(false);
    if (tab() > 1) {
        lblLegenda->show();
        chkMultiTitolo_Click(tab() - 2);
    } else {
        lblLegenda->hide();
        chkAbilitaProfili_Click();
        chkAddNewTitle->setEnabled(false);
        cbTitolo->setEnabled(true);
        cmdImporta->setEnabled(false);
    }
    cbTitolo_Click();
}

// With no title chosen, a title can be created but not imported or associated. On the Metastock
// tab, Associa needs profiles enabled, a profile chosen and multi import off.
void frmImport::cbTitolo_Click()
{
    if (cbTitolo->currentIndex() < 0) {
        cmdImporta->setEnabled(false);
        cmdNewTitolo->setEnabled(true);
        cmdAssocia->setEnabled(false);
        return;
    }
    if (tab() == 1)
        cmdAssocia->setEnabled(chkAbilitaProfili->isChecked() && cmbProfMeta->currentIndex() >= 0 &&
                               !chkMultiImportMeta->isChecked());
    cmdImporta->setEnabled(true);
    cmdNewTitolo->setEnabled(false);
}

// In multi-title mode the titles come from the file, so the title combo is disabled and importing
// is allowed without one. These controls are shared by both text pages, so the last call decides
// their state; only the ASCII page has a group combo.
void frmImport::chkMultiTitolo_Click(int i)
{
    const bool multi = chkMultiTitolo[i]->isChecked();
    chkAddNewTitle->setEnabled(multi);
    cbTitolo->setEnabled(!multi);
    cmdImporta->setEnabled(multi);
    if (i == 0)
        cbGruppo->setEnabled(multi);
}

// An empty name, from index -1 or a cleared edit, does nothing. The profile gets the settings of
// both pages and the page index, so it may change either page; both are written back only if
// Applica succeeds, and on error the copies are dropped and the fields stay as they were.
void frmImport::cmbProfili_Click(int i)
{
    const QString nome = cmbProfili[i]->currentText();
    if (nome.isEmpty())
        return;
    const KeyedCollection<ProfiloImportazione> &profili = i == 0 ? ProfiliAscii : ProfiliPrn;
    if (!profili.Exists(nome)) {
        // The file failed to load after this name was listed.
        AvvisoManutenzione::informa(QStringLiteral("Nessun Profilo Caricato"));
        return;
    }
    ImpostazioniTesto pagine[2] = {ImpostazioniPagina(0), ImpostazioniPagina(1)};
    try {
        profili.Item(nome).Applica(pagine, i);
    } catch (const ErroreImportazione &e) {
        AvvisoImportazione::nonRiuscita(e, nome);
        return;
    }
    ApplicaPagina(0, pagine[0]);
    ApplicaPagina(1, pagine[1]);
}

// Takes a snapshot of page i for a profile or an import. A partly checked box also counts as
// skipping the first row. creaTitoli always comes from the ASCII checkbox, the group only from the
// ASCII page with an index above 0, and the Metastock profile only from the PRN page.
ImpostazioniTesto frmImport::ImpostazioniPagina(int i) const
{
    ImpostazioniTesto s;
    s.stringaImportazione = txtStringaImportazione[i]->text();
    s.formatoData = txtFormatoData[i]->text();
    s.separatoreData = txtSeparatoreData[i]->text();
    s.separatoreCampi = cmbSeparatoreCampi[i]->currentText();
    s.separatoreDecimale = txtSeparatoreDecimale[i]->text();
    s.saltaPrimaRiga = chkSaltaPrimaRiga[i]->checkState() != Qt::Unchecked;
    s.multiTitolo = chkMultiTitolo[i]->isChecked();
    s.creaTitoli = chkAddNewTitle->isChecked();
    s.gruppo = i == 0 && cbGruppo->currentIndex() > 0 ? cbGruppo->currentText() : QString();
    s.profiloMetastock = i == 1 ? cmbProfMetaPrn->currentText() : QString();
    return s;
}

// Group and Metastock profile are not written back. Checking chkMultiTitolo emits toggled when its
// state changes, which updates the shared buttons.
void frmImport::ApplicaPagina(int i, const ImpostazioniTesto &s)
{
    txtStringaImportazione[i]->setText(s.stringaImportazione);
    txtFormatoData[i]->setText(s.formatoData);
    txtSeparatoreData[i]->setText(s.separatoreData);
    cmbSeparatoreCampi[i]->setEditText(s.separatoreCampi);
    txtSeparatoreDecimale[i]->setText(s.separatoreDecimale);
    chkSaltaPrimaRiga[i]->setChecked(s.saltaPrimaRiga);
    chkMultiTitolo[i]->setChecked(s.multiTitolo);
    if (i == 0)
        chkAddNewTitle->setChecked(s.creaTitoli);
}

// Stores the absolute path, shows it with native separators, remembers it in Globale, lists it and
// then remembers its drive. The drive is stored after the listing, even when the listing fails.
void frmImport::SelezionaCartella(int p, const QString &cartella)
{
    cartellaMostrata_[p] = QDir(cartella).absolutePath();
    DirMetastock[p]->setText(QDir::toNativeSeparators(cartellaMostrata_[p]));
    *cartellaRicordata(p) = cartellaMostrata_[p];
    DirMetastock_Change(p);
    *unitaRicordata(p) = unitaDi(cartellaMostrata_[p]);
}

// Signals are blocked so that clearing and refilling the list does not run lstDatiMetastock_Click.
// The Metastock details label is cleared whatever page changed.
void frmImport::DirMetastock_Change(int p)
{
    const QSignalBlocker blocco(lstDatiMetastock[p]);
    lstDatiMetastock[p]->clear();
    lblDatiMetastock->clear();
    const QString cartella = cartellaMostrata_[p];
    try {
        // A missing or unreadable folder is thrown as an import error, so it reaches the same
        // message as a failed read.
        if (!QFileInfo(cartella).isDir() || !QFileInfo(cartella).isReadable())
            throw ErroreImportazione(ErroreImportazione::FileNonTrovato,
                                     Internationalization::TraduciMessaggio(QStringLiteral("La cartella non si legge: {1}"),
                                                                            QString(), QDir::toNativeSeparators(cartella)));
        if (p == 1) {
            // Each row stores its 1-based position in indiceCorrente_; VoceScelta,
            // SelezionaAssociati and the import handlers subtract 1 to reach the entry.
            indiceCorrente_ = Metastock::LeggiCartella(cartella);
            for (int k = 1; k <= indiceCorrente_.Conteggio(); ++k) {
                const VoceIndiceMetastock &v = indiceCorrente_.voci[static_cast<size_t>(k - 1)];
                auto *riga = new QListWidgetItem(v.nome + QStringLiteral(" (") + v.periodo + QStringLiteral(") "));
                riga->setData(Qt::UserRole, k);
                lstDatiMetastock[1]->addItem(riga);
            }
        } else {
            // ASCII lists every file in the folder; PRN lists only "*.prn"; both are sorted by
            // name.
            const QDir dir(cartella);
            lstDatiMetastock[p]->addItems(p == 2 ? dir.entryList(QDir::Files, QDir::Name)
                                                 : dir.entryList({QStringLiteral("*.prn")}, QDir::Files, QDir::Name));
        }
    } catch (const std::exception &e) {
        // The Metastock index is emptied so that no stale entry stays behind an empty list, and
        // the message names the source that failed.
        if (p == 1)
            indiceCorrente_.voci.clear();
        lstDatiMetastock[p]->clear();
        const char *testo = p == 1 ? "Errore nella lettura dei dati Metastock." : p == 2 ? "Errore nella lettura dei dati ASCII."
                                                                                        : "Errore nella lettura dei dati PRN.";
        Messaggi::corrente().mostra(AvvisoImportazione::parte(QString::fromUtf8(testo)) + u' ' +
                                        AvvisoImportazione::descrizione(e),
                                    AvvisoImportazione::parte(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok,
                                    Messaggi::Icona::Errore);
        return;
    }
    // A fresh listing has nothing selected, so import and create start disabled.
    cmdImporta->setEnabled(false);
    cmdNewTitolo->setEnabled(false);
    ImpostaAbilitaProfili(tab());
}

// Acts only on the Metastock tab: the profiles box is enabled when the index has at least one
// entry, and the dependent controls follow.
void frmImport::ImpostaAbilitaProfili(int tab)
{
    if (tab != 1)
        return;
    chkAbilitaProfili->setEnabled(indiceCorrente_.Conteggio() > 0);
    chkAbilitaProfili_Click();
}

// Uses the current row, not the selection, and turns its stored 1-based position into the entry;
// null when there is no current row.
const VoceIndiceMetastock *frmImport::VoceScelta() const
{
    const QListWidgetItem *riga = lstDatiMetastock[1]->currentItem();
    if (riga == nullptr)
        return nullptr;
    return &indiceCorrente_.voci[static_cast<size_t>(riga->data(Qt::UserRole).toInt() - 1)];
}

// The index is set with signals blocked and cbTitolo_Click is then called once by hand, so the
// buttons follow even when the index does not change and no signal would fire.
void frmImport::ScegliTitolo(int posizione)
{
    {
        const QSignalBlocker blocco(cbTitolo);
        cbTitolo->setCurrentIndex(posizione);
    }
    cbTitolo_Click();
}

// Returns at once while code is changing the selection. Text pages only set the buttons.
void frmImport::lstDatiMetastock_Click(int p)
{
    if (SelezioneInCorso)
        return;
    QListWidget *lista = lstDatiMetastock[p];
    if (p > 1) {
        const bool multi = chkMultiTitolo[p - 2]->isChecked();
        cmdNewTitolo->setEnabled(!multi);
        cmdImporta->setEnabled(multi);
        return;
    }
    // Without multi import, a selection of several rows is cut back to the current row, under the
    // guard so this handler does not run again.
    if (lista->selectedItems().size() > 1 && !chkMultiImportMeta->isChecked()) {
        const int posizione = lista->currentRow();
        DeselezionaTutti();
        if (posizione != -1) {
            SelezioneInCorso = true;
            lista->item(posizione)->setSelected(true);
            SelezioneInCorso = false;
        }
    }
    const VoceIndiceMetastock *v = VoceScelta();
    if (v == nullptr)
        return;
    // The index dates are Metastock digit strings, converted and then shown as short dates.
    const auto data = [](const QString &cifre) { return Formato::DataBreve(Metastock::ConvertiDataMetastock(cifre)); };
    lblDatiMetastock->setText(AvvisoImportazione::parte(QStringLiteral("Ticker")) + u' ' + v->simbolo + u' ' +
                              AvvisoImportazione::parte(QStringLiteral("Dati dal ")) + u' ' + data(v->primaData) + u' ' +
                              AvvisoImportazione::parte(QStringLiteral("al")) + u' ' + data(v->ultimaData) + u' ' +
                              Internationalization::TraduciConteggio(v->numeroCampi, QStringLiteral("Formato a {1} campo"),
                                                                     QStringLiteral("Formato a {1} campi"),
                                                                     Formato::Conteggio(v->numeroCampi)));
    // The symbol is matched without surrounding spaces, as AssociaTicker and DisassociaTicker
    // receive it. The found title is chosen, or none at position -1; with none the focus moves to
    // Crea titolo.
    ScegliTitolo(CercaAssociazione(v->nome, v->simbolo.trimmed()).posizione);
    const bool scelto = cbTitolo->currentIndex() >= 0;
    cmdNewTitolo->setEnabled(!scelto);
    cmdImporta->setEnabled(scelto);
    if (!scelto)
        cmdNewTitolo->setFocus();
}

// The profile takes part only when profiles are enabled and one is chosen; otherwise an empty
// profile is passed. Each call also sets Dissocia, which is enabled only for a match from the
// profile with multi import off.
ElencoTitoliImport::Scelta frmImport::CercaAssociazione(const QString &nome, const QString &ticker)
{
    cmdDisAssocia->setEnabled(false);
    const QString profilo =
        chkAbilitaProfili->isChecked() && cmbProfMeta->currentIndex() >= 0 ? cmbProfMeta->currentText() : QString();
    const ElencoTitoliImport::Scelta scelta = titoli_.CercaAssociazione(profilo, nome, ticker);
    if (scelta.daProfilo && !chkMultiImportMeta->isChecked())
        cmdDisAssocia->setEnabled(true);
    return scelta;
}

// Both branches uncheck multi import. Turning profiles off also clears the profile with signals
// blocked, and cmbProfMeta_Click then runs exactly once.
void frmImport::chkAbilitaProfili_Click()
{
    const bool attivi = chkAbilitaProfili->isChecked();
    if (attivi) {
        cmbProfMeta->setEnabled(true);
        chkMultiImportMeta->setEnabled(true);
        chkMultiImportMeta->setChecked(false);
    } else {
        chkMultiImportMeta->setChecked(false);
        {
            const QSignalBlocker blocco(cmbProfMeta);
            cmbProfMeta->setCurrentIndex(-1);
        }
        cmbProfMeta->setEnabled(false);
        chkMultiImportMeta->setEnabled(false);
    }
    cmbProfMeta_Click();
}

// A profile counts as chosen only with an index of 0 or more and a non-empty text. A new profile
// can be created only when none is chosen, and the multi-import box follows the choice.
void frmImport::cmbProfMeta_Click()
{
    const bool scelto = cmbProfMeta->currentIndex() >= 0 && !cmbProfMeta->currentText().isEmpty();
    chkMultiImportMeta->setEnabled(scelto);
    cmdNuovoProfilo->setEnabled(!scelto);
    cmdModProfilo->setEnabled(scelto);
    cmdDelProf->setEnabled(scelto);
    chkMultiImportMeta_Click();
}

// Checked: every row with an association is selected, single import is off and multi import is on.
// Unchecked: the selection and the current row are cleared under the guard.
void frmImport::chkMultiImportMeta_Click()
{
    if (chkMultiImportMeta->isChecked()) {
        cmdAssocia->setEnabled(false);
        SelezionaAssociati();
        cmdImporta->setEnabled(false);
        cmdMultiImport->setEnabled(true);
        return;
    }
    DeselezionaTutti();
    SelezioneInCorso = true;
    lstDatiMetastock[1]->setCurrentRow(-1);
    SelezioneInCorso = false;
}

// A wait cursor is shown because each row needs a lookup. The guard keeps each setSelected from
// running lstDatiMetastock_Click, which would cut the selection back to one row.
void frmImport::SelezionaAssociati()
{
    CursoreAttesa attesa;
    SelezioneInCorso = true;
    QListWidget *lista = lstDatiMetastock[1];
    lista->clearSelection();
    for (int i = 0; i < lista->count(); ++i) {
        const VoceIndiceMetastock &v =
            indiceCorrente_.voci[static_cast<size_t>(lista->item(i)->data(Qt::UserRole).toInt() - 1)];
        if (CercaAssociazione(v.nome, v.simbolo.trimmed()).posizione != -1)
            lista->item(i)->setSelected(true);
    }
    SelezioneInCorso = false;
}

void frmImport::DeselezionaTutti()
{
    SelezioneInCorso = true;
    lstDatiMetastock[1]->clearSelection();
    SelezioneInCorso = false;
}

// Works only when no profile is chosen. After the dialog the list is reloaded, leaving no profile
// chosen, and the buttons are refreshed.
void frmImport::cmdNuovoProfilo_Click()
{
    if (Rifiuta())
        return;
    if (cmbProfMeta->currentIndex() >= 0)
        return;
    frmProfiloMetastock profilo(this);
    profilo.exec();
    CaricaProfiliMetastock(cmbProfMeta);
    cmbProfMeta_Click();
}

// The profile dialog is opened on the chosen profile; afterwards the list is reloaded and no
// profile is chosen.
void frmImport::cmdModProfilo_Click()
{
    if (Rifiuta())
        return;
    if (cmbProfMeta->currentIndex() < 0)
        return;
    frmProfiloMetastock profilo(this);
    profilo.NomeProfilo(cmbProfMeta->currentText());
    profilo.exec();
    CaricaProfiliMetastock(cmbProfMeta);
    cmbProfMeta_Click();
}

// After a "Si" answer the profile is removed from the database with the "Metastock" type, and the
// list is reloaded.
void frmImport::cmdDelProf_Click()
{
    if (Rifiuta())
        return;
    if (cmbProfMeta->currentIndex() < 0)
        return;
    if (Messaggi::corrente().mostra(
            AvvisoImportazione::parte(QStringLiteral("Sei sicuro di voler cancellare il Profilo con tutte le sue associazioni?")),
            AvvisoImportazione::parte(QStringLiteral("Attenzione")), Messaggi::Pulsanti::SiNo, Messaggi::Icona::Avviso)
        != Messaggi::Risposta::Si)
        return;
    DBDati::EliminaProfilo(cmbProfMeta->currentText(), QStringLiteral("Metastock"));
    CaricaProfiliMetastock(cmbProfMeta);
    cmbProfMeta_Click();
}

// An association needs both a Metastock entry and a database title; the user is told which one is
// missing.
const VoceIndiceMetastock *frmImport::CoppiaDaAssociare()
{
    const VoceIndiceMetastock *v = VoceScelta();
    if (v == nullptr) {
        AvvisoManutenzione::informa(QStringLiteral("Non è selezionato alcun titolo Metastock da associare."));
        return nullptr;
    }
    if (cbTitolo->currentIndex() < 0) {
        AvvisoManutenzione::informa(QStringLiteral("Non è selezionato alcun titolo del DB da associare."));
        return nullptr;
    }
    return v;
}

// TitoloScelto has a value here, since CoppiaDaAssociare has checked the combo. The title must
// still be current before the ticker is linked to it in the chosen profile; results other than
// Rifiutato and Fallito show no message.
void frmImport::cmdAssocia_Click()
{
    if (Rifiuta())
        return;
    const VoceIndiceMetastock *v = CoppiaDaAssociare();
    if (v == nullptr || !TitoliAttuali({*TitoloScelto()}))
        return;
    const int16_t esito = DBDati::AssociaTicker(v->simbolo.trimmed(), cmbProfMeta->currentText(),
                                                static_cast<int16_t>(cbTitolo->currentData().toInt()));
    if (esito == DBDati::Rifiutato)
        AvvisoManutenzione::informa(QStringLiteral("Esiste già una associazione di questo Ticker in questo profilo. Se "
                                                   "vuoi cambiarla devi prima eliminare l'associazione"));
    else if (esito == DBDati::Fallito)
        AvvisoManutenzione::informa(QStringLiteral("Errore nella creazione dell'associazione"));
}

// Only the ticker and the profile are needed, so the titles are not checked here.
void frmImport::cmdDisAssocia_Click()
{
    if (Rifiuta())
        return;
    const VoceIndiceMetastock *v = CoppiaDaAssociare();
    if (v == nullptr)
        return;
    if (DBDati::DisassociaTicker(v->simbolo.trimmed(), cmbProfMeta->currentText()) == DBDati::Fallito)
        AvvisoManutenzione::informa(QStringLiteral("Errore nell'eliminazione dell'associazione"));
}

// The chosen title is checked only for a single-title import and only when one is chosen. For
// Metastock, voce is -1 when there is no current row and the title name is empty when none is
// chosen.
void frmImport::cmdImporta_Click()
{
    bool mancaProfilo = false;
    Importazione([&] {
        const bool unTitolo = tab() == 1 || !chkMultiTitolo[tab() - 2]->isChecked();
        if (const auto scelto = TitoloScelto(); unTitolo && scelto && !TitoliAttuali({*scelto}))
            return;
        if (tab() > 1) {
            mancaProfilo = !ImportaTesto(tab() - 2);
            return;
        }
        const QListWidgetItem *riga = lstDatiMetastock[1]->currentItem();
        const int voce = riga == nullptr ? -1 : riga->data(Qt::UserRole).toInt() - 1;
        ComandoImportaMetastock::ImportaSingolo(txtDa->text(), txtAl->text(), indiceCorrente_, voce,
                                                cbTitolo->currentIndex() >= 0 ? cbTitolo->currentText() : QString(),
                                                finestre());
    });
    // The focus reaches the combo once the controls are back.
    if (mancaProfilo)
        cmbProfMetaPrn->setFocus();
}

// Collects the folder shown, the selected file names in list order, the title, the period and the
// page settings. The field separator is remembered before the run, so the page offers it next time
// even if the import fails.
bool frmImport::ImportaTesto(int i)
{
    PaginaTesto pagina;
    pagina.prn = i == 1;
    pagina.da = txtDa->text();
    pagina.al = txtAl->text();
    pagina.cartella = cartellaMostrata_[i + 2];
    QListWidget *lista = lstDatiMetastock[i + 2];
    for (int r = 0; r < lista->count(); ++r)
        if (lista->item(r)->isSelected())
            pagina.file << lista->item(r)->text();
    pagina.titolo = cbTitolo->currentIndex() >= 0 ? cbTitolo->currentText() : QString();
    pagina.impostazioni = ImpostazioniPagina(i);
    Globale::SeparatoreCampi[static_cast<size_t>(i)] = pagina.impostazioni.separatoreCampi; // offered next time
    return ComandoImportaTesto::Esegui(pagina, finestre()) != ComandoImportaTesto::Esito::MancaProfilo;
}

// Each selected row is paired with its 0-based index entry before the controls are locked.
void frmImport::cmdMultiImport_Click()
{
    QListWidget *lista = lstDatiMetastock[1];
    std::vector<std::pair<int, int>> scelte;
    for (int r = 0; r < lista->count(); ++r)
        if (lista->item(r)->isSelected())
            scelte.emplace_back(r, lista->item(r)->data(Qt::UserRole).toInt() - 1);
    // Gives the database code of an entry's associated title, or -1 when the entry has none.
    const auto codice = [this](const VoceIndiceMetastock &v) -> int16_t {
        const int posizione = CercaAssociazione(v.nome, v.simbolo.trimmed()).posizione;
        return posizione < 0 ? int16_t(-1) : titoli_.Voci()[static_cast<size_t>(posizione)].codice;
    };
    // The entries' window stands above the window of each file's records.
    const auto apriVoci = [this]() {
        std::unique_ptr<Progresso> finestra = finestre_.apriProgresso(this);
        if (auto *w = dynamic_cast<QWidget *>(finestra.get()))
            w->move(w->x(), w->y() - 2 * w->height());
        return finestra;
    };
    Importazione([&] {
        // Only entries with an association have their titles checked; the rest are not checked.
        std::vector<ElencoTitoliImport::Voce> titoli;
        for (const auto &[riga, posizione] : scelte) {
            const VoceIndiceMetastock &v = indiceCorrente_.voci[static_cast<size_t>(posizione)];
            if (const int p = CercaAssociazione(v.nome, v.simbolo.trimmed()).posizione; p >= 0)
                titoli.push_back(titoli_.Voci()[static_cast<size_t>(p)]);
        }
        if (!TitoliAttuali(titoli))
            return;
        ComandoImportaMetastock::ImportaMultiplo(txtDa->text(), txtAl->text(), indiceCorrente_, scelte,
                                                 lista->count(), codice, apriVoci, finestre());
    });
}

// On the text tabs the new-title dialog can change titles and groups, so the whole form is loaded
// again; tab() equals p, so the buttons are refreshed for the page shown.
void frmImport::cmdNewTitolo_Click()
{
    if (Rifiuta())
        return;
    if (tab() > 1) {
        frmNuovoTitolo nuovo(this);
        nuovo.exec();
        Form_Load();
        lstDatiMetastock_Click(tab());
        return;
    }
    const VoceIndiceMetastock *v = VoceScelta();
    if (v == nullptr) {
        AvvisoManutenzione::informa(QStringLiteral("Non è selezionato alcun titolo Metastock da associare."));
        return;
    }
    try {
        // The title is created from the entry's trimmed symbol and its name; a failure is reported
        // with the entry's name and the list stays as it was.
        Importa scrittori(BancaDati());
        QString codice = v->simbolo.trimmed(), nome = v->nome;
        scrittori.CreaTitolo(codice, nome);
    } catch (const std::exception &e) {
        AvvisoImportazione::nonRiuscita(e, v->nome);
        return;
    }
    // Once the titles are reloaded, the click handler finds the new title through the association
    // search and chooses it.
    CaricaTitoli();
    lstDatiMetastock_Click(1);
}

// Ctrl+Tab moves to the next tab and wraps around, so with three tabs index 2 goes back to 0. The
// keypad modifier is masked out, so the keypad's Enter counts as Enter.
bool frmImport::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto *tasto = static_cast<QKeyEvent *>(evento);
        const Qt::KeyboardModifiers mod = tasto->modifiers() & ~Qt::KeypadModifier;
        if (tasto->key() == Qt::Key_Tab && mod == Qt::ControlModifier) {
            tbsOptions->setCurrentIndex((tbsOptions->currentIndex() + 1) % tbsOptions->count());
            return true;
        }
        // Enter in a folder box reads the folder again, even the one shown,
        // and presses none of the dialog's buttons.
        if ((tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter) && mod == Qt::NoModifier)
            for (int p = 1; p <= 3; ++p)
                if (oggetto == DirMetastock[p]) {
                    const QString testo = DirMetastock[p]->text();
                    if (QDir(testo).exists())
                        SelezionaCartella(p, testo);
                    else
                        DirMetastock[p]->setText(QDir::toNativeSeparators(cartellaMostrata_[p]));
                    // The key is consumed, so no default button of the dialog is pressed.
                    return true;
                }
        // The tab strip's own backwards switch is not one of the dialog's keys.
        if (tasto->key() == Qt::Key_Backtab && (mod & Qt::ControlModifier))
            return true;
    }
    // Keys and events not handled above go on to the normal processing.
    return QDialog::eventFilter(oggetto, evento);
}
