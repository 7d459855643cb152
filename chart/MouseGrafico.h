#pragma once
// The mouse model of a chart window: what a press, a move, a release and a
// double click on a pane do (draw, select, drag and open trend lines; pane
// styles on the right button), the crosshair and the status read-out, the
// splitter drag, the slider knob and the cursor line that drives the data
// window. The widgets only forward their events here, converted to the units
// of the pane (X 0..20000, Y the pane's values).
//
// Lines that come and go without a repaint (rubber band, crosshair, cursor
// line) are not drawn into the panes: they are kept here and painted over
// each pane's last drawing with an inverting pen, so that a drawing pass,
// which forgets them, removes them.
#include <QLineF>
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class AreaDisegno;
class Grafico;
class QPainter;
class QWidget;
struct Trend;

class MouseGrafico : public QObject {
    Q_OBJECT
public:
    // Button and shift codes of the handlers.
    enum : int16_t { Sinistro = 1, Destro = 2, Centrale = 4 };
    enum : int16_t { Maiuscolo = 1, Ctrl = 2, Alt = 4 };
    // Interaction states (StatoGraficoTitolo).
    enum : uint8_t { Seleziona = 1, NuovoTrend = 2, ProprietaSuClic = 3, NuovoTesto = 5 };

    explicit MouseGrafico(Grafico &g);

    // Hooks of the window: a new pane, splitter bar or slider track forwards its
    // events here from now on.
    void CollegaPannello(AreaDisegno *area);
    void CollegaDimensionatore(QWidget *barra);
    void CollegaSlider(QWidget *traccia);
    // A drawing pass painted over the crosshair and the cursor line.
    void PassoDisegno();

    void AreaGrafico_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void AreaGrafico_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void AreaGrafico_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void AreaGrafico_DblClick(int16_t Index);
    // Y in twips from the top of the bar.
    void Dimensionatore_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void Dimensionatore_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    // X, Y in twips from the knob's top-left corner.
    void sliderbutton_MouseMove(int16_t Button, int16_t Shift, float X, float Y);

    // Deletes the selected trend lines.
    void CancellaTrend();
    // The properties of the first selected trend line; nothing when none is.
    void ProprietaTrendShow();
    // Moves the cursor line to X and rewrites the data window.
    void DisegnaCursore(float X);
    // Rewrites the data window, when it is on, for the day at X.
    void AggiornaFinestraDati(float X);

    // The new height of an indicator pane whose splitter bar (height H) is
    // dragged to Y twips from its top; nullopt when the price pane would keep
    // 1134 twips or less or the indicator pane 567 or less.
    static std::optional<int32_t> AltezzaTrascinata(int32_t altezzaPannello, int32_t altezzaPrezzi, float H, float Y);

    // The line being drawn or dragged; null when none.
    Trend *TrendInModifica() const { return trendInModifica_; }
    std::optional<float> XCursore() const { return xCursore_; }
    int16_t PannelloMirino() const { return pannelloMirino_; }
    std::optional<float> YMirino() const { return yMirino_; }
    QWidget *sliderbutton() const { return sliderbutton_; }

    // Shows the properties dialog of a line modally; tests replace it.
    std::function<void(Trend &)> MostraProprieta;

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    int16_t slotDi(QObject *oggetto) const;
    int16_t barraDi(QObject *oggetto) const;
    void DisegnaSovrapposizioni(int16_t slot, QPainter &p);
    // Value range the cursor line spans on a pane; nullopt for a pane without one.
    std::optional<std::pair<float, float>> intervalloCursore(int16_t slot);
    void Mirino(int16_t Index, float X, float Y);
    void LetturaStato(float X, float Y);
    void ModificaTrend(int16_t Shift, float X, float Y);
    void ApriProprieta(Trend &t, int16_t pannello);
    void ImpostaPuntatore(int16_t codice);
    void aggiornaPannelli();
    QLineF segmento(const Trend &t) const;

    Grafico &g_;
    Trend *trendInModifica_ = nullptr;
    std::unique_ptr<Trend> nuovoTrend_;
    // Rubber band: the line where the drag found it and where it is now.
    std::optional<QLineF> gommaIniziale_, gommaCorrente_;
    std::optional<float> xCursore_;
    int16_t pannelloMirino_ = 0;
    std::optional<float> yMirino_;
    QWidget *slgrafico_ = nullptr;
    QWidget *sliderbutton_ = nullptr;
};
