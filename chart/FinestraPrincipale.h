#pragma once
// What a chart window needs of the main window: its menu state, zoom box,
// status bar, open-charts list and context menus. The shell implements it;
// tests record the calls.
#include <QString>
#include <cstdint>

class QWidget;
class Titolo;
class frmDati;

class FinestraPrincipale {
public:
    // Menu items whose check mark or enabled state the chart reads or writes.
    enum class VoceMenu {
        mnuMaxMinRelativi,
        mnuObvMaxMinRelativi,
        mnuMACDMaxMinRelativi,
        mnuPistaMaxMinRelativi,
        mnuTextVisible,
        mnuMirino,
        mnuFinestraDati,
        mnuBollingerBands,
        mnuVolumi,
        mnuOBV,
        mnuPistaCiclica,
        mnuMACD,
        mnuRimuoviMedia,
        mnuRimuoviRSI,
        mnuStochasticFastDelete,
        mnuStochasticSlowDelete,
        mnuModificaCommento,
        mnuCancellaCommento,
    };
    // Menus shown as context menus of a chart.
    enum class MenuContestuale { mnuGraficoTitolo, mnuTesto };

    virtual ~FinestraPrincipale() = default;

    // Enables the chart commands when a chart window is active and the
    // open-charts list is not empty, disables them otherwise.
    virtual void CheckMenu() = 0;
    // Marks the chart-type entries and toolbar button of a price style (0..3).
    virtual void SettamnuTipoGrafico(int16_t index) = 0;

    virtual bool Spuntata(VoceMenu voce) const = 0;
    virtual void Spunta(VoceMenu voce, bool spuntata) = 0;
    virtual void Abilita(VoceMenu voce, bool abilitata) = 0;

    // The zoom box: its entries carry a number of days as item data. Selecting
    // from here only shows the entry; it does not run the zoom command.
    virtual int cbZoomListCount() const = 0;
    virtual int32_t cbZoomItemData(int indice) const = 0;
    virtual void cbZoomSeleziona(int indice) = 0;

    // Status bar panel text; keys "CurrentCursor" (panel 1) and "TitleValue" (panel 2).
    virtual void SBGraficoTesto(const QString &chiave, const QString &testo) = 0;

    // Open-charts list and window menu.
    virtual void SegnaGraficoAttivo(const QString &nome) = 0;
    virtual void RimuoviGraficoAperto(const QString &nome) = 0;

    // Shows a context menu at the mouse position; its commands act on the active chart.
    virtual void MostraMenuContestuale(MenuContestuale menu, QWidget *grafico) = 0;

    // Windows of the layers above the chart, for the chart's security; none by default.
    // The trading-system dialog of a type (1 moving average, 2 short and long
    // averages, 3 RSI) for a run on this security alone, modeless.
    virtual void MostraSistemaTrading(int16_t /*tipo*/, Titolo & /*titolo*/) {}
    // The stored results of a type; nothing is shown when there are none.
    virtual void MostraRisultatiTS(int16_t /*cod*/, const QString & /*nome*/, int16_t /*tipo*/) {}
    // The modal editors of the daily values and of the splits of a security.
    virtual void ModificaValoriTitolo(int16_t /*cod*/) {}
    virtual void ModificaSplitTitolo(int16_t /*cod*/) {}

    // True while the main window is minimized.
    virtual bool Minimizzata() const = 0;
    // Owner of the dialogs a chart shows.
    virtual QWidget *finestra() = 0;
    // Translates the captions of a dialog the chart shows; untranslated by default.
    virtual void TraduciForm(QWidget *form) { (void)form; }
    // The data window the main window shows and hides; the chart writes it.
    virtual frmDati *FinestraDati() = 0;
};

// The program-wide main window (null until the shell sets it).
FinestraPrincipale *Principale();
void ImpostaPrincipale(FinestraPrincipale *principale);
