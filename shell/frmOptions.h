#pragma once
// The options dialog: commission, visible-range flags, default zoom and chart
// type, compaction on exit, pane backgrounds and the defaults of text notes.
// It edits the settings variables in memory; they reach the store at exit.
#include <QDialog>
#include <QFont>
#include <QIcon>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    // immagine gives the main window's image of a key (the chart-type images).
    explicit frmOptions(QWidget *parent = nullptr, const std::function<QIcon(const QString &)> &immagine = {});

    // Copies the dialog's values into the settings variables, sets the
    // visible-range check marks and redraws the active chart. A commission
    // that is no number is refused with a message and nothing changes.
    bool ImpostaValori();
    // The colour dialog starting at colore; the starting colour after a cancel.
    int32_t CambiaColore(int32_t colore);

    // Colours as the settings hold them (RGB with red in the low byte, or a
    // system colour code).
    int32_t ColoreSwatch(int i) const { return coloriSwatch_[static_cast<size_t>(i)]; }
    int32_t ColoreTestoCommento() const { return foreCommento_; }
    int32_t ColoreSfondoCommento() const { return backCommento_; }

    QTabWidget *tbsOptions;
    QLineEdit *txtCommissioni;
    QCheckBox *chkMaxMinRelativi, *chkObvMaxMinRelativi, *chkMACDMaxMinRelativi, *chkPistaMaxMinRelativi,
        *chkCompattaInUscita, *chkVisualizzaCommenti;
    QComboBox *cbZoom, *imgcbVisualizzazionePredefinita;
    std::array<QLabel *, 8> lblDesc;
    std::array<QFrame *, 8> pctColor;
    std::array<QPushButton *, 8> cmdColor;
    QPushButton *cmdReset, *cmdColoreTesto, *cmdColoreSfondo, *cmdCambiaFont, *cmdOK, *cmdCancel, *cmdApply;
    QTextEdit *txtCommento;

protected:
    // The common dialogs; nothing when the user cancels.
    virtual std::optional<QColor> DialogoColore(const QColor &iniziale, const QString &titolo);
    virtual std::optional<QFont> DialogoFont(const QFont &iniziale, const QString &titolo);
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    void Form_Load(const std::function<QIcon(const QString &)> &immagine);
    void tbsOptions_Click();
    bool Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void cmdColor_Click(int Index);
    void cmdReset_Click();
    void cmdCambiaFont_Click();
    bool ScegliFontCommenti(QString &nome, float &dimensione, bool &grassetto, bool &corsivo, bool sottolineato,
                            bool barrato, int32_t coloreTesto);
    void impostaSwatch(int i, int32_t colore);
    void impostaColoriCommento(int32_t fore, int32_t back);

    // Swatch index -> ColoriSfondo index (the pane kind).
    std::array<int16_t, 11> mColorSlot{};
    std::array<int32_t, 8> coloriSwatch_{};
    int32_t foreCommento_ = 0;
    int32_t backCommento_ = 0;
};
