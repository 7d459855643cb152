#pragma once
// A colour swatch and its "Cambia Colore" button in an add dialog. The
// chooser can be replaced (tests); cancelling it keeps the colour.
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QBoxLayout;
class QFrame;
class QPushButton;
class QWidget;

class SceltaColore : public QObject {
    Q_OBJECT
public:
    // Colours are RGB with red in the low byte; nullopt on cancel.
    using Selettore = std::function<std::optional<int32_t>(int32_t iniziale, const QString &titolo, QWidget *padre)>;

    SceltaColore(QFrame *campione, QPushButton *pulsante, const QString &titolo);
    // A swatch named "pictColor" + suffisso and its button "cmdColore" +
    // suffisso, made in padre and put side by side in `riga`.
    static SceltaColore *Crea(QWidget *padre, const QString &suffisso, const QString &titolo, QBoxLayout *&riga);
    int32_t colore() const { return colore_; }
    void setColore(int32_t c);
    void setSelettore(Selettore s) { selettore_ = std::move(s); }

    static std::optional<int32_t> dialogoColore(int32_t iniziale, const QString &titolo, QWidget *padre);

signals:
    // The user picked a colour (not sent on cancel).
    void coloreScelto(int32_t colore);

private:
    void scegli();
    QFrame *campione_;
    QString titolo_;
    int32_t colore_ = 0;
    Selettore selettore_ = dialogoColore;
};
