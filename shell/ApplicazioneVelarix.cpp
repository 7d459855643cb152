#include "shell/ApplicazioneVelarix.h"
#include "core/ErroreNumerato.h"
#include "core/Internationalization.h"
#include "core/Messaggi.h"
#include "core/Sqlite.h"
#include <QGuiApplication>

QString ApplicazioneVelarix::TestoErrore(const std::exception &errore)
{
    if (const auto *db = dynamic_cast<const DbError *>(&errore))
        return QString::number(db->numero()) + QLatin1Char(' ') + db->descrizione();
    if (const auto *n = dynamic_cast<const ErroreNumerato *>(&errore))
        return QString::number(n->numero()) + QLatin1Char(' ') + n->descrizione();
    return QString::fromUtf8(errore.what());
}

bool ApplicazioneVelarix::notify(QObject *destinatario, QEvent *evento)
{
    return Protetto([&] { return QApplication::notify(destinatario, evento); });
}

bool ApplicazioneVelarix::Protetto(const std::function<bool()> &lavoro)
{
    try {
        return lavoro();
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
