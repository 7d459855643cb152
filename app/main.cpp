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
#include <QThread>
#include <QTime>

namespace {
int adessoMs() { return QTime::currentTime().msecsSinceStartOfDay(); }
} // namespace

int main(int argc, char *argv[])
{
    ApplicazioneVelarix app(argc, argv);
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
    if (!Globale::PreparaAvvio(blocco))
        return 0;
    Internationalization::TraduciForm(&splash); // the language file is read only now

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
    const int esito = app.exec();
    FinestreTS::ImpostaServizi(nullptr);
    ImpostaPrincipale(nullptr);
    return esito;
}
