#include "shell/ApplicazioneVelarix.h"
#include "core/ErroreArchivio.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "core/Progresso.h"
#include <QGuiApplication>

QString ApplicazioneVelarix::TestoErrore(const std::exception &errore) { return ErroreArchivio::Testo(errore); }

bool ApplicazioneVelarix::notify(QObject *destinatario, QEvent *evento)
{
    return Protetto([&] { return QApplication::notify(destinatario, evento); });
}

bool ApplicazioneVelarix::Protetto(const std::function<bool()> &lavoro)
{
    try {
        return lavoro();
    } catch (const CompitoInterrotto &) {
        // The program is closing; the main window goes on with it.
    } catch (const std::exception &errore) {
        // A wait pointer left on by the failed command goes with it.
        while (qGuiApp && QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        Messaggi::corrente().mostra(TestoErrore(errore),
                                    Internationalization::TraduciMessaggio(QStringLiteral("Errore")),
                                    Messaggi::Pulsanti::Ok, Messaggi::Icona::Errore);
    }
    return false;
}
