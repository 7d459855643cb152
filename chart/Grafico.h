#pragma once
// The chart window of one security: the price pane and up to seven indicator
// panes, each with its value strip, the date strip, the scroll bar and the
// slider track. The shell puts it in an MDI sub-window, sets nometitolo to
// load a security, calls Form_Activate whenever its sub-window becomes
// active, and drives it through its public members.
#include "chart/AmpliamentiGrafico.h"
#include "chart/AreaDisegno.h"
#include "chart/Pannelli.h"
#include "chart/TestoCollection.h"
#include "core/Titolo.h"
#include "indicators/IndicatoriTitolo.h"
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class EtichetteTesto;
class MouseGrafico;
class QMdiSubWindow;
class QScrollBar;

class Grafico : public QWidget {
    Q_OBJECT
public:
    explicit Grafico(QWidget *parent = nullptr);
    ~Grafico() override;

    // Loads the security of that name and draws it; a security without days
    // tells the user, leaves IsDataOK false and closes the window.
    void setNometitolo(const QString &vNewValue);
    QString nometitolo() const;
    bool IsDataOK() const { return datiOk_; }

    // Price style: 0 close line, 1 candlesticks, 2 columns, 3 OHLC bars.
    uint8_t TipoGrafico() const;
    void setTipoGrafico(uint8_t vNewValue);
    // A full drawing pass (nothing before loading has finished).
    void Ridisegna();
    // Shows the last NumGiorni days.
    void ImpostaGiorni(int32_t NumGiorni);
    // Brings the main window's menus, zoom box and window menu in step with this chart.
    void Form_Activate();
    // Closes the window without saving and returns its security name.
    QString ChiudiGrafico();

    // While set, the drawing pass adds the print caption; clearing it redraws.
    bool ViewCopyright() const { return viewCopyright_; }
    void setViewCopyright(bool v);

    // Text notes. AggiungiTesto gives the note the next label over the price
    // pane; ModificaTesto opens the note dialog (-1: the selected note);
    // CancellaTesto asks, then deletes the selected note.
    TestoCollection &testi() { return testi_; }
    Testo &AggiungiTesto(const QString &Text, const QDate &x, float y, int32_t coloretesto = -1,
                         int32_t coloresfondo = -1);
    void ModificaTesto(int16_t IndiceTesto = -1);
    void CancellaTesto();
    // Enables or disables the main window's note commands.
    void AbilitaMenuCommento(bool Abilita);
    // Places a new note at a point of the price pane (pane units) and goes
    // back to the select state: the price pane's click in state 5.
    void PosizionaTesto(float x, float y);
    // Draws the notes again over the price pane as it is.
    void DisegnaTesti();
    // The note dialog as the chart opens it; tests replace it.
    std::function<void(Testo &)> ApriDialogoTesto;

    // Replaces the security's saved chart settings with this chart's.
    // False, after telling the user, when the security is no longer the one
    // the chart was opened on: nothing is written.
    bool SalvaImpostazioneGrafico();
    // Replaces the security's saved trend lines with those in memory.
    void SalvaTrends();

    // Trading systems on this security: their dialogs, the deletion of their
    // stored results (each tells "Dati Eliminati") and their results windows.
    void TS_MEDIAMOBILEFormExecute();
    void TS_MostElementalFormExecute();
    void TS_RSIFormExecute();
    void TS_MediaMobileDelResult();
    void TS_MeltsDelResult();
    void TS_RSIDelResult();
    void TS_SingoloTitoloDelResult();
    void TS_MediaMobileViewResult();
    void TS_MostElementalViewResult();
    void TS_RsiViewResult();
    // The daily-values and splits editors of this security, then a reload.
    void ModificaDatiTitolo();
    void ImpostaSplit();
    // Reads the security again, recomputes its indicators, shows the opening period.
    void RicaricaTitolo();

    // Mouse mode and custom pointer, set by the main window.
    uint8_t StatoGraficoTitolo = 1;
    int16_t PointerCorrente = 0;

    Titolo &titolo() { return *mvartitolo_; }
    IndicatoriTitolo &indicatori() { return indicatori_; }
    Pannelli &pannelli() { return pannelli_; }
    AreaDisegno *AreaGrafico(int slot) { return aree_[static_cast<size_t>(slot)]; }
    AreaDisegno *LblValori(int slot) { return valori_[static_cast<size_t>(slot)]; }
    AreaDisegno *LblPeriodo() { return periodo_; }
    QScrollBar *HScroll() { return hscroll_; }
    QWidget *slgrafico() { return slgrafico_; }
    QWidget *Dimensionatore(int slot) { return dimensionatori_[static_cast<size_t>(slot)]; }

    // Indicator commands (GraficoIndicatori.cpp). The adding members end in a
    // drawing pass unless DoResize is false, as while saved settings are replayed.
    bool AttivaVolume(bool DoResize = true);
    void DisattivaVolume();
    void AttivaOBV(bool DoResize = true);
    void DisattivaOBV();
    bool AttivaMACD(bool DoResize = true);
    void DisattivaMACD();
    bool AttivaPistaCiclica(bool DoResize = true);
    void DisattivaPistaCiclica();
    void AggiungiRSI(int16_t G, int32_t Color = 255, int16_t StileLinea = 0, bool DoResize = true);
    void RimuoviRSI();
    void AggiungiMedia(int16_t G, int32_t T, int32_t Color = 255, int16_t StileLinea = 0, bool DoResize = true);
    void RimuoviMedia();
    // Tipo 3 fast, 1 slow. The oscillator's kind follows SlowingPeriod (1 is
    // fast), and so do the pane and Tipo, which comes back corrected.
    void AggiungiStochastic(int16_t G, int32_t &Tipo, int16_t SlowingPeriod, int16_t GiorniD = 3,
                            int32_t MetodoMA = 1, int32_t Color = 15073280, int32_t ColoreD = 200,
                            int16_t StileLinea = 0, int16_t StilelineaD = 2, bool DoResize = true);
    void RimuoviStochastic(int32_t T);
    bool AggiungiBollingerBands(bool DoResize = true);
    void RimuoviBollingerBands();

    // Pane slots: a new indicator pane (its kind set by the caller; -1 when
    // none is free) and its removal with its controls.
    int16_t AggiungiPannello();
    void RimuoviPannello(int16_t slot);
    void RimuoviPannelloIndicatore(int16_t tipo);

    // Lays out every control and, unless SoloLayout, paints every pane.
    void DisegnaGrafico(bool SoloLayout);

    // The printable rectangle of the window, in twips: below the slider track,
    // above the scroll bar, the whole inner width.
    int32_t TopPrint() const;
    int32_t LeftPrint() const { return 0; }
    int32_t WidthPrint() const;
    int32_t HeightPrint() const;

    // The mouse model of the panes, the crosshair and the cursor line.
    MouseGrafico &mouse() { return *mouse_; }
    // Deletes the selected trend lines.
    void CancellaTrend();
    // The properties dialog of the first selected trend line.
    void ProprietaTrendShow();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // A command that writes for this security runs only when no long task
    // runs and the archive still holds the security the chart was opened
    // on; otherwise the user is told why.
    bool ScritturaAmmessa() const;
    // Shows the opening period; true when the scroll bar moved, so that its
    // change handler already redrew a loaded chart.
    bool ImpostaPeriodoIniziale();
    void CaricaImpostazioneGrafico();
    void AggiornaZoom();
    bool impostaBarra(const BarraScorrimento &b);
    void HScroll_Change(int valore);
    void DisegnaIndicatore(int16_t slot);
    // Makes the sub-window tall enough for that inner height, within the area
    // that holds it; never shorter. True when the chart's height changed.
    bool AllungaFinestra(QMdiSubWindow &sub, int32_t altezzaInterna);
    void DisegnaDidascaliaStampa(Superficie &area);
    int16_t ApriPannello(int16_t tipo);
    void ChiudiPannelloSingolo(int16_t tipo, const char *messaggio);
    bool minimizzata() const;
    void chiudi();
    AreaDisegno *nuovaArea();

    std::unique_ptr<Titolo> mvartitolo_;
    IndicatoriTitolo indicatori_;
    TestoCollection testi_;
    AmpliamentiGrafico ampliamenti_{indicatori_, testi_, mvartitolo_};
    bool datiOk_ = false;
    bool GraficoCaricato = false;
    bool viewCopyright_ = false;
    bool scaricato_ = false;
    Pannelli pannelli_;

    std::array<AreaDisegno *, 9> aree_{};
    std::array<AreaDisegno *, 9> valori_{};
    std::array<QWidget *, 9> dimensionatori_{};
    AreaDisegno *periodo_ = nullptr;
    QScrollBar *hscroll_ = nullptr;
    QWidget *slgrafico_ = nullptr;
    EtichetteTesto *etichette_ = nullptr;
    MouseGrafico *mouse_ = nullptr;
};
