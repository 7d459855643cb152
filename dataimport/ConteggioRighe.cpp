#include "dataimport/ConteggioRighe.h"
#include "core/Internationalization.h"

ConteggioRighe &ConteggioRighe::operator+=(const ConteggioRighe &altro)
{
    lette += altro.lette;
    fuoriPeriodo += altro.fuoriPeriodo;
    fallite += altro.fallite;
    scritte += altro.scritte;
    return *this;
}

QString ConteggioRighe::Riepilogo() const
{
    return Internationalization::TraduciMessaggio(
        QStringLiteral("Righe lette: {1}. Importate: {2}. Fuori dal periodo: {3}. Non importate per errore: {4}."),
        QString(), QString::number(lette), QString::number(scritte), QString::number(fuoriPeriodo),
        QString::number(fallite));
}

QString ConteggioRighe::NessunaRiga() const
{
    return Internationalization::TraduciMessaggio(QStringLiteral("Nessuna riga è stata importata.")) + QLatin1Char(' ') +
           Riepilogo();
}
