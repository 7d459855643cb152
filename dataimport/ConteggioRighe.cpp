#include "dataimport/ConteggioRighe.h"
#include "core/Internationalization.h"

ConteggioRighe &ConteggioRighe::operator+=(const ConteggioRighe &altro)
{
    lette += altro.lette;
    fuoriPeriodo += altro.fuoriPeriodo;
    fallite += altro.fallite;
    scritte += altro.scritte;
    saltate += altro.saltate;
    senzaAssociazione += altro.senzaAssociazione;
    if (prezziRaggruppati == 0)
        esempioRaggruppato = altro.esempioRaggruppato;
    prezziRaggruppati += altro.prezziRaggruppati;
    return *this;
}

namespace {
// A further translated sentence, only when its count is not 0.
QString seNonZero(int64_t conteggio, const QString &testo)
{
    return conteggio > 0 ? QLatin1Char(' ') + Internationalization::TraduciMessaggio(testo, QString(),
                                                                                     QString::number(conteggio))
                         : QString();
}
} // namespace

QString ConteggioRighe::Riepilogo() const
{
    return Internationalization::TraduciMessaggio(
        QStringLiteral("Righe lette: {1}. Importate: {2}. Fuori dal periodo: {3}. Non importate per errore: {4}."),
        QString(), QString::number(lette), QString::number(scritte), QString::number(fuoriPeriodo),
        QString::number(fallite)) +
           seNonZero(saltate, QStringLiteral("Righe vuote o troppo corte saltate: {1}.")) +
           seNonZero(senzaAssociazione, QStringLiteral("Saltate perché il ticker non ha associazione: {1}.")) +
           (prezziRaggruppati > 0
                ? QLatin1Char(' ') + Internationalization::TraduciMessaggio(
                                         QStringLiteral("Prezzi letti come interi con il separatore delle migliaia: {1} "
                                                        "(per esempio {2}). Se sono decimali il separatore decimale "
                                                        "scelto non è quello del file."),
                                         QString(), QString::number(prezziRaggruppati), esempioRaggruppato)
                : QString());
}

QString ConteggioRighe::Terminata() const
{
    return Internationalization::TraduciMessaggio(QStringLiteral("Importazione terminata.")) + QLatin1Char(' ') +
           Riepilogo();
}

QString ConteggioRighe::NessunaRiga() const
{
    // The period is the one choice of the dialog that can refuse every row.
    return Internationalization::TraduciMessaggio(QStringLiteral("Nessuna riga è stata importata.")) + QLatin1Char(' ') +
           Riepilogo() +
           seNonZero(fuoriPeriodo, QStringLiteral("Per importare le righe fuori dal periodo allargare il periodo di "
                                                  "importazione e ripetere il comando."));
}
