#pragma once
// The main window: menus, toolbar with the zoom box, status bar, the area of
// the chart windows and the docked securities tree. Its load runs the second
// half of start-up; closing it ends the program.
#include "chart/FinestraPrincipale.h"
#include "shell/CompitiLunghi.h"
#include "shell/GestoreMenu.h"
#include "shell/ListaImmagini.h"
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class Grafico;
class MRU;
class frmDati;
class frmImport;
class frmScaricaDati;
class frmWindows;
class frmWorkSpace;
class QAction;
class QComboBox;
class QDockWidget;
class QTimer;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;
class QToolBar;

class frmPrincipale : public QMainWindow, public FinestraPrincipale {
    Q_OBJECT
public:
    explicit frmPrincipale(QWidget *parent = nullptr);
    ~frmPrincipale() override;

    // The load: recent list, zoom box, archive, update scripts, toolbar, menu
    // state, captions, securities tree, menu icons, waiting imports.
    void Carica();
    // The check marks that follow the settings just loaded.
    void ImpostaSpunte();

    void AggiungiGrafico(const QString &ntitolo);
    void SettamnuTipoGrafico(int16_t Index) override;
    void CheckMenu() override;

    // What a chart window reads and sets on the main window.
    bool Spuntata(VoceMenu voce) const override;
    void Spunta(VoceMenu voce, bool spuntata) override;
    void Abilita(VoceMenu voce, bool abilitata) override;
    int cbZoomListCount() const override;
    int32_t cbZoomItemData(int indice) const override;
    void cbZoomSeleziona(int indice) override;
    void SBGraficoTesto(const QString &chiave, const QString &testo) override;
    void SegnaGraficoAttivo(const QString &nome) override;
    void RimuoviGraficoAperto(const QString &nome) override;
    void MostraMenuContestuale(MenuContestuale menu, QWidget *grafico) override;
    // The trading-system windows and the editors of a charted security.
    void MostraSistemaTrading(int16_t tipo, Titolo &titolo) override;
    void MostraRisultatiTS(int16_t cod, const QString &nome, int16_t tipo) override;
    void ModificaValoriTitolo(int16_t cod) override;
    void ModificaSplitTitolo(int16_t cod) override;
    bool Minimizzata() const override { return isMinimized(); }
    QWidget *finestra() override { return this; }
    void TraduciForm(QWidget *form) override;

    // Indicator commands on the active chart (frmPrincipaleIndicatori.cpp).
    void mnuAggiungiMedia_Click();
    void mnuAggiungiRSI_Click();
    void NuovoStochastic(int32_t T); // 3 fast, 1 slow
    frmDati *FinestraDati() override { return frmDati_; }

    QMdiArea *AreaGrafici() const { return mdi_; }
    QMdiSubWindow *GraficoAttivo() const;
    Grafico *GraficoCorrente() const; // the chart window of the active sub-window
    QLabel *Pannello(const QString &chiave) const; // "CurrentCursor" or "TitleValue"
    QAction *Pulsante(const QString &chiave) const; // toolbar button by key
    MRU &ElencoRecenti() { return *mru_; }
    frmWorkSpace *WorkSpace() const { return workSpace_; }
    // The securities tree while mnuStockList carries its mark, else null.
    frmWorkSpace *AlberoMostrato() const;
    GestoreMenu *Gestore() { return gestore_.get(); }
    CompitiLunghi &Compiti() { return compiti_; }

    // Menus (names as the rest of the program refers to them).
    QMenu *MenuFile, *mnuModifica, *mnuIndicatori, *mnuTS, *mnuTrendVisibile, *mnuTesto, *mnuView, *mnuWindows,
        *mnuHelp, *mnuGraficoTitolo;
    QAction *MenuFileOpen, *mnuApriGruppoTitoli, *mnuSalva, *mnuImporta, *ImportOtherFormat, *mnuScaricaDati,
        *mnuPrint, *mnuSeparatore1, *mnuSeparatore8, *mnuExit;
    std::array<QAction *, 6> mnuMRU;
    QAction *mnuInfTitoli, *mnuGruppoUtente, *mnuModificaDatiTitolo, *mnuSplitList, *mnuRefresh;
    QAction *mnuMediaMobile, *mnuAggiungiMedia, *mnuRimuoviMedia, *mnuRSI, *mnuAggiungiRSI, *mnuRimuoviRSI,
        *mnuStochastic, *mnuStochasticFast, *mnuStochasticFastAdd, *mnuStochasticFastDelete, *mnuStochasticSlow,
        *mnuStochasticSlowAdd, *mnuStochasticSlowDelete, *mnuMACD, *mnuBollingerBands, *mnuOBV, *mnuPistaCiclica,
        *mnuVolumi;
    QAction *mnuSingleStock, *mnuTS_MediaMobile, *mnuTS_MediaMobileCalcola, *mnuTS_MediaMobileResult,
        *mnuTS_MediaMobileEliminaRisultati, *mnuTS_Mel, *mnuTS_MelCalcola, *mnuTS_MelResult,
        *mnuTS_MeltsEliminaRisultati, *mnuTS_Rsi, *mnuTS_RsiCalcola, *mnuTS_RsiResult, *mnuTS_RsiEliminaRisultati,
        *mnuEliminaRisultatiSingoloTitolo, *mnuMultiStock, *mnuMultiMediaMobile, *mnuEliminaRisultatiMultiTitolo_MM,
        *mnuMultiMelts, *mnuEliminaRisultatiMultiTitolo_Melts, *mnuMultiRSI, *mnuEliminaRisultatiMultiTitolo_RSI,
        *mnuEliminaRisultatiMultiTitolo, *mnuAllarmi;
    std::array<QAction *, 3> mnuNotUsed;
    QAction *mnuAggiungi, *mnuRimuovi, *mnuSeleziona, *mnuProprieta, *mnuSalvaTrend;
    QAction *mnuAddText, *mnuModificaCommento, *mnuCancellaCommento;
    QAction *mnuViewToolbar, *mnuStatusBar, *mnuTextVisible, *mnuStockList, *mnuMirino, *mnuFinestraDati,
        *mnuMaxMinRelativi, *mnuObvMaxMinRelativi, *mnuMACDMaxMinRelativi, *mnuPistaMaxMinRelativi, *mnuOpzioni;
    std::array<QAction *, 4> mnuTipoGraficoVista;
    QAction *mnuWindowsCascade, *mnuWindowsTileH, *mnuWindowsTileV, *mnuSeparatoreWindow, *mnuAltreFinestre;
    std::array<QAction *, 6> mnuFinestre;
    QAction *mnuCallHelp, *mnuWeb, *mnuHomePage, *mnuAbout, *mnuDesigner;
    std::array<QAction *, 4> mnuTipoGrafico;
    std::array<QAction *, 5> mnuTrend; // 1 to 4 used

    QToolBar *tbPrincipale;
    QComboBox *cbZoom;
    QStatusBar *SBGrafico;

protected:
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void CreaMenu();
    void CollegaIndicatori();
    // The entry runs comando on the active chart; without one it does nothing.
    void sulGrafico(QAction *voce, std::function<void(Grafico &)> comando);
    void CreaToolbar();
    void ImpostaImmaginiMenu();
    bool QueryUnload();
    void Unload();
    bool Chiedi(const QString &testo, const QString &titolo, const QString &p1 = QString());
    void EliminaRisultatiTS(const QString &NomeTS, int16_t Tipo);
    void mnuTipoGrafico_Click(int Index);
    void mnuRefresh_Click();
    void mnuSalva_Click();
    void mnuImporta_Click();
    void ImportOtherFormat_Click();
    void mnuApriGruppoTitoli_Click();
    void mnuPrint_Click();
    void mnuMirino_Click();
    void ImpostaStato(uint8_t stato);
    void mnuFinestraDati_Click();
    // Maximises the main window and returns once it has its maximised size.
    void MassimizzaEAttendi();
    void MenuFileOpen_Click();
    void mnuMRU_Click(int Index);
    void mnuStockList_Click();
    void mnuAbout_Click();
    void mnuCallHelp_Click();
    void mnuFinestre_Click(int Index);
    void tbPrincipale_ButtonClick(QAction *pulsante);
    void cbZoom_Click(int posizione);
    void AffiancaFinestre(Qt::Orientation verso);
    QAction *azione(VoceMenu voce) const;
    QAction *voce(QMenu *menu, const char *nome, const QString &caption, const QKeySequence &tasto = {});
    QMenu *sottomenu(QMenu *menu, const char *nome, const QString &caption, QAction *&voceMenu);
    QAction *separatore(QMenu *menu, const char *nome);
    // The entries that write the archive or start a long task: disabled
    // while a long task runs.
    std::vector<QAction *> vociDiScrittura() const;
    void ApplicaCompiti();

    QMdiArea *mdi_;
    QDockWidget *dockWorkSpace_ = nullptr;
    frmWorkSpace *workSpace_ = nullptr;
    std::unique_ptr<MRU> mru_;
    ListaImmagini ImageList1;
    std::unique_ptr<GestoreMenu> gestore_;
    QString fileHelp_;
    frmDati *frmDati_;
    // The modeless windows of the menus while they are open.
    QPointer<frmImport> import_;
    QPointer<frmWindows> elencoFinestre_;
    QPointer<frmScaricaDati> scaricaDati_;
    bool datiDalMirino_ = false; // the crosshair opened the data window
    CompitiLunghi compiti_;
    // Clears the status panels a while after their last text, once no long
    // task runs: a task's step must not read as the state long after it.
    QTimer *tmrStato_;
};

// The main window as the shell reaches it: the window behind Principale().
frmPrincipale *PrincipaleShell();
