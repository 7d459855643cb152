#pragma once
// The modal dialog that edits one note: text, text colour, background colour
// and font. It works on the text box, which previews the result, and writes
// the note only on OK.
#include <QDialog>
#include <QFont>
#include <cstdint>
#include <functional>
#include <optional>

class QPlainTextEdit;
class QPushButton;
class Testo;

class frmTesto : public QDialog {
    Q_OBJECT
public:
    // Colours RGB with red in the low byte; nullopt when cancelled.
    using SceltaColore = std::function<std::optional<int32_t>(int32_t iniziale, const QString &titolo, QWidget *padre)>;
    using SceltaFont = std::function<std::optional<QFont>(const QFont &iniziale, const QString &titolo, QWidget *padre)>;

    explicit frmTesto(QWidget *padre = nullptr);

    Testo *testo() const { return testo_; }
    // Fills the text box from the note (its text, colours and label font).
    void setTesto(Testo *t);

    // The choosers; tests replace them.
    void setSceltaColore(SceltaColore s) { sceltaColore_ = std::move(s); }
    void setSceltaFont(SceltaFont s) { sceltaFont_ = std::move(s); }

    QPlainTextEdit *txtCommento() const { return txtCommento_; }
    QPushButton *cmdCambiaFont() const { return cmdCambiaFont_; }
    QPushButton *cmdColoreSfondo() const { return cmdColoreSfondo_; }
    QPushButton *cmdColoreTesto() const { return cmdColoreTesto_; }
    QPushButton *cmdOK() const { return cmdOK_; }
    QPushButton *cmdCancel() const { return cmdCancel_; }

private:
    void traduci();
    void anteprima();
    int32_t ScegliColore(int32_t iniziale);
    void cmdOK_Click();

    Testo *testo_ = nullptr;
    int32_t colore_ = 0;
    int32_t coloreSfondo_ = 0;
    QPlainTextEdit *txtCommento_;
    QPushButton *cmdCambiaFont_;
    QPushButton *cmdColoreSfondo_;
    QPushButton *cmdColoreTesto_;
    QPushButton *cmdOK_;
    QPushButton *cmdCancel_;
    SceltaColore sceltaColore_;
    SceltaFont sceltaFont_;
};
