// The start-up routine: splash, archive version check, main window, settings.
#include "core/BancaDati.h"
#include "core/Converti_v12_v13.h"
#include "core/DBDati.h"
#include "core/Internationalization.h"
#include "core/Sqlite.h"
#include "shell/MessaggiQt.h"
#include "shell/Provvisorio.h"
#include "shell/frmPrincipale.h"
#include "shell/frmSplash.h"
#include <QApplication>
#include <QScreen>
#include <cstdlib>
#include <QThread>
#include <QTime>
#include <QTimer>

namespace {
int adessoMs() { return QTime::currentTime().msecsSinceStartOfDay(); }

// Milliseconds still to wait so that the splash stays a second; midnight-safe.
int attesaSplash(int inizioMs)
{
    constexpr int giorno = 24 * 60 * 60 * 1000;
    int trascorsi = adessoMs() - inizioMs;
    if (trascorsi < 0)
        trascorsi += giorno;
    return trascorsi >= 1000 ? 0 : 1000 - trascorsi;
}

// The archive version: the required one goes on, an older one is offered the
// upgrade, any other ends the start-up.
bool VerificaVersione()
{
    using Internationalization::TraduciMessaggio;
    const QString richiesta = QStringLiteral("1.3");
    const QString versione = DBDati::LeggiVersioneBancaDati();
    if (versione == richiesta)
        return true;
    if (versione.compare(QLatin1String("1.1")) > 0 && versione.compare(richiesta) < 0) {
        const auto r = Messaggi::corrente().mostra(
            TraduciMessaggio(QStringLiteral("La banca dati di Velarix deve essere convertita per funzionare correttamente.") +
                             QStringLiteral("Tale conversione avverrà automaticamente, ma è consigliabile fare un backup "
                                            "della versione attuale del file veldati.mdb prima di procedere.") +
                             QStringLiteral(" Rispondere SI per convertire ORA la banca dati. Rispondere NO per "
                                            "convertire in seguito.")),
            TraduciMessaggio(QStringLiteral("Attenzione")), Messaggi::Pulsanti::SiNo, Messaggi::Icona::Errore);
        if (r == Messaggi::Risposta::Si)
            return Converti_v12_v13::ConvertiBancaDati(BancaDati());
        Messaggi::corrente().mostra(TraduciMessaggio(QStringLiteral("Fare il backup del file veldati.mbd ed eseguire "
                                                                    "Velarix rispondendo SI al messaggio precedente.")),
                                    TraduciMessaggio(QStringLiteral("Attenzione")), Messaggi::Pulsanti::Ok,
                                    Messaggi::Icona::Informazione);
        return false;
    }
    Messaggi::corrente().mostra(
        TraduciMessaggio(QStringLiteral("Velarix per funzionare correttamente necessita di una Banca Dati versione")) +
            QStringLiteral(" <") + richiesta + QStringLiteral(">. ") +
            TraduciMessaggio(QStringLiteral("La versione corrente è la")) + QStringLiteral(" <") + versione +
            QStringLiteral(">. ") + TraduciMessaggio(QStringLiteral("Scarica la versione corretta dal sito di Velarix.")),
        TraduciMessaggio(QStringLiteral("Errore")), Messaggi::Pulsanti::Ok, Messaggi::Icona::Errore);
    return false;
}

// For the screenshot script: VELARIX_CATTURA names a PNG file that receives,
// VELARIX_CATTURA_MS after the start, a picture of the main window (of the
// whole screen while a message waits for an answer); then the program ends.
void PreparaCattura()
{
    const QString file = qEnvironmentVariable("VELARIX_CATTURA");
    if (file.isEmpty())
        return;
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("VELARIX_CATTURA_MS", &ok);
    QTimer::singleShot(ok ? ms : 2000, qApp, [file] {
        QWidget *principale = dynamic_cast<QWidget *>(Principale());
        const bool soloFinestra = principale && principale->isVisible() && !QApplication::activeModalWidget();
        const QPixmap immagine = soloFinestra ? principale->grab() : QApplication::primaryScreen()->grabWindow(0);
        std::_Exit(immagine.save(file) ? 0 : 1);
    });
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    MessaggiQt messaggi;
    Messaggi::imposta(&messaggi);
    PreparaCattura();

    // The splash names the language, so it is set first.
    Globale::LinguaCorrente = QStringLiteral("English");
    frmSplash splash;
    splash.Carica();
    splash.show();
    splash.repaint();
    QApplication::processEvents();
    const int t0 = adessoMs();

    if (Globale::LinguaCorrente != QLatin1String("Italian"))
        Internationalization::CaricaLingua();

    try {
        DBDati::ApriBancaDati();
    } catch (const DbError &e) {
        messaggi.mostra(QString::number(e.numero()) + QLatin1Char(' ') + e.descrizione(),
                        Internationalization::TraduciMessaggio(QStringLiteral("Errore")), Messaggi::Pulsanti::Ok,
                        Messaggi::Icona::Errore);
        return 1;
    }
    const bool avanti = VerificaVersione();
    DBDati::ChiudiBancaDati();
    if (!avanti)
        return 0;

    frmPrincipale principale;
    ImpostaPrincipale(&principale);
    principale.Carica();
    CaricaImpostazioni();
    if (PrincipaleMaximize)
        principale.setWindowState(principale.windowState() | Qt::WindowMaximized);
    QThread::msleep(static_cast<unsigned long>(attesaSplash(t0)));
    splash.close();
    principale.show();
    const int esito = app.exec();
    ImpostaPrincipale(nullptr);
    return esito;
}
