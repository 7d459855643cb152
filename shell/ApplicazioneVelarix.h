#pragma once
// The application object of the program. An error that reaches the event
// loop from a window's event is shown to the user instead of ending the
// program.
#include <QApplication>
#include <functional>

class ApplicazioneVelarix : public QApplication {
public:
    ApplicazioneVelarix(int &argc, char **argv) : QApplication(argc, argv) {}
    bool notify(QObject *destinatario, QEvent *evento) override;
    // Runs an event's work; an error it throws is shown, and the result is false.
    static bool Protetto(const std::function<bool()> &lavoro);
    // The text shown for an error: its number and description when it has them.
    static QString TestoErrore(const std::exception &errore);
};
