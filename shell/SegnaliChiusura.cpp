#include "shell/SegnaliChiusura.h"
#include "core/SegnaliArresto.h"
#include "shell/frmPrincipale.h"
#include <QApplication>
#include <QSocketNotifier>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The handler only writes a byte; the event loop does the rest.
int tubo[2] = {-1, -1};

extern "C" void scriviSegnale(int)
{
    const char c = 's';
    [[maybe_unused]] const auto n = ::write(tubo[1], &c, 1);
}
} // namespace

SegnaliChiusura::SegnaliChiusura()
{
    if (tubo[0] >= 0 || ::pipe2(tubo, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifica_ = new QSocketNotifier(tubo[0], QSocketNotifier::Read, this);
    connect(notifica_, &QSocketNotifier::activated, this, &SegnaliChiusura::ricevuto);
    SegnaliArresto::Installa(scriviSegnale);
}

SegnaliChiusura::~SegnaliChiusura()
{
    if (!notifica_)
        return;
    SegnaliArresto::Ripristina();
    delete notifica_;
    ::close(tubo[0]);
    ::close(tubo[1]);
    tubo[0] = tubo[1] = -1;
}

void SegnaliChiusura::ProgrammaAvviato()
{
    avviato_ = true;
    // One that came in the last steps of the start-up closes it once the loop runs.
    if (richiesta_)
        QMetaObject::invokeMethod(this, &SegnaliChiusura::chiudiPrincipale, Qt::QueuedConnection);
}

void SegnaliChiusura::ricevuto()
{
    char c[16];
    while (::read(tubo[0], c, sizeof c) > 0) {
    }
    richiesta_ = true;
    frmPrincipale *principale = PrincipaleShell();
    if (principale)
        principale->Compiti().RichiediChiusura(); // a task stops at its next step
    if (avviato_) {
        chiudiPrincipale();
    } else if (QWidget *box = QApplication::activeModalWidget()) {
        // A question of the start-up gets the answer of its close box; the
        // start-up then sees the request and ends.
        box->close();
    }
}

void SegnaliChiusura::chiudiPrincipale()
{
    frmPrincipale *principale = PrincipaleShell();
    if (principale && principale->close())
        QCoreApplication::quit(); // also ends a dialog's own loop
}
