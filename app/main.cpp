// The start-up routine: splash, archive version check, main window, settings.
#include "core/AttesaSplash.h"
#include "core/Avvio.h"
#include "core/Impostazioni.h"
#include "core/Internationalization.h"
#include "dataimport/TraduttoreForm.h"
#include "shell/ApplicazioneVelarix.h"
#include "shell/MessaggiQt.h"
#include "shell/ServiziTSPrincipale.h"
#include "shell/TitoliCattura.h"
#include "shell/TraduciForm.h"
#include "shell/frmPrincipale.h"
#include "shell/frmSplash.h"
#include <QApplication>
#include <QScreen>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <cstdlib>

namespace {
int adessoMs() { return QTime::currentTime().msecsSinceStartOfDay(); }

// For the screenshot script: VELARIX_CATTURA names a PNG file that receives,
// VELARIX_CATTURA_MS after the start, a picture of the main window (of the
// whole screen while a message waits for an answer or a menu is open); then
// the program ends.
void PreparaCattura()
{
    const QString file = qEnvironmentVariable("VELARIX_CATTURA");
    if (file.isEmpty())
        return;
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("VELARIX_CATTURA_MS", &ok);
    QTimer::singleShot(ok ? ms : 2000, qApp, [file] {
        QWidget *principale = dynamic_cast<QWidget *>(Principale());
        const bool soloFinestra = principale && principale->isVisible() && !QApplication::activeModalWidget() &&
                                  !QApplication::activePopupWidget();
        const QPixmap immagine = soloFinestra ? principale->grab() : QApplication::primaryScreen()->grabWindow(0);
        std::_Exit(immagine.save(file) ? 0 : 1);
    });
}
} // namespace

int main(int argc, char *argv[])
{
    ApplicazioneVelarix app(argc, argv);
    MessaggiQt messaggi;
    Messaggi::imposta(&messaggi);
    TraduttoreForm::imposta(&Internationalization::TraduciForm); // the maintenance windows
    PreparaCattura();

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
    TitoliCattura::Prepara(principale);
    const int esito = app.exec();
    FinestreTS::ImpostaServizi(nullptr);
    ImpostaPrincipale(nullptr);
    return esito;
}
