#pragma once
// SIGTERM, SIGINT and SIGHUP close the program as its own Exit does, without
// questions; SIGXFSZ is ignored (see core/SegnaliArresto.h). Made before any
// archive work: during the start-up, a signal stops the task under way (the
// import of the waiting files) as Cancel does and answers the box shown as
// its close box does, and the start-up then ends the program instead of
// showing it; once the program is up, it closes the main window. One object
// for the program's run.
#include <QObject>

class QSocketNotifier;

class SegnaliChiusura : public QObject {
public:
    SegnaliChiusura();
    ~SegnaliChiusura() override;
    SegnaliChiusura(const SegnaliChiusura &) = delete;
    SegnaliChiusura &operator=(const SegnaliChiusura &) = delete;

    // A signal came: the program is to end.
    bool Richiesta() const { return richiesta_; }
    // The main window is shown and the event loop about to run: from now on
    // a signal closes the main window.
    void ProgrammaAvviato();

private:
    void ricevuto();
    static void chiudiPrincipale();

    QSocketNotifier *notifica_ = nullptr;
    bool richiesta_ = false;
    bool avviato_ = false;
};
