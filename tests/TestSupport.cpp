#include "TestSupport.h"
#include <QFile>
#include <stdexcept>

Messaggi::Risposta MessaggiRegistrati::mostra(const QString &testo, const QString &titolo, Pulsanti pulsanti,
                                              Icona icona)
{
    messaggi.push_back({testo, titolo, pulsanti, icona});
    if (pulsanti == Pulsanti::Ok)
        return Risposta::Ok;
    if (!risposte.empty()) {
        const Risposta r = risposte.front();
        risposte.pop_front();
        return r;
    }
    return predefinita;
}

QStringList MessaggiRegistrati::testi() const
{
    QStringList l;
    for (const auto &m : messaggi)
        l << m.testo;
    return l;
}

CartellaTemporanea::CartellaTemporanea()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

void CartellaTemporanea::scrivi(const QString &nome, const QByteArray &contenuto) const
{
    QFile f(file(nome));
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write a test file");
    f.write(contenuto);
}
