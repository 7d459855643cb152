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
    return *this;
}

QString ConteggioRighe::Riepilogo() const
{
    return Internationalization::TraduciMessaggio(
        QStringLiteral("Righe lette: {1}. Importate: {2}. Fuori dal periodo: {3}. Non importate per errore: {4}."),
        QString(), QString::number(lette), QString::number(scritte), QString::number(fuoriPeriodo),
        QString::number(fallite)) +
           (saltate > 0 ? QLatin1Char(' ') + Internationalization::TraduciMessaggio(
                                                 QStringLiteral("Righe vuote o troppo corte saltate: {1}."), QString(),
                                                 QString::number(saltate))
                        : QString()) +
           (senzaAssociazione > 0 ? QLatin1Char(' ') + Internationalization::TraduciMessaggio(
                                                           QStringLiteral("Saltate perché il ticker non ha associazione: {1}."),
                                                           QString(), QString::number(senzaAssociazione))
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
           (fuoriPeriodo > 0 ? QLatin1Char(' ') + Internationalization::TraduciMessaggio(QStringLiteral(
                                                     "Per importare le righe fuori dal periodo allargare il periodo di "
                                                     "importazione e ripetere il comando."))
                             : QString());
}
