#pragma once
// What the trading windows need of the main program: the translation of a
// form, the progress window of a run, the active chart window and the opening
// of a chart. The shell sets it at start-up; without it the windows keep
// their Italian texts, runs show no progress and no chart is reached.
#include "core/Progresso.h"
#include <QString>
#include <memory>

class Titolo;
class QWidget;

class ServiziTS {
public:
    virtual ~ServiziTS() = default;
    virtual void TraduciForm(QWidget *form) = 0;
    // The progress window with its cancel button, shown modeless and owned by
    // owner (none when null); it closes when released.
    virtual std::unique_ptr<Progresso> ApriProgresso(QWidget *owner) = 0;
    // Opens a chart window for the security of that name.
    virtual void AggiungiGrafico(const QString &nome) = 0;
    // When another long task runs, tells the user to wait and returns true.
    virtual bool Occupato() { return false; }
};

namespace FinestreTS {
void ImpostaServizi(ServiziTS *servizi);
void TraduciForm(QWidget *form);
std::unique_ptr<Progresso> ApriProgresso(QWidget *owner);
void AggiungiGrafico(const QString &nome);
// True, after telling the user, when another long task runs: a run or a
// scan is not started then.
bool Occupato();
// The main window, owner of the trading windows; null before start-up.
QWidget *Proprietario();
// Text of a panel of the main window's status bar ("CurrentCursor", "TitleValue").
void Stato(const QString &chiave, const QString &testo);
} // namespace FinestreTS
