// The start-up routine: splash, archive version check, main window, settings.
#include "core/AttesaSplash.h"
#include "core/Avvio.h"
#include "core/Impostazioni.h"
#include "core/Internationalization.h"
#include "dataimport/TraduttoreForm.h"
#include "shell/ApplicazioneVelarix.h"
#include "shell/MessaggiQt.h"
#include "shell/SegnaliChiusura.h"
#include "shell/ServiziTSPrincipale.h"
#include "shell/TraduciForm.h"
#include "shell/frmPrincipale.h"
#include "shell/frmSplash.h"
#include <QApplication>
#include <QThread>
#include <QTime>

namespace {
int adessoMs() { return QTime::currentTime().msecsSinceStartOfDay(); }
} // namespace

int main(int argc, char *argv[])
{
    ApplicazioneVelarix app(argc, argv);
    SegnaliChiusura segnali; // before any archive work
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
    if (segnali.Richiesta())
        return 0;

    frmPrincipale principale;
    ImpostaPrincipale(&principale);
    ServiziTSPrincipale serviziTS(principale); // the trading windows
    FinestreTS::ImpostaServizi(&serviziTS);
    principale.Carica();
    Globale::CaricaImpostazioni();
    principale.ImpostaSpunte();
    const auto fine = [] {
        FinestreTS::ImpostaServizi(nullptr);
        ImpostaPrincipale(nullptr);
    };
    if (segnali.Richiesta()) {
        // A signal during the load: closed as Exit does, never shown.
        splash.close();
        principale.close();
        fine();
        return 0;
    }
    if (Globale::PrincipaleMaximize)
        principale.setWindowState(principale.windowState() | Qt::WindowMaximized);
    QThread::msleep(static_cast<unsigned long>(MillisecondiAttesaSplash(t0, adessoMs())));
    splash.close();
    principale.show();
    segnali.ProgrammaAvviato();
    const int esito = app.exec();
    fine();
    return esito;
}
