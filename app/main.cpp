// The start-up routine: splash, archive version check, main window, settings.
#include "core/AttesaSplash.h"
#include "core/Avvio.h"
#include "core/Impostazioni.h"
#include "core/Internationalization.h"
#include "dataimport/TraduttoreForm.h"
#include "shell/ApplicazioneVelarix.h"
#include "shell/MessaggiQt.h"
#include "shell/ServiziTSPrincipale.h"
#include "shell/TraduciForm.h"
#include "shell/frmPrincipale.h"
#include "shell/frmSplash.h"
#include <QApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTime>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
int adessoMs() { return QTime::currentTime().msecsSinceStartOfDay(); }

int tuboSegnali[2] = {-1, -1};

extern "C" void scriviSegnale(int)
{
    const char c = 's';
    [[maybe_unused]] const auto n = ::write(tuboSegnali[1], &c, 1);
}

// SIGTERM (a session that ends) and SIGINT close the program as its own
// Exit does, without questions: a running task stops at its next step, the
// archive is closed and the settings saved. The handler only writes a byte;
// the main event loop does the rest, so one that comes during start-up
// closes the program as soon as it is up.
void RegistraSegnali()
{
    if (::pipe2(tuboSegnali, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction azione {};
    azione.sa_handler = scriviSegnale;
    sigemptyset(&azione.sa_mask);
    azione.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &azione, nullptr);
    sigaction(SIGINT, &azione, nullptr);
}

void ChiudiAlSegnale(frmPrincipale &principale)
{
    if (tuboSegnali[0] < 0)
        return;
    auto *notifica = new QSocketNotifier(tuboSegnali[0], QSocketNotifier::Read, &principale);
    QObject::connect(notifica, &QSocketNotifier::activated, &principale, [&principale] {
        char c[16];
        while (::read(tuboSegnali[0], c, sizeof c) > 0) {
        }
        principale.Compiti().RichiediChiusura();
        if (principale.close())
            QCoreApplication::quit(); // also ends a dialog's own loop
    });
}
} // namespace

int main(int argc, char *argv[])
{
    ApplicazioneVelarix app(argc, argv);
    RegistraSegnali();
    MessaggiQt messaggi;
    Messaggi::imposta(&messaggi);
    TraduttoreForm::imposta(&Internationalization::TraduciForm); // the maintenance windows

    // The splash names the language, so it is set first.
    Globale::LinguaCorrente = QStringLiteral("English");
    frmSplash splash;
    splash.Carica();
    splash.show();
    splash.repaint();
    QApplication::processEvents();
    const int t0 = adessoMs();

    BloccoArchivio blocco; // one program per archive, for the whole run
    // The language file is read only now; the splash stays behind a refusal.
    if (!Globale::PreparaAvvio(blocco, QStringLiteral("dati"), [&splash] { Internationalization::TraduciForm(&splash); }))
        return 0;

    frmPrincipale principale;
    ImpostaPrincipale(&principale);
    ServiziTSPrincipale serviziTS(principale); // the trading windows
    FinestreTS::ImpostaServizi(&serviziTS);
    principale.Carica();
    Globale::CaricaImpostazioni();
    principale.ImpostaSpunte();
    if (Globale::PrincipaleMaximize)
        principale.setWindowState(principale.windowState() | Qt::WindowMaximized);
    QThread::msleep(static_cast<unsigned long>(MillisecondiAttesaSplash(t0, adessoMs())));
    splash.close();
    principale.show();
    ChiudiAlSegnale(principale);
    const int esito = app.exec();
    FinestreTS::ImpostaServizi(nullptr);
    ImpostaPrincipale(nullptr);
    return esito;
}
