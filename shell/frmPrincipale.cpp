/*
 * Builds and runs the main window: an area of chart sub-windows, the menu bar, a toolbar whose
 * buttons re-trigger menu entries, a zoom box and a two-panel status bar. CreaMenu ties each menu
 * entry either to a handler here or, through sulGrafico, to a member of the chart in the active
 * sub-window, which does nothing when no chart is active. CheckMenu enables entries by whether a
 * chart is active, and ApplicaCompiti, driven by compiti_, turns off the entries of
 * vociDiScrittura while a long task runs. Carica must follow construction, since it builds the
 * toolbar and opens the archive. Closing runs QueryUnload and then Unload, and waits while a task
 * is being stopped.
 */
#include "shell/frmPrincipale.h"
#include "chart/Grafico.h"
#include "chart/PuntatoriTrend.h"
#include "chart/frmDati.h"
#include "core/Messaggi.h"
#include "shell/Dialog.h"
#include "shell/GraficiAperti.h"
#include "shell/MRU.h"
#include "core/Internationalization.h"
#include "core/DBDati.h"
#include "core/DBDatiScrittura.h"
#include "core/EtichetteTradotte.h"
#include "core/Impostazioni.h"
#include "core/DBDatiQuery.h"
#include "core/ErroreArchivio.h"
#include "dataimport/CartellaImportazione.h"
#include "dataimport/frmGestioneGruppi.h"
#include "dataimport/frmImport.h"
#include "dataimport/frmScaricaDati.h"
#include "dataimport/frmSplit.h"
#include "dataimport/frmTitoli.h"
#include "dataimport/frmValoreTitolo.h"
#include "shell/GraficoAttivo.h"
#include "shell/Progress_TS.h"
#include "trading/STS.h"
#include "trading/frmAllarmi.h"
#include "trading/frmMelts.h"
#include "trading/frmResultTSSimple.h"
#include "trading/frmRsiTS.h"
#include "shell/frmViewLog.h"
#include "shell/frmOptions.h"
#include "shell/frmStampa.h"
#include "shell/TraduciForm.h"
#include "shell/VoceZoom.h"
#include "shell/frmSplash.h"
#include "shell/frmWindows.h"
#include "shell/frmWorkSpace.h"
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWindow>

// Null when the window returned by Principale is not a frmPrincipale; the cast checks the dynamic
// type.
frmPrincipale *PrincipaleShell() { return dynamic_cast<frmPrincipale *>(Principale()); }

namespace {
// Opened in the default browser by the Home Page entry of the Web submenu.
const QString sitoWeb = QStringLiteral("https://www.velarix.org/");

// A modeless window is one of its kind: opening it again brings it forward.
void Davanti(QWidget *w)
{
    // Showing first lets a hidden window be raised and given focus; for one already visible the
    // three calls only bring it forward.
    w->show();
    w->raise();
    w->activateWindow();
}

// The toolbar: key, image (key, or 1-based position when the key is empty),
// tooltip; an empty key is a separator, "|" the place of the zoom box.
struct Bottone {
    const char *chiave;
    const char *immagine;
    int posizioneImmagine;
    const char *suggerimento;
};
// Listed in toolbar order. CreaToolbar uses immagine when it is not empty and posizioneImmagine
// otherwise, so tbApri takes the image keyed iOpen and tbPrint image 4 of ImageList1.
const Bottone bottoni[] = {
    {"tbApri", "iOpen", 0, "Carica un nuovo Titolo"},
    {"tbSalva", "iSalva", 0, "Salva le impostazioni del grafico"},
    {"tbImportVLRX", "iImportVLRX", 0, "Importa Dati nel formato Velarix"},
    {"tbPrint", "", 4, "Print"},
    {"", "", 0, ""},
    {"|", "", 0, ""},
    {"tbNuovoTrend", "iNuovoTrend", 0, "Nuovo Trend"},
    {"", "", 0, ""},
    {"tbChiusura", "", 6, "Chiusura"},
    {"tbCandele", "", 5, "Candele Giapponesi"},
    {"tbIstogramma", "", 7, "Istogramma"},
    {"tbOpenClose", "", 8, "Open Close"},
    {"", "", 0, ""},
    {"tbAddText", "iText", 0, "Add Text"},
    {"", "", 0, ""},
    {"tbAddMirino", "", 10, "Mirino"},
    {"", "", 0, ""},
    {"tbRefreshData", "", 16, "Ricarica Dati Titolo"},
};

// Same order as the chart-type menu entries and the index passed to setTipoGrafico, so a button's
// position here picks the mnuTipoGrafico entry with that index, e.g. tbCandele is 1.
const char *const pulsantiTipoGrafico[] = {"tbChiusura", "tbCandele", "tbIstogramma", "tbOpenClose"};
} // namespace

frmPrincipale::frmPrincipale(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmPrincipale"));
    setWindowTitle(QStringLiteral("Velarix"));
    setWindowIcon(ImageList1.Icona(QStringLiteral("iCandele")));
    resize(1024, 720);
    // The chart windows live in this area; GraficoAttivo and GraficoCorrente both read its active
    // sub-window.
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("AreaGrafici"));
    setCentralWidget(mdi_);

    // CreaMenu must run before the MRU list is built further down, because that list is given
    // mnuSeparatore1 and mnuMRU, which exist only after it.
    CreaMenu();
    frmDati_ = new frmDati(this);

    tbPrincipale = addToolBar(QStringLiteral("Toolbar"));
    tbPrincipale->setObjectName(QStringLiteral("tbPrincipale"));
    tbPrincipale->setMovable(false);
    tbPrincipale->setIconSize(QSize(16, 16));
    // Created here but placed on the toolbar only by CreaToolbar, when it reaches the "|" entry.
    cbZoom = new QComboBox(this);
    cbZoom->setObjectName(QStringLiteral("cbZoom"));
    cbZoom->setToolTip(QStringLiteral("Fattore di Zoom"));
    // Each zoom entry keeps its day count as item data; cbZoom_Click passes that number to the
    // chart.
    for (const VoceZoom &v : vociZoom)
        cbZoom->addItem(QString::fromUtf8(v.testo), v.giorni);
    // activated fires on a choice made by the user, not on setCurrentIndex, so cbZoomSeleziona can
    // move the box without zooming again.
    connect(cbZoom, &QComboBox::activated, this, &frmPrincipale::cbZoom_Click);

    SBGrafico = statusBar();
    SBGrafico->setObjectName(QStringLiteral("SBGrafico"));
    // The status bar font takes the window's own point size, so only the face changes.
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(font().pointSizeF());
    SBGrafico->setFont(arial);
    // Two stretching panels, found later by object name through Pannello; plain text shows a
    // security name containing markup literally instead of as rich text.
    for (const char *chiave : {"CurrentCursor", "TitleValue"}) {
        auto *p = new QLabel(SBGrafico);
        p->setObjectName(QString::fromLatin1(chiave));
        p->setTextFormat(Qt::PlainText);
        p->setFrameShape(QFrame::StyledPanel);
        p->setMinimumWidth(200);
        SBGrafico->addWidget(p, 1);
    }
    // Single-shot at 8000 ms. SBGraficoTesto restarts it on every update, so the panels empty
    // eight seconds after the last one: updates at 0 s and 5 s are cleared at 13 s.
    tmrStato_ = new QTimer(this);
    tmrStato_->setObjectName(QStringLiteral("tmrStato"));
    tmrStato_->setSingleShot(true);
    tmrStato_->setInterval(8000);
    connect(tmrStato_, &QTimer::timeout, this, [this] {
        // While a task runs its progress text must stay, so the clearing is skipped.
        if (compiti_.InCorso())
            return; // the task's end starts the timer again
        for (const char *chiave : {"CurrentCursor", "TitleValue"})
            Pannello(QString::fromLatin1(chiave))->clear();
    });

    mru_ = std::make_unique<MRU>(mnuSeparatore1, mnuMRU);

    // cambiato carries the new state: true turns off the write entries, false re-runs CheckMenu to
    // turn them back on and starts the clearing timer.
    connect(&compiti_, &CompitiLunghi::cambiato, this, [this](bool inCorso) {
        if (inCorso) {
            ApplicaCompiti();
        } else {
            CheckMenu();
            tmrStato_->start();
        }
    });
    // Closing waited for the task to stop.
    connect(&compiti_, &CompitiLunghi::fine, this, &QWidget::close, Qt::QueuedConnection);

    // Switching sub-windows tells the newly active chart; when GraficoDi gives no chart, nothing
    // runs.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow *w) {
        if (Grafico *g = GraficoDi(w))
            g->Form_Activate();
    });
}

frmPrincipale::~frmPrincipale()
{
    // Children going with the window report to nobody.
    mdi_->disconnect(this);
    if (dockWorkSpace_)
        dockWorkSpace_->disconnect(this);
}

// Every entry is owned by the main window and named, so it can be found by object name; an empty
// key sequence leaves the entry without a shortcut.
QAction *frmPrincipale::voce(QMenu *menu, const char *nome, const QString &caption, const QKeySequence &tasto)
{
    auto *a = new QAction(caption, this);
    a->setObjectName(QString::fromLatin1(nome));
    a->setShortcut(tasto);
    menu->addAction(a);
    return a;
}

// A null parent menu leaves the submenu unattached: principale then adds it to the menu bar, and
// the chart context menu is never attached. voceMenu receives the submenu's own action, through
// which callers enable the whole submenu or give it an icon.
QMenu *frmPrincipale::sottomenu(QMenu *menu, const char *nome, const QString &caption, QAction *&voceMenu)
{
    auto *m = new QMenu(caption, this);
    voceMenu = m->menuAction();
    voceMenu->setObjectName(QString::fromLatin1(nome));
    if (menu)
        menu->addMenu(m);
    return m;
}

// The separator comes back owned by the menu; reparenting it puts it among the window's children
// like the other entries, and the returned action lets callers hide it, as with mnuSeparatore1 and
// mnuSeparatoreWindow, which start hidden.
QAction *frmPrincipale::separatore(QMenu *menu, const char *nome)
{
    QAction *a = menu->addSeparator();
    a->setParent(this);
    a->setObjectName(QString::fromLatin1(nome));
    return a;
}

void frmPrincipale::CreaMenu()
{
    QMenuBar *barra = menuBar();
    // m only receives the unused menu action of each top-level menu and of the context menu.
    QAction *m = nullptr;
    auto principale = [&](const char *nome, const QString &caption) {
        QMenu *menu = sottomenu(nullptr, nome, caption, m);
        barra->addMenu(menu);
        return menu;
    };
    // Builds names such as "mnuMRU_3" for entries kept in arrays. The temporary byte array lasts
    // until the calling statement ends, long enough for voce to copy it into the object name.
    auto nomeArray = [](const char *nome, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(i).toLatin1(); };

    MenuFile = principale("MenuFile", "&File");
    MenuFileOpen = voce(MenuFile, "MenuFileOpen", "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuApriGruppoTitoli = voce(MenuFile, "mnuApriGruppoTitoli", "Op&en Gruppo...", QKeySequence(Qt::CTRL | Qt::Key_E));
    mnuSalva = voce(MenuFile, "mnuSalva", "&Salva", QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuImporta = voce(MenuFile, "mnuImporta", "Importa Dati Velarix");
    ImportOtherFormat = voce(MenuFile, "ImportOtherFormat", "Importa Altri Formati");
    mnuScaricaDati = voce(MenuFile, "mnuScaricaDati", "Scarica Dati");
    mnuPrint = voce(MenuFile, "mnuPrint", "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuSeparatore1 = separatore(MenuFile, "mnuSeparatore1");
    mnuSeparatore1->setVisible(false);
    // Six recent-file slots, with only the first visible at the start. They are handed to the MRU
    // list built in the constructor, and each slot passes its index to mnuMRU_Click.
    for (int i = 0; i < 6; ++i) {
        mnuMRU[i] = voce(MenuFile, nomeArray("mnuMRU", i).constData(), QString());
        mnuMRU[i]->setVisible(i == 0);
        connect(mnuMRU[i], &QAction::triggered, this, [this, i] { mnuMRU_Click(i); });
    }
    mnuSeparatore8 = separatore(MenuFile, "mnuSeparatore8");
    mnuExit = voce(MenuFile, "mnuExit", "Exit");

    mnuModifica = principale("mnuModifica", "&Modifica");
    mnuInfTitoli = voce(mnuModifica, "mnuInfTitoli", "&Titoli", QKeySequence(Qt::CTRL | Qt::Key_T));
    mnuGruppoUtente = voce(mnuModifica, "mnuGruppoUtente", "&Gruppi di Titoli", QKeySequence(Qt::CTRL | Qt::Key_G));
    mnuModificaDatiTitolo = voce(mnuModifica, "mnuModificaDatiTitolo", "&Dati Titolo", QKeySequence(Qt::Key_F5));
    mnuSplitList = voce(mnuModifica, "mnuSplitList", "&Split");
    mnuRefresh = voce(mnuModifica, "mnuRefresh", "Ricarica Dati", QKeySequence(Qt::CTRL | Qt::Key_R));

    mnuIndicatori = principale("mnuIndicatori", "&Indicatori");
    QMenu *sm = sottomenu(mnuIndicatori, "mnuMediaMobile", "Media Mobile", mnuMediaMobile);
    mnuAggiungiMedia = voce(sm, "mnuAggiungiMedia", "Aggiungi");
    mnuRimuoviMedia = voce(sm, "mnuRimuoviMedia", "Rimuovi");
    sm = sottomenu(mnuIndicatori, "mnuRSI", "RSI", mnuRSI);
    mnuAggiungiRSI = voce(sm, "mnuAggiungiRSI", "Aggiungi");
    mnuRimuoviRSI = voce(sm, "mnuRimuoviRSI", "Rimuovi");
    sm = sottomenu(mnuIndicatori, "mnuStochastic", "Oscillatore Stocastico", mnuStochastic);
    QMenu *ssm = sottomenu(sm, "mnuStochasticFast", "Fast", mnuStochasticFast);
    mnuStochasticFastAdd = voce(ssm, "mnuStochasticFastAdd", "Aggiungi");
    mnuStochasticFastDelete = voce(ssm, "mnuStochasticFastDelete", "Rimuovi");
    ssm = sottomenu(sm, "mnuStochasticSlow", "Slow", mnuStochasticSlow);
    mnuStochasticSlowAdd = voce(ssm, "mnuStochasticSlowAdd", "Aggiungi");
    mnuStochasticSlowDelete = voce(ssm, "mnuStochasticSlowDelete", "Rimuovi");
    mnuMACD = voce(mnuIndicatori, "mnuMACD", "MACD");
    mnuBollingerBands = voce(mnuIndicatori, "mnuBollingerBands", "Bollinger Bands");
    mnuOBV = voce(mnuIndicatori, "mnuOBV", "OBV");
    mnuPistaCiclica = voce(mnuIndicatori, "mnuPistaCiclica", "Pista Ciclica");
    mnuVolumi = voce(mnuIndicatori, "mnuVolumi", "&Volumi");
    // These indicators show an on/off mark, which Spunta and Spuntata set and read.
    for (QAction *a : {mnuMACD, mnuBollingerBands, mnuOBV, mnuPistaCiclica, mnuVolumi})
        a->setCheckable(true);

    mnuTS = principale("mnuTS", "Trading System");
    sm = sottomenu(mnuTS, "mnuSingleStock", "Singolo Titolo", mnuSingleStock);
    ssm = sottomenu(sm, "mnuTS_MediaMobile", "Media Mobile", mnuTS_MediaMobile);
    mnuTS_MediaMobileCalcola = voce(ssm, "mnuTS_MediaMobileCalcola", "Calcola");
    mnuTS_MediaMobileResult = voce(ssm, "mnuTS_MediaMobileResult", "Risultati");
    separatore(ssm, "mnuSeparatore4");
    mnuTS_MediaMobileEliminaRisultati = voce(ssm, "mnuTS_MediaMobileEliminaRisultati", "Elimina Risultati");
    ssm = sottomenu(sm, "mnuTS_Mel", "Melts", mnuTS_Mel);
    mnuTS_MelCalcola = voce(ssm, "mnuTS_MelCalcola", "Calcola");
    mnuTS_MelResult = voce(ssm, "mnuTS_MelResult", "Risultati");
    separatore(ssm, "mnuSeparatore5");
    mnuTS_MeltsEliminaRisultati = voce(ssm, "mnuTS_MeltsEliminaRisultati", "Elimina Risultati");
    ssm = sottomenu(sm, "mnuTS_Rsi", "Rsi", mnuTS_Rsi);
    mnuTS_RsiCalcola = voce(ssm, "mnuTS_RsiCalcola", "Calcola");
    mnuTS_RsiResult = voce(ssm, "mnuTS_RsiResult", "Risultati");
    separatore(ssm, "mnuSeparatore7");
    mnuTS_RsiEliminaRisultati = voce(ssm, "mnuTS_RsiEliminaRisultati", "Elimina Risultati");
    separatore(sm, "mnuSeparatore9");
    mnuEliminaRisultatiSingoloTitolo = voce(sm, "mnuEliminaRisultatiSingoloTitolo", "Elimina Risultati");
    sm = sottomenu(mnuTS, "mnuMultiStock", "Multi Titolo", mnuMultiStock);
    ssm = sottomenu(sm, nomeArray("mnuNotUsed", 0).constData(), "Media Mobile", mnuNotUsed[0]);
    mnuMultiMediaMobile = voce(ssm, "mnuMultiMediaMobile", "Calcola");
    mnuEliminaRisultatiMultiTitolo_MM = voce(ssm, "mnuEliminaRisultatiMultiTitolo_MM", "Elimina Risultati");
    ssm = sottomenu(sm, nomeArray("mnuNotUsed", 1).constData(), "Melts", mnuNotUsed[1]);
    mnuMultiMelts = voce(ssm, "mnuMultiMelts", "Calcola");
    mnuEliminaRisultatiMultiTitolo_Melts = voce(ssm, "mnuEliminaRisultatiMultiTitolo_Melts", "Elimina Risultati");
    ssm = sottomenu(sm, nomeArray("mnuNotUsed", 2).constData(), "Rsi", mnuNotUsed[2]);
    mnuMultiRSI = voce(ssm, "mnuMultiRSI", "Calcola");
    mnuEliminaRisultatiMultiTitolo_RSI = voce(ssm, "mnuEliminaRisultatiMultiTitolo_RSI", "Elimina Risultati");
    separatore(sm, "mnuSeparatore6");
    mnuEliminaRisultatiMultiTitolo = voce(sm, "mnuEliminaRisultatiMultiTitolo", "Elimina Risultati");
    mnuAllarmi = voce(mnuTS, "mnuAllarmi", "Allarmi");

    mnuTrendVisibile = principale("mnuTrendVisibile", "&Trend");
    mnuAggiungi = voce(mnuTrendVisibile, "mnuAggiungi", "&Aggiungi");
    mnuRimuovi = voce(mnuTrendVisibile, "mnuRimuovi", "&Rimuovi");
    mnuSeleziona = voce(mnuTrendVisibile, "mnuSeleziona", "&Seleziona");
    mnuProprieta = voce(mnuTrendVisibile, "mnuProprieta", "&Proprietà");
    mnuSalvaTrend = voce(mnuTrendVisibile, "mnuSalvaTrend", "S&alva");

    mnuTesto = principale("mnuTesto", "&Commenti");
    mnuAddText = voce(mnuTesto, "mnuAddText", "Aggiungi Commento", QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuModificaCommento = voce(mnuTesto, "mnuModificaCommento", "Modifica Commento");
    mnuCancellaCommento = voce(mnuTesto, "mnuCancellaCommento", "Elimina Commento");

    mnuView = principale("mnuView", "Visualizza");
    mnuViewToolbar = voce(mnuView, "mnuViewToolbar", "Toolbar");
    mnuStatusBar = voce(mnuView, "mnuStatusBar", "StatusBar");
    mnuTextVisible = voce(mnuView, "mnuTextVisible", "Commenti");
    mnuStockList = voce(mnuView, "mnuStockList", "Stock List");
    mnuMirino = voce(mnuView, "mnuMirino", "Mirino");
    mnuFinestraDati = voce(mnuView, "mnuFinestraDati", "Dati", QKeySequence(Qt::Key_F4));
    separatore(mnuView, "mnuSeparatore");
    mnuMaxMinRelativi = voce(mnuView, "mnuMaxMinRelativi", "Max Min Relativi");
    mnuObvMaxMinRelativi = voce(mnuView, "mnuObvMaxMinRelativi", "OBV Max Min Relativi");
    mnuMACDMaxMinRelativi = voce(mnuView, "mnuMACDMaxMinRelativi", "MACD Max Min Relativi");
    mnuPistaMaxMinRelativi = voce(mnuView, "mnuPistaMaxMinRelativi", "Pista Ciclica Max Min Relativi");
    separatore(mnuView, "mnuSeparatore2");
    // The four chart types; index i here matches pulsantiTipoGrafico[i] and the type number handed
    // to setTipoGrafico.
    const char *tipi[] = {"Chiusura", "Candele Giapponesi", "Istogramma", "Apertura/Chiusura"};
    for (int i = 0; i < 4; ++i)
        mnuTipoGraficoVista[i] = voce(mnuView, nomeArray("mnuTipoGraficoVista", i).constData(), tipi[i]);
    separatore(mnuView, "mnuSeparatore3");
    mnuOpzioni = voce(mnuView, "mnuOpzioni", "&Opzioni...");
    for (QAction *a : {mnuViewToolbar, mnuStatusBar, mnuTextVisible, mnuStockList, mnuMirino, mnuFinestraDati,
                       mnuMaxMinRelativi, mnuObvMaxMinRelativi, mnuMACDMaxMinRelativi, mnuPistaMaxMinRelativi})
        a->setCheckable(true);
    // The toolbar and status bar start visible, so their marks start set; the notes mark is later
    // brought in line with the settings by ImpostaSpunte.
    mnuViewToolbar->setChecked(true);
    mnuStatusBar->setChecked(true);
    mnuTextVisible->setChecked(true);

    mnuWindows = principale("mnuWindows", "&Windows");
    mnuWindowsCascade = voce(mnuWindows, "mnuWindowsCascade", "&Cascade");
    mnuWindowsTileH = voce(mnuWindows, "mnuWindowsTileH", "Affianca &Orizzontali");
    mnuWindowsTileV = voce(mnuWindows, "mnuWindowsTileV", "Affianca &Verticali");
    mnuSeparatoreWindow = separatore(mnuWindows, "mnuSeparatoreWindow");
    mnuSeparatoreWindow->setVisible(false);
    // Six checkable window-list slots, with the first visible at the start; a click activates the
    // open chart at that index through GraficiAperti.
    for (int i = 0; i < 6; ++i) {
        mnuFinestre[i] = voce(mnuWindows, nomeArray("mnuFinestre", i).constData(), QString());
        mnuFinestre[i]->setCheckable(true);
        mnuFinestre[i]->setVisible(i == 0);
        connect(mnuFinestre[i], &QAction::triggered, this, [this, i] { mnuFinestre_Click(i); });
    }
    mnuAltreFinestre = voce(mnuWindows, "mnuAltreFinestre", "Altre Finestre...");

    mnuHelp = principale("mnuHelp", "?");
    mnuCallHelp = voce(mnuHelp, "mnuCallHelp", "Help");
    separatore(mnuHelp, "mnuSeparatore10");
    sm = sottomenu(mnuHelp, "mnuWeb", "Web", mnuWeb);
    mnuHomePage = voce(sm, "mnuHomePage", "Home Page");
    separatore(mnuHelp, "mnuSeparatore11");
    mnuAbout = voce(mnuHelp, "mnuAbout", "About...");
    mnuDesigner = voce(mnuHelp, "mnuDesigner", "MenuDesigner");

    // The chart's context menu: never in the menu bar.
    mnuGraficoTitolo = sottomenu(nullptr, "mnuGraficoTitolo", "GraficoTitolo", m);
    // Both sets of type entries become checkable so that SettamnuTipoGrafico can mark one; the
    // view menu marks the closing-line type to start with.
    for (int i = 0; i < 4; ++i) {
        mnuTipoGrafico[i] = voce(mnuGraficoTitolo, nomeArray("mnuTipoGrafico", i).constData(), tipi[i]);
        mnuTipoGrafico[i]->setCheckable(true);
        mnuTipoGraficoVista[i]->setCheckable(true);
    }
    mnuTipoGraficoVista[0]->setChecked(true);
    separatore(mnuGraficoTitolo, "Separatore");
    // mnuTrend is used from index 1 to 4; slot 0 stays null.
    mnuTrend[0] = nullptr;
    const char *trend[] = {"Aggiungi Trend", "Elimina Trend", "Seleziona Trend", "Proprietà Trend"};
    for (int i = 1; i <= 4; ++i)
        mnuTrend[i] = voce(mnuGraficoTitolo, nomeArray("mnuTrend", i).constData(), QString::fromUtf8(trend[i - 1]));

    connect(MenuFileOpen, &QAction::triggered, this, &frmPrincipale::MenuFileOpen_Click);
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);
    connect(mnuStockList, &QAction::triggered, this, &frmPrincipale::mnuStockList_Click);
    connect(mnuAbout, &QAction::triggered, this, &frmPrincipale::mnuAbout_Click);
    connect(mnuCallHelp, &QAction::triggered, this, &frmPrincipale::mnuCallHelp_Click);
    connect(mnuHomePage, &QAction::triggered, this, [] { QDesktopServices::openUrl(QUrl(sitoWeb)); });
    connect(mnuDesigner, &QAction::triggered, this, [this] {
        if (gestore_)
            gestore_->ShowDesigner(this);
    });
    // The window list is made once, with no parent, and is afterwards only brought forward;
    // closeEvent closes it together with the other top-level windows.
    connect(mnuAltreFinestre, &QAction::triggered, this, [this] {
        if (!elencoFinestre_)
            elencoFinestre_ = new frmWindows;
        Davanti(elencoFinestre_);
    });
    // triggered carries the new check state, which becomes the bar's visibility.
    connect(mnuViewToolbar, &QAction::triggered, this, [this](bool on) { tbPrincipale->setVisible(on); });
    connect(mnuStatusBar, &QAction::triggered, this, [this](bool on) { SBGrafico->setVisible(on); });
    // Cascade goes straight to the area's own slot; the two tile entries use AffiancaFinestre.
    connect(mnuWindowsCascade, &QAction::triggered, mdi_, &QMdiArea::cascadeSubWindows);
    for (int i = 0; i < 4; ++i) {
        connect(mnuTipoGrafico[i], &QAction::triggered, this, [this, i] { mnuTipoGrafico_Click(i); });
        connect(mnuTipoGraficoVista[i], &QAction::triggered, this, [this, i] { mnuTipoGrafico_Click(i); });
    }
    // Toggling a relative-range mark or the notes mark does nothing here except redraw the active
    // chart; the mark itself is what Spuntata reports.
    for (QAction *a : {mnuMaxMinRelativi, mnuObvMaxMinRelativi, mnuMACDMaxMinRelativi, mnuPistaMaxMinRelativi,
                       mnuTextVisible})
        connect(a, &QAction::triggered, this, [this] {
            if (Grafico *g = GraficoCorrente())
                g->Ridisegna();
        });
    CollegaIndicatori();
    connect(mnuImporta, &QAction::triggered, this, &frmPrincipale::mnuImporta_Click);
    connect(ImportOtherFormat, &QAction::triggered, this, &frmPrincipale::ImportOtherFormat_Click);
    connect(mnuApriGruppoTitoli, &QAction::triggered, this, &frmPrincipale::mnuApriGruppoTitoli_Click);
    // Modal. When the tree is shown, it is refreshed after the dialog closes so that edited
    // securities appear in it.
    connect(mnuInfTitoli, &QAction::triggered, this, [this] {
        frmTitoli registro(this);
        registro.exec();
        if (frmWorkSpace *albero = AlberoMostrato())
            albero->MyRefresh();
    });
    connect(mnuGruppoUtente, &QAction::triggered, this, [this] {
        frmGestioneGruppi gruppi(this, QString());
        gruppi.exec();
    });
    // Made once without a parent and reused afterwards; Davanti brings it back.
    connect(mnuScaricaDati, &QAction::triggered, this, [this] {
        if (!scaricaDati_)
            scaricaDati_ = new frmScaricaDati(nullptr);
        Davanti(scaricaDati_);
    });
    connect(mnuRefresh, &QAction::triggered, this, &frmPrincipale::mnuRefresh_Click);
    connect(mnuSalva, &QAction::triggered, this, &frmPrincipale::mnuSalva_Click);
    // sulGrafico runs the command on the active chart and does nothing when there is none.
    sulGrafico(mnuModificaCommento, [](Grafico &g) { g.ModificaTesto(); });
    connect(mnuPrint, &QAction::triggered, this, &frmPrincipale::mnuPrint_Click);
    // The dialog is given the main window's image lookup for its chart-type images; it is modal
    // and is destroyed when exec returns.
    connect(mnuOpzioni, &QAction::triggered, this, [this] {
        frmOptions opzioni(this, [this](const QString &k) { return ImageList1.Icona(k); });
        opzioni.exec();
    });
    connect(mnuMirino, &QAction::triggered, this, &frmPrincipale::mnuMirino_Click);
    // Mouse modes for the active chart; ImpostaStato explains the numbers.
    connect(mnuSeleziona, &QAction::triggered, this, [this] { ImpostaStato(1); });
    connect(mnuAggiungi, &QAction::triggered, this, [this] { ImpostaStato(2); });
    connect(mnuProprieta, &QAction::triggered, this, [this] { ImpostaStato(3); });
    connect(mnuAddText, &QAction::triggered, this, [this] { ImpostaStato(5); });
    // The context-menu trend entries re-trigger the Trend menu's entries, so both paths share one
    // handler; the remove entry is linked the same way further down.
    connect(mnuTrend[1], &QAction::triggered, mnuAggiungi, &QAction::trigger);
    connect(mnuTrend[3], &QAction::triggered, mnuSeleziona, &QAction::trigger);
    // Entries that call one member of the active chart, among them the
    // trading systems' commands on the chart's security.
    const std::pair<QAction *, void (Grafico::*)()> comandiGrafico[] = {
        {mnuModificaDatiTitolo, &Grafico::ModificaDatiTitolo},
        {mnuSplitList, &Grafico::ImpostaSplit},
        {mnuCancellaCommento, &Grafico::CancellaTesto},
        {mnuRimuovi, &Grafico::CancellaTrend},
        {mnuSalvaTrend, &Grafico::SalvaTrends},
        {mnuTrend[4], &Grafico::ProprietaTrendShow},
        {mnuTS_MediaMobileCalcola, &Grafico::TS_MEDIAMOBILEFormExecute},
        {mnuTS_MediaMobileResult, &Grafico::TS_MediaMobileViewResult},
        {mnuTS_MediaMobileEliminaRisultati, &Grafico::TS_MediaMobileDelResult},
        {mnuTS_MelCalcola, &Grafico::TS_MostElementalFormExecute},
        {mnuTS_MelResult, &Grafico::TS_MostElementalViewResult},
        {mnuTS_MeltsEliminaRisultati, &Grafico::TS_MeltsDelResult},
        {mnuTS_RsiCalcola, &Grafico::TS_RSIFormExecute},
        {mnuTS_RsiResult, &Grafico::TS_RsiViewResult},
        {mnuTS_RsiEliminaRisultati, &Grafico::TS_RSIDelResult}};
    // std::mem_fn turns each member pointer into a callable taking Grafico&, which sulGrafico
    // wraps.
    for (const auto &[voce, comando] : comandiGrafico)
        sulGrafico(voce, std::mem_fn(comando));
    // The question is asked only when a chart is active, and the deletion concerns that chart's
    // security, as the question says.
    connect(mnuEliminaRisultatiSingoloTitolo, &QAction::triggered, this, [this] {
        Grafico *g = GraficoCorrente();
        if (g && Chiedi(QStringLiteral("Sei sicuro di voler cancellare tutti i dati del trading system del titolo?"),
                        QStringLiteral("Attenzione")))
            g->TS_SingoloTitoloDelResult();
    });
    // The multi-security forms get no security; MostraSistemaTrading passes one when a chart asks
    // for it.
    connect(mnuMultiMediaMobile, &QAction::triggered, this, [] { STS::Mostra(nullptr); });
    connect(mnuMultiMelts, &QAction::triggered, this, [] { frmMelts::Mostra(nullptr); });
    connect(mnuMultiRSI, &QAction::triggered, this, [] { frmRsiTS::Mostra(nullptr); });
    // Focus comes back to the main window once the alarms window is shown.
    connect(mnuAllarmi, &QAction::triggered, this, [this] {
        frmAllarmi::Mostra();
        activateWindow();
    });
    connect(mnuTrend[2], &QAction::triggered, mnuRimuovi, &QAction::trigger);
    connect(mnuFinestraDati, &QAction::triggered, this, &frmPrincipale::mnuFinestraDati_Click);
    // Refused while a long task runs. After a yes, results of types 1 to 3 are deleted in turn
    // under a wait cursor; these are the calls that the three per-system entries below make one at
    // a time.
    connect(mnuEliminaRisultatiMultiTitolo, &QAction::triggered, this, [this] {
        if (compiti_.Rifiuta())
            return;
        if (Chiedi(QStringLiteral("Sei sicuro di voler cancellare tutti i dati di TUTTI i trading system?"),
                   QStringLiteral("Attenzione"))) {
            CursoreAttesa attesa;
            for (int16_t tipo = 1; tipo <= 3; ++tipo)
                DBDati::EliminaRisultatiTS(-1, tipo);
        }
    });
    connect(mnuEliminaRisultatiMultiTitolo_MM, &QAction::triggered, this,
            [this] { EliminaRisultatiTS(QStringLiteral("Media Mobile"), 1); });
    connect(mnuEliminaRisultatiMultiTitolo_Melts, &QAction::triggered, this,
            [this] { EliminaRisultatiTS(QStringLiteral("Melts"), 2); });
    connect(mnuEliminaRisultatiMultiTitolo_RSI, &QAction::triggered, this,
            [this] { EliminaRisultatiTS(QStringLiteral("RSI"), 3); });
    // AffiancaFinestre(Qt::Vertical) stacks full-width strips from top to bottom, which is what
    // the horizontal tile entry needs; Qt::Horizontal puts full-height columns side by side.
    connect(mnuWindowsTileH, &QAction::triggered, this, [this] { AffiancaFinestre(Qt::Vertical); });
    connect(mnuWindowsTileV, &QAction::triggered, this, [this] { AffiancaFinestre(Qt::Horizontal); });
}

void frmPrincipale::CreaToolbar()
{
    // Cleared first, so that a second call rebuilds the buttons instead of adding them twice.
    tbPrincipale->clear();
    for (const Bottone &b : bottoni) {
        const QString chiave = QString::fromLatin1(b.chiave);
        if (chiave.isEmpty()) {
            tbPrincipale->addSeparator();
            continue;
        }
        if (chiave == QLatin1String("|")) {
            // Integer division fixes the box at 166 pixels wide.
            cbZoom->setFixedWidth(2500 / 15);
            tbPrincipale->addWidget(cbZoom);
            continue;
        }
        QAction *a = tbPrincipale->addAction(QString());
        a->setObjectName(chiave);
        // A non-empty image key wins; otherwise the 1-based position selects the image.
        a->setIcon(QIcon(*b.immagine ? ImageList1.Immagine(QString::fromLatin1(b.immagine))
                                     : ImageList1.Immagine(b.posizioneImmagine)));
        // The stored Italian tooltip passes through TraduciMessaggio when the button is made.
        a->setToolTip(Internationalization::TraduciMessaggio(QString::fromUtf8(b.suggerimento)));
        // The crosshair and the chart-type buttons show a pressed state.
        a->setCheckable(chiave == QLatin1String("tbAddMirino") ||
                        std::find(std::begin(pulsantiTipoGrafico), std::end(pulsantiTipoGrafico), chiave) !=
                            std::end(pulsantiTipoGrafico));
        // Each button is captured by the lambda, so the shared handler can tell them apart by
        // object name.
        connect(a, &QAction::triggered, this, [this, a] { tbPrincipale_ButtonClick(a); });
    }
}

QAction *frmPrincipale::Pulsante(const QString &chiave) const
{
    // Linear search by object name. It gives nullptr before CreaToolbar has run or for an unknown
    // key, which is why callers test the result.
    for (QAction *a : tbPrincipale->actions())
        if (a->objectName() == chiave)
            return a;
    return nullptr;
}

// findChild by the names set in the constructor, "CurrentCursor" or "TitleValue"; any other key
// gives nullptr.
QLabel *frmPrincipale::Pannello(const QString &chiave) const { return SBGrafico->findChild<QLabel *>(chiave); }

QMdiSubWindow *frmPrincipale::GraficoAttivo() const { return mdi_->activeSubWindow(); }

void frmPrincipale::tbPrincipale_ButtonClick(QAction *pulsante)
{
    const QString k = pulsante->objectName();
    // Each button re-triggers the menu entry with the same command, so refusal and check handling
    // stay in one place. Triggering the checkable mnuMirino flips its mark, and mnuMirino_Click
    // then copies that mark back to the button. A chart-type key falls through to its
    // mnuTipoGrafico index, e.g. "tbCandele" triggers mnuTipoGrafico[1].
    if (k == QLatin1String("tbApri"))
        MenuFileOpen->trigger();
    else if (k == QLatin1String("tbSalva"))
        mnuSalva->trigger();
    else if (k == QLatin1String("tbImportVLRX"))
        mnuImporta->trigger();
    else if (k == QLatin1String("tbNuovoTrend"))
        mnuAggiungi->trigger();
    else if (k == QLatin1String("tbPrint"))
        mnuPrint->trigger();
    else if (k == QLatin1String("tbAddText"))
        mnuAddText->trigger();
    else if (k == QLatin1String("tbAddMirino"))
        mnuMirino->trigger();
    else if (k == QLatin1String("tbRefreshData"))
        mnuRefresh->trigger();
    else
        for (int i = 0; i < 4; ++i)
            if (k == QLatin1String(pulsantiTipoGrafico[i]))
                mnuTipoGrafico[i]->trigger();
}

void frmPrincipale::ImpostaImmaginiMenu()
{
    // Pairs of entries and image keys; a shared key gives several entries the same image, e.g.
    // iNuovoTrend for both add-trend entries.
    const std::pair<QAction *, const char *> icone[] = {
        {MenuFileOpen, "iOpen"}, {mnuSalva, "iSalva"}, {mnuPrint, "iStampa"}, {mnuRefresh, "iRefresh"},
        {mnuTipoGraficoVista[0], "iChiusura"}, {mnuTipoGraficoVista[1], "iCandele"},
        {mnuTipoGraficoVista[2], "iIstogramma"}, {mnuTipoGraficoVista[3], "iOpenClose"}, {mnuCallHelp, "iHelp"},
        {mnuWindowsCascade, "iCascade"}, {mnuWindowsTileH, "iTileHor"}, {mnuWindowsTileV, "iTileVer"},
        {mnuWeb, "iWeb"}, {mnuTipoGrafico[0], "iChiusura"}, {mnuTipoGrafico[1], "iCandele"},
        {mnuTipoGrafico[2], "iIstogramma"}, {mnuTipoGrafico[3], "iOpenClose"}, {mnuMirino, "iMirino"},
        {mnuAddText, "iText"}, {mnuAggiungi, "iNuovoTrend"}, {mnuTrend[1], "iNuovoTrend"},
        {mnuMediaMobile, "iMediaMobileAdd"}, {mnuAggiungiMedia, "iMediaMobileAdd"},
        {mnuRimuoviMedia, "iMediaMobileDel"}, {mnuRSI, "iRsiAdd"}, {mnuAggiungiRSI, "iRsiAdd"},
        {mnuRimuoviRSI, "iRsiDel"}, {mnuStochastic, "iStochasticAdd"}, {mnuStochasticFastAdd, "iStochasticAdd"},
        {mnuStochasticFastDelete, "iStochasticDel"}, {mnuStochasticSlowAdd, "iStochasticAdd"},
        {mnuStochasticSlowDelete, "iStochasticDel"}, {mnuOBV, "iOBV"}, {mnuBollingerBands, "iBollingerBands"},
        {mnuPistaCiclica, "iPriceOscillator"}, {mnuMACD, "iMACD"}, {mnuVolumi, "iVolume"},
        {mnuModificaDatiTitolo, "iEditStockData"}, {mnuImporta, "iImportVLRX"},
    };
    // Each caption gets "|#" and its key appended, e.g. "&Open..." becomes "&Open...|#iOpen",
    // before GestoreMenu attaches to the menus together with ImageList1.
    for (const auto &[a, chiave] : icone)
        a->setText(a->text() + QStringLiteral("|#") + QLatin1String(chiave));
    // A new manager replaces any earlier one; Unload detaches it and frees it.
    gestore_ = std::make_unique<GestoreMenu>();
    gestore_->AttachMenus(this, ImageList1);
}

// The order matters. The archive opens before its update scripts run, the toolbar exists before
// CheckMenu looks up its buttons, and captions are translated before ImpostaImmaginiMenu appends
// image keys to them.
void frmPrincipale::Carica()
{
    mru_->CaricaMRU();
    cbZoom->setCurrentIndex(0);
    DBDati::ApriBancaDati();
    // Failed scripts are listed one per line under the translated warning, and loading goes on.
    if (const QStringList falliti = DBDati::EseguiScriptMsql(); !falliti.isEmpty())
        Messaggi::corrente().mostra(
            Internationalization::TraduciMessaggio(
                QStringLiteral("Questi script di aggiornamento non sono andati a buon fine e non hanno cambiato nulla "
                               "nell'archivio; sono stati conservati:")) +
                QLatin1Char('\n') + falliti.join(QLatin1Char('\n')),
            Internationalization::TraduciMessaggio(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok,
            Messaggi::Icona::Avviso);
    CreaToolbar();
    CheckMenu();
    Internationalization::TraduciForm(this);
    Globale::CaricaEtichetteTradotte();
    // Unchecking first makes the following trigger, which flips the mark, leave it checked, so
    // mnuStockList_Click builds the tree.
    mnuStockList->setChecked(false);
    mnuStockList->trigger();
    ImpostaImmaginiMenu();
    // Data waiting in the program folder is imported at start, through the same handler as the
    // menu entry.
    if (CartellaImportazione::ControllaDatiDaImportare(DBDati::CartellaProgramma()))
        mnuImporta_Click();
}

void frmPrincipale::mnuImporta_Click()
{
    // Rifiuta is true when another task is running, and then nothing starts.
    if (compiti_.Rifiuta())
        return;
    CartellaImportazione::Esito esito;
    try {
        // The progress window lives only inside this block, so it closes before the log appears.
        Progress_TS progresso;
        progresso.show();
        esito = CartellaImportazione::ImportaCartellaDati(DBDati::CartellaProgramma(), progresso);
    } catch (const CompitoInterrotto &) {
        // Also run by the load, outside any window event: the program closes.
        return;
    }
    // A close requested during the import must not be held up by a modal log.
    if (compiti_.ChiusuraRichiesta())
        return; // the program closes: no log box to wait on
    show();
    // The log is shown only when the import's result asks for it.
    if (esito.mostraLog)
        frmViewLog::Mostra(this, esito.log);
    if (frmWorkSpace *albero = AlberoMostrato())
        albero->MyRefresh();
}

void frmPrincipale::ImportOtherFormat_Click()
{
    // Modeless, so that charts can be looked at while files are chosen; the
    // command brings an open dialog to the front.
    if (import_) {
        Davanti(import_);
        return;
    }
    if (compiti_.Rifiuta())
        return;
    // The dialog gets a factory for progress windows that are already shown, the log viewer, and a
    // refusal check on compiti_, so its imports follow the same one-task rule.
    import_ = new frmImport(this, {[](QWidget *p) -> std::unique_ptr<Progresso> {
                                       auto w = std::make_unique<Progress_TS>(p);
                                       w->show();
                                       return w;
                                   },
                                   &frmViewLog::Mostra, [this] { return compiti_.Rifiuta(); }});
    // Deleted on close; the finished handler below runs as it closes.
    import_->setAttribute(Qt::WA_DeleteOnClose);
    // Securities created by its imports appear in the tree once it closes.
    connect(import_, &QDialog::finished, this, [this] {
        if (frmWorkSpace *albero = AlberoMostrato())
            albero->MyRefresh();
    });
    import_->show();
}

// Brings the five marks in line with the settings flags, e.g. after those flags have changed.
void frmPrincipale::ImpostaSpunte()
{
    mnuMaxMinRelativi->setChecked(Globale::MaxMinRelativi);
    mnuObvMaxMinRelativi->setChecked(Globale::ObvMaxMinRelativi);
    mnuMACDMaxMinRelativi->setChecked(Globale::MacdMaxMinRelativi);
    mnuPistaMaxMinRelativi->setChecked(Globale::PistaMaxMinRelativi);
    mnuTextVisible->setChecked(Globale::VisCommenti);
}

void frmPrincipale::CheckMenu()
{
    // The chart commands work only on an active chart window.
    const bool e = GraficoAttivo() != nullptr && Globale::ElencoGraficiAperti.Count() > 0;
    for (QAction *a :
         {mnuSalva, mnuPrint, mnuRefresh, mnuAggiungiMedia, mnuAggiungiRSI, mnuRimuoviMedia, mnuRimuoviRSI,
          mnuStochasticFastAdd, mnuStochasticFastDelete, mnuStochasticSlowAdd, mnuStochasticSlowDelete,
          mnuMaxMinRelativi, mnuObvMaxMinRelativi, mnuMACDMaxMinRelativi, mnuPistaMaxMinRelativi, mnuFinestraDati,
          mnuSingleStock, mnuVolumi, mnuOBV, mnuPistaCiclica, mnuMACD, mnuBollingerBands, mnuMirino,
          mnuTrendVisibile->menuAction(), mnuModificaDatiTitolo, mnuSplitList, mnuAddText, mnuTextVisible,
          mnuTipoGraficoVista[0], mnuTipoGraficoVista[1], mnuTipoGraficoVista[2], mnuTipoGraficoVista[3]})
        a->setEnabled(e);
    // The same rule applies to the chart buttons; Pulsante is null before the toolbar exists.
    for (const char *k : {"tbSalva", "tbNuovoTrend", "tbPrint", "tbChiusura", "tbCandele", "tbIstogramma",
                          "tbOpenClose", "tbAddText", "tbAddMirino", "tbRefreshData"})
        if (QAction *b = Pulsante(QString::fromLatin1(k)))
            b->setEnabled(e);
    cbZoom->setEnabled(e);
    // The note entries wait until a note is selected on the chart.
    mnuModificaCommento->setEnabled(false);
    mnuCancellaCommento->setEnabled(false);
    // The help entry is on only when the help file sits beside the executable, and its path is
    // then kept for mnuCallHelp_Click.
    const QString help = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Velarix.chm"));
    mnuCallHelp->setEnabled(QFileInfo::exists(help));
    if (mnuCallHelp->isEnabled())
        fileHelp_ = help;
    mnuDesigner->setVisible(false);
    // Write entries not tied to a chart come back on; the three tied to a chart keep the value set
    // above.
    for (QAction *a : vociDiScrittura())
        if (a != mnuSalva && a != mnuModificaDatiTitolo && a != mnuSplitList)
            a->setEnabled(true);
    // Runs last, so a long task in progress turns the write entries off again whatever was enabled
    // above.
    ApplicaCompiti();
    GraficiAperti::AggiornaMenuFinestre();
}

// Entries that must be off while a long task runs; mnuSalva, mnuModificaDatiTitolo and
// mnuSplitList also depend on an active chart.
std::vector<QAction *> frmPrincipale::vociDiScrittura() const
{
    return {mnuImporta, ImportOtherFormat, mnuScaricaDati, mnuSalva, mnuInfTitoli, mnuGruppoUtente,
            mnuModificaDatiTitolo, mnuSplitList, mnuSalvaTrend, mnuTS_MediaMobileCalcola,
            mnuTS_MediaMobileEliminaRisultati, mnuTS_MelCalcola, mnuTS_MeltsEliminaRisultati, mnuTS_RsiCalcola,
            mnuTS_RsiEliminaRisultati, mnuEliminaRisultatiSingoloTitolo, mnuMultiMediaMobile,
            mnuEliminaRisultatiMultiTitolo_MM, mnuMultiMelts, mnuEliminaRisultatiMultiTitolo_Melts, mnuMultiRSI,
            mnuEliminaRisultatiMultiTitolo_RSI, mnuEliminaRisultatiMultiTitolo, mnuAllarmi, mnuOpzioni};
}

void frmPrincipale::ApplicaCompiti()
{
    // Nothing is turned back on here: CheckMenu does that when the task ends.
    if (!compiti_.InCorso())
        return;
    for (QAction *a : vociDiScrittura())
        a->setEnabled(false);
    for (const char *k : {"tbSalva", "tbImportVLRX"})
        if (QAction *b = Pulsante(QString::fromLatin1(k)))
            b->setEnabled(false);
}

// Marks one type in the context menu, the view menu and the toolbar alike; an Index outside 0 to 3
// clears every mark.
void frmPrincipale::SettamnuTipoGrafico(int16_t Index)
{
    for (int i = 0; i < 4; ++i) {
        mnuTipoGrafico[i]->setChecked(i == Index);
        mnuTipoGraficoVista[i]->setChecked(i == Index);
        if (QAction *b = Pulsante(QString::fromLatin1(pulsantiTipoGrafico[i])))
            b->setChecked(i == Index);
    }
    tbPrincipale->update();
}

void frmPrincipale::AggiungiGrafico(const QString &ntitolo)
{
    // One window per security: opening it again brings that one to the front.
    if (GraficiAperti::AttivaGraficoTitolo(ntitolo)) {
        mru_->AggiungiMRU(ntitolo);
        return;
    }
    auto *grafico = new Grafico;
    QMdiSubWindow *w = mdi_->addSubWindow(grafico);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowIcon(ImageList1.Icona(QStringLiteral("iCandele")));
    const QSize area = mdi_->viewport()->size();
    // Three quarters of the visible area, at least 480 by 360: a 1000 by 600 area gives 750 by
    // 450, and a 600 by 400 area gives 480 by 360.
    w->resize(std::max(480, area.width() * 3 / 4), std::max(360, area.height() * 3 / 4));
    // The new window is already counted, so the third chart sits at 48,48 and the ninth wraps back
    // to 0,0.
    const int gradino = static_cast<int>(mdi_->subWindowList().size() - 1) % 8 * 24; // new charts cascade
    w->move(gradino, gradino);
    // Without days the chart tells the user and closes itself.
    try {
        grafico->setNometitolo(ntitolo);
    } catch (...) {
        // An archive error goes on to be reported; the window it was loading goes.
        mdi_->removeSubWindow(w);
        w->deleteLater();
        throw;
    }
    // The security enters the recent list and the open list only once its data has loaded.
    if (!grafico->IsDataOK())
        return;
    mru_->AggiungiMRU(ntitolo);
    GraficiAperti::AggiungiGraficoAperto(ntitolo);
    w->show();
    mdi_->setActiveSubWindow(w);
    if (frmWorkSpace *albero = AlberoMostrato())
        albero->StockTreeOpenStock(ntitolo);
}

Grafico *frmPrincipale::GraficoCorrente() const { return GraficoDi(mdi_->activeSubWindow()); }

// The command is moved into the slot and runs on whichever chart is active when the entry is
// clicked, not when it was connected.
void frmPrincipale::sulGrafico(QAction *voce, std::function<void(Grafico &)> comando)
{
    connect(voce, &QAction::triggered, this, [this, comando = std::move(comando)] {
        if (Grafico *g = GraficoCorrente())
            comando(*g);
    });
}

// Null when the tree is hidden; the dock's destroyed handler also clears workSpace_.
frmWorkSpace *frmPrincipale::AlberoMostrato() const { return mnuStockList->isChecked() ? workSpace_ : nullptr; }

bool frmPrincipale::Chiedi(const QString &testo, const QString &titolo, const QString &p1)
{
    using Internationalization::TraduciMessaggio;
    // p1 goes to TraduciMessaggio together with the text and fills its {1}; the result is true
    // only for a Yes answer.
    return Messaggi::corrente().mostra(TraduciMessaggio(testo, QString(), p1), TraduciMessaggio(titolo),
                                       Messaggi::Pulsanti::SiNo, Messaggi::Icona::Domanda) == Messaggi::Risposta::Si;
}

void frmPrincipale::EliminaRisultatiTS(const QString &NomeTS, int16_t Tipo)
{
    if (compiti_.Rifiuta())
        return;
    // NomeTS fills {1}, e.g. "Media Mobile" for type 1.
    if (!Chiedi(QStringLiteral("Sei sicuro di voler cancellare tutti i dati del trading system {1}?"),
                QStringLiteral("Attenzione"), NomeTS))
        return;
    CursoreAttesa attesa;
    DBDati::EliminaRisultatiTS(-1, Tipo);
}

void frmPrincipale::mnuTipoGrafico_Click(int Index)
{
    // The chart changes type only when one is active, but the marks move in any case.
    if (Grafico *g = GraficoCorrente())
        g->setTipoGrafico(static_cast<uint8_t>(Index));
    SettamnuTipoGrafico(static_cast<int16_t>(Index));
}

void frmPrincipale::mnuRefresh_Click()
{
    Grafico *g = GraficoCorrente();
    if (!g || !Chiedi(QStringLiteral("Sei sicuro di voler ricaricare il grafico? Tutte le impostazioni non salvate "
                                     "saranno perse."),
                      QStringLiteral("Domanda")))
        return;
    // ChiudiGrafico closes the chart and yields its security name, which reopens it from the
    // archive, losing unsaved settings as the question warns.
    AggiungiGrafico(g->ChiudiGrafico());
}

void frmPrincipale::mnuSalva_Click()
{
    Grafico *g = GraficoCorrente();
    if (!g)
        return;
    CursoreAttesa attesa;
    // Trends are saved only when the chart settings were saved.
    if (g->SalvaImpostazioneGrafico())
        g->SalvaTrends();
}

void frmPrincipale::mnuPrint_Click()
{
    Grafico *g = GraficoCorrente();
    if (!g)
        return;
    // The capture maximises both windows; the user gets them back as they
    // were, and the state saved at exit stays the user's.
    const Qt::WindowStates statoPrincipale = windowState();
    const QRect geometriaPrincipale = normalGeometry();
    QMdiSubWindow *sotto = GraficoAttivo();
    const Qt::WindowStates statoGrafico = sotto->windowState();
    const QRect geometriaGrafico = sotto->geometry();
    g->setViewCopyright(true);
    g->Ridisegna();
    // the chart fills the main window only once the window system has
    // maximised that; the capture waits for it
    MassimizzaEAttendi();
    // The sub-window is maximised only after the main window has settled, so the chart fills the
    // final size.
    sotto->showMaximized();
    frmStampa stampa(this);
    stampa.CatturaFinestra(*g, g->nometitolo());
    g->setViewCopyright(false);
    // Each window is restored only when it was not maximised before; one that was maximised stays
    // as the capture left it.
    if (!statoGrafico.testFlag(Qt::WindowMaximized)) {
        sotto->showNormal();
        sotto->setGeometry(geometriaGrafico);
    }
    if (!statoPrincipale.testFlag(Qt::WindowMaximized)) {
        setWindowState(statoPrincipale);
        setGeometry(geometriaPrincipale);
    }
    g->Ridisegna();
    // The dialog opens with the capture once the windows are back as they were.
    stampa.exec();
}

void frmPrincipale::MassimizzaEAttendi()
{
    // Already maximised both in Qt and at the window system, so there is nothing to wait for.
    if (isMaximized() && windowHandle() && windowHandle()->windowStates().testFlag(Qt::WindowMaximized))
        return;
    const QSize prima = size();
    showMaximized();
    // A size that changed at once means the maximise took effect straight away.
    if (size() != prima)
        return;
    // a window manager answers later: wait for the new size, a second at most
    QEventLoop attesa;
    // The timer ends the loop after 1000 ms if no resize arrives.
    QTimer::singleShot(1000, &attesa, &QEventLoop::quit);
    struct Ridimensionata : QObject {
        QEventLoop &ciclo;
        explicit Ridimensionata(QEventLoop &c) : ciclo(c) {}
        // Returns false so that the resize still reaches the window; only the loop is stopped.
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Resize)
                ciclo.quit();
            return false;
        }
    } filtro(attesa);
    installEventFilter(&filtro);
    // User input is held back while waiting, so no click or key reaches the charts before the
    // capture.
    attesa.exec(QEventLoop::ExcludeUserInputEvents);
    removeEventFilter(&filtro);
}

void frmPrincipale::mnuMirino_Click()
{
    // The menu mark decides, and the toolbar button copies it.
    const bool acceso = mnuMirino->isChecked();
    if (QAction *b = Pulsante(QStringLiteral("tbAddMirino")))
        b->setChecked(acceso);
    if (acceso) {
        // the crosshair drives the data window: open it when it is closed
        if (!mnuFinestraDati->isChecked()) {
            mnuFinestraDati->trigger();
            // Remembered so that turning the crosshair off closes the data window only when the
            // crosshair opened it.
            datiDalMirino_ = true;
        }
        return;
    }
    if (GraficoAttivo()) {
        // Redrawing every chart erases the crosshair.
        CursoreAttesa attesa;
        GraficiAperti::RidisegnaGrafici();
        if (datiDalMirino_ && mnuFinestraDati->isChecked())
            mnuFinestraDati->trigger();
    }
    // Cleared also when no chart is active, and the data window then stays open.
    datiDalMirino_ = false;
}

void frmPrincipale::mnuFinestraDati_Click()
{
    if (mnuFinestraDati->isChecked()) {
        // beside the active chart, or inside the right edge of the main window
        if (QMdiSubWindow *sub = GraficoAttivo())
            frmDati_->Affianca(QRect(sub->mapToGlobal(QPoint(0, 0)), sub->size()));
        else
            frmDati_->Affianca(frameGeometry());
        frmDati_->show();
    }
    else
        frmDati_->hide();
    if (QMdiSubWindow *sub = GraficoAttivo())
        sub->setFocus();
}


// The mouse mode of the active chart: 1 select, 2 new trend line, 3 trend
// properties on click, 5 place a note.
void frmPrincipale::ImpostaStato(uint8_t stato)
{
    Grafico *g = GraficoCorrente();
    if (!g)
        return;
    g->StatoGraficoTitolo = stato;
    if (stato == 2) {
        // Mode 2 also sets PointerCorrente and the drawing pointer on area 1; modes 1 and 3 leave
        // the cursor as it is.
        g->PointerCorrente = 101;
        g->AreaGrafico(1)->setCursor(PuntatoriTrend::Puntatore(PuntatoriTrend::Disegno));
    } else if (stato == 5) {
        g->AreaGrafico(1)->setCursor(Qt::CrossCursor);
    }
}

void frmPrincipale::MenuFileOpen_Click()
{
    Dialog scelta;
    scelta.exec();
    // TitoloScelto stays empty when nothing is chosen, and then nothing opens.
    QString nome = scelta.TitoloScelto;
    if (nome.isEmpty())
        return;
    // A name ending in ".." loses the two dots, e.g. "ABC.." opens "ABC".
    if (nome.endsWith(QLatin1String("..")))
        nome.chop(2);
    AggiungiGrafico(nome);
}

void frmPrincipale::mnuApriGruppoTitoli_Click()
{
    QString gruppo;
    {
        // The dialog sits in its own block, so it is gone before any chart opens.
        frmGestioneGruppi scelta(this, QStringLiteral("OPEN"));
        scelta.exec();
        gruppo = scelta.GruppoUtenteSelezionato();
    }
    if (gruppo.isEmpty())
        return;
    // All names are read before the first chart opens, so the statement is not stepped while
    // charts load.
    QStringList titoli;
    SqlStatement membri = DBDati::ApriTitoliGruppoUtente(gruppo);
    while (membri.next())
        titoli << membri.value(QStringLiteral("desc_titolo")).toString();
    for (const QString &nome : titoli)
        AggiungiGrafico(nome);
}

void frmPrincipale::mnuMRU_Click(int Index)
{
    // The name comes from the list: the caption doubles the ampersands.
    if (Index < mru_->Elenco().Count())
        AggiungiGrafico(mru_->Elenco().Item(Index + 1).trimmed());
}

void frmPrincipale::mnuFinestre_Click(int Index) { GraficiAperti::AttivaGraficoAperto(Index); }

void frmPrincipale::mnuStockList_Click()
{
    if (mnuStockList->isChecked()) {
        workSpace_ = new frmWorkSpace(this);
        // Each check builds a new tree in a dock that deletes itself on close, placed on the left
        // and 180 pixels wide.
        dockWorkSpace_ = new QDockWidget(workSpace_->windowTitle(), this);
        dockWorkSpace_->setObjectName(QStringLiteral("DockWorkSpace"));
        dockWorkSpace_->setAttribute(Qt::WA_DeleteOnClose);
        dockWorkSpace_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
        dockWorkSpace_->setWidget(workSpace_);
        addDockWidget(Qt::LeftDockWidgetArea, dockWorkSpace_);
        resizeDocks({dockWorkSpace_}, {180}, Qt::Horizontal);
        // The tree's own close button clears the mark and unloads it.
        connect(dockWorkSpace_, &QObject::destroyed, this, [this] {
            // setChecked emits no triggered signal, so this does not re-enter mnuStockList_Click.
            mnuStockList->setChecked(false);
            dockWorkSpace_ = nullptr;
            workSpace_ = nullptr;
        });
    } else if (dockWorkSpace_) {
        // Closing deletes the dock, and its destroyed handler clears the pointers.
        dockWorkSpace_->close();
    }
}

void frmPrincipale::mnuAbout_Click()
{
    frmSplash about(this);
    // The splash form, shown in its about mode.
    about.AboutScreen = true;
    about.Carica();
    about.exec();
    show();
}

void frmPrincipale::mnuCallHelp_Click()
{
    if (fileHelp_.isEmpty()) {
        Messaggi::corrente().mostra(
            Internationalization::TraduciMessaggio(QStringLiteral("Non sono in grado di visualizzare l'help. Non è stato associato il file di help.")),
            windowTitle(), Messaggi::Pulsanti::Ok, Messaggi::Icona::Informazione);
        return;
    }
    // Opens the help file with the system's handler for its type.
    QDesktopServices::openUrl(QUrl::fromLocalFile(fileHelp_));
}

void frmPrincipale::cbZoom_Click(int posizione)
{
    // A negative position means no item; otherwise the item's day count goes to the chart.
    if (Grafico *g = GraficoCorrente(); g && posizione >= 0)
        g->ImpostaGiorni(cbZoom->itemData(posizione).toInt());
}

void frmPrincipale::AffiancaFinestre(Qt::Orientation verso)
{
    QList<QMdiSubWindow *> finestre;
    // Minimised and hidden windows keep their place and are not counted.
    for (QMdiSubWindow *w : mdi_->subWindowList())
        if (!w->isMinimized() && w->isVisible())
            finestre << w;
    if (finestre.isEmpty())
        return;
    const QSize area = mdi_->viewport()->size();
    const int n = static_cast<int>(finestre.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *w = finestre[i];
        w->showNormal();
        // Integer sharing: with a height of 601 and three windows, the strips start at 0, 200 and
        // 400, each 200 high.
        if (verso == Qt::Vertical)
            w->setGeometry(0, area.height() * i / n, area.width(), area.height() / n);
        else
            w->setGeometry(area.width() * i / n, 0, area.width() / n, area.height());
    }
}

bool frmPrincipale::QueryUnload()
{
    // The question is skipped when no chart is active, and when the close follows a task stopped
    // at the user's request, which has already asked.
    if (GraficoAttivo() && !compiti_.ChiusuraRichiesta() && !Chiedi(QStringLiteral("Sei sicuro di voler chiudere l'applicazione e tutti i grafici? "
                                                  "Ogni impostazione che non è stata salvata andrà perduta."),
                                   QStringLiteral("Attenzione")))
        return false;
    // Each step goes on whatever the one before did; a step that fails is
    // told, so that nothing the user believes saved is lost unseen.
    auto passo = [](const QString &cosa, auto &&f) {
        try {
            f();
        } catch (const std::exception &e) {
            using Internationalization::TraduciMessaggio;
            Messaggi::corrente().mostra(
                TraduciMessaggio(QStringLiteral("Alla chiusura del programma non è stato possibile {1}:"), QString(),
                                 TraduciMessaggio(cosa)) +
                    QLatin1Char('\n') + ErroreArchivio::Testo(e),
                TraduciMessaggio(QStringLiteral("Errore")), Messaggi::Pulsanti::Ok, Messaggi::Icona::Errore);
        }
    };
    passo(QStringLiteral("chiudere l'elenco dei titoli"), [this] { mnuStockList->setChecked(false); });
    // Compaction runs only after the archive has been closed.
    passo(QStringLiteral("chiudere l'archivio"), [] { DBDati::ChiudiBancaDati(); });
    CursoreAttesa attesa;
    // The compaction only tidies the file: one that fails leaves the archive
    // as it was and is, by design, not reported.
    try {
        if (Globale::CompactDB)
            DBDati::CompattaBancaDati();
    } catch (const std::exception &) {
    }
    return true;
}

void frmPrincipale::Unload()
{
    // Saves the recent list and the settings, including those changed in the options dialog, then
    // detaches the menu manager before freeing it.
    mru_->SalvaMRU();
    Globale::SalvaImpostazioni();
    if (gestore_)
        gestore_->DetachMenus(this);
    gestore_.reset();
}

void frmPrincipale::closeEvent(QCloseEvent *e)
{
    // A long task is first stopped at its next step; the close comes back
    // once it has ended.
    if (compiti_.InCorso()) {
        // The close is refused while the task runs. ChiusuraRichiesta stops a second close from
        // asking again, and the fine signal closes the window once the task ends.
        e->ignore();
        if (!compiti_.ChiusuraRichiesta() &&
            Chiedi(QStringLiteral("Un'operazione è in corso. Interromperla e chiudere il programma? Il lavoro già "
                                  "registrato resta nell'archivio."),
                   QStringLiteral("Attenzione")))
            compiti_.RichiediChiusura();
        return;
    }
    if (!QueryUnload()) {
        e->ignore();
        return;
    }
    // Unload runs only once QueryUnload has agreed, so a refused close saves nothing.
    Unload();
    // The charts close with the main window and save nothing; windows
    // without an owner (window list, download) go too: the program ends.
    mdi_->closeAllSubWindows();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
    e->accept();
}

void frmPrincipale::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::WindowStateChange)
        // A minimised window keeps its maximised flag in Qt; it is stored as not maximised.
        Globale::PrincipaleMaximize = isMaximized() && !isMinimized();
    QMainWindow::changeEvent(e);
}

QAction *frmPrincipale::azione(VoceMenu voce) const
{
    // Maps each VoceMenu to its action; a value outside the listed cases gives nullptr.
    switch (voce) {
    case VoceMenu::mnuMaxMinRelativi: return mnuMaxMinRelativi;
    case VoceMenu::mnuObvMaxMinRelativi: return mnuObvMaxMinRelativi;
    case VoceMenu::mnuMACDMaxMinRelativi: return mnuMACDMaxMinRelativi;
    case VoceMenu::mnuPistaMaxMinRelativi: return mnuPistaMaxMinRelativi;
    case VoceMenu::mnuTextVisible: return mnuTextVisible;
    case VoceMenu::mnuMirino: return mnuMirino;
    case VoceMenu::mnuFinestraDati: return mnuFinestraDati;
    case VoceMenu::mnuBollingerBands: return mnuBollingerBands;
    case VoceMenu::mnuVolumi: return mnuVolumi;
    case VoceMenu::mnuOBV: return mnuOBV;
    case VoceMenu::mnuPistaCiclica: return mnuPistaCiclica;
    case VoceMenu::mnuMACD: return mnuMACD;
    case VoceMenu::mnuRimuoviMedia: return mnuRimuoviMedia;
    case VoceMenu::mnuRimuoviRSI: return mnuRimuoviRSI;
    case VoceMenu::mnuStochasticFastDelete: return mnuStochasticFastDelete;
    case VoceMenu::mnuStochasticSlowDelete: return mnuStochasticSlowDelete;
    case VoceMenu::mnuModificaCommento: return mnuModificaCommento;
    case VoceMenu::mnuCancellaCommento: return mnuCancellaCommento;
    }
    return nullptr;
}

bool frmPrincipale::Spuntata(VoceMenu voce) const { return azione(voce)->isChecked(); }

void frmPrincipale::Spunta(VoceMenu voce, bool spuntata)
{
    QAction *a = azione(voce);
    // setChecked has no effect on an action that is not checkable, so the entry is made checkable
    // first.
    a->setCheckable(true);
    a->setChecked(spuntata);
}

void frmPrincipale::Abilita(VoceMenu voce, bool abilitata) { azione(voce)->setEnabled(abilitata); }

int frmPrincipale::cbZoomListCount() const { return cbZoom->count(); }

int32_t frmPrincipale::cbZoomItemData(int indice) const { return cbZoom->itemData(indice).toInt(); }

void frmPrincipale::cbZoomSeleziona(int indice)
{
    // Only the user's choice runs the zoom command.
    cbZoom->setCurrentIndex(indice);
}

void frmPrincipale::MostraSistemaTrading(int16_t tipo, Titolo &titolo)
{
    // The type codes of the three systems pick the form; any other code does nothing.
    switch (tipo) {
    case SimpleTS::Tipo:
        STS::Mostra(&titolo);
        break;
    case MelTS::Tipo:
        frmMelts::Mostra(&titolo);
        break;
    case RsiTS::Tipo:
        frmRsiTS::Mostra(&titolo);
        break;
    default:
        break;
    }
}

void frmPrincipale::MostraRisultatiTS(int16_t cod, const QString &nome, int16_t tipo)
{
    frmResultTSSimple::MostraRisultatiTS(cod, nome, tipo);
}

void frmPrincipale::SBGraficoTesto(const QString &chiave, const QString &testo)
{
    if (QLabel *p = Pannello(chiave))
        p->setText(testo);
    // Restarting the timer puts off the clearing of both panels until eight seconds after this
    // text.
    tmrStato_->start();
}

void frmPrincipale::SegnaGraficoAttivo(const QString &nome) { GraficiAperti::SegnaGraficoAttivo(nome); }

void frmPrincipale::RimuoviGraficoAperto(const QString &nome) { GraficiAperti::RimuoviGraficoAperto(nome); }

void frmPrincipale::ModificaValoriTitolo(int16_t cod)
{
    frmValoreTitolo valori(this, cod);
    valori.exec();
}

void frmPrincipale::ModificaSplitTitolo(int16_t cod)
{
    frmSplit split(this, cod);
    split.exec();
}

void frmPrincipale::MostraMenuContestuale(MenuContestuale menu, QWidget *grafico)
{
    // Any value other than mnuGraficoTitolo opens the notes menu; without a menu manager the menu
    // pops up at the mouse position.
    QMenu *m = menu == MenuContestuale::mnuGraficoTitolo ? mnuGraficoTitolo : mnuTesto;
    if (gestore_)
        gestore_->ShowPopupMenu(this, m, grafico);
    else
        m->exec(QCursor::pos());
}
