/*
 * Builds the translated summary sentences of a ConteggioRighe. Riepilogo puts the row counts
 * first, in the period form or the exchange-file form that conPeriodo chooses, then adds the rarer
 * counts only when they are not 0. Terminata and NessunaRiga put the run's ending in front of it.
 */
#include "dataimport/ConteggioRighe.h"
#include "core/Formato.h"
#include "core/Internationalization.h"

namespace {
// A further translated sentence, only when its count is not 0.
QString seNonZero(int64_t conteggio, const QString &testo)
{
    // The leading space lets the pieces be joined straight after a sentence; a count of 0 adds
    // nothing.
    return conteggio > 0 ? QLatin1Char(' ') + Internationalization::TraduciMessaggio(testo, QString(),
                                                                                     Formato::Conteggio(conteggio))
                         : QString();
}

// Example: 3 securities over 20 days gives "Prezzi di 3 titoli in 20 giorni." through the plural
// forms.
QString titoliEGiorni(int64_t titoli, int64_t giorni)
{
    using Internationalization::TraduciConteggio;
    return Internationalization::TraduciMessaggio(
        QStringLiteral("Prezzi di {1} in {2}."), QString(),
        TraduciConteggio(titoli, QStringLiteral("{1} titolo"), QStringLiteral("{1} titoli"), Formato::Conteggio(titoli)),
        TraduciConteggio(giorni, QStringLiteral("{1} giorno"), QStringLiteral("{1} giorni"), Formato::Conteggio(giorni)));
}
} // namespace

QString ConteggioRighe::Riepilogo() const
{
    // The period form reports four counts and the exchange-file form three, as exchange files have
    // no period.
    const QString righe =
        conPeriodo ? Internationalization::TraduciMessaggio(
                         QStringLiteral("Righe lette: {1}. Importate: {2}. Fuori dal periodo: {3}. Non importate per "
                                        "errore: {4}."),
                         QString(), Formato::Conteggio(lette), Formato::Conteggio(scritte),
                         Formato::Conteggio(fuoriPeriodo), Formato::Conteggio(fallite))
                   : Internationalization::TraduciMessaggio(
                         QStringLiteral("Righe lette: {1}. Importate: {2}. Non importate per errore: {3}."), QString(),
                         Formato::Conteggio(lette), Formato::Conteggio(scritte), Formato::Conteggio(fallite));
    // Securities and days are named only in the exchange-file form and only when rows were
    // written.
    return righe + (!conPeriodo && scritte > 0 ? QLatin1Char(' ') + titoliEGiorni(titoli, giorni) : QString()) +
           seNonZero(saltate, QStringLiteral("Righe vuote o troppo corte saltate: {1}.")) +
           seNonZero(senzaAssociazione, QStringLiteral("Saltate perché il ticker non ha associazione: {1}.")) +
           (prezziRaggruppati > 0
                ? QLatin1Char(' ') + Internationalization::TraduciMessaggio(
                                         QStringLiteral("Prezzi letti come interi con il separatore delle migliaia: {1} "
                                                        "(per esempio {2}). Se sono decimali il separatore decimale "
                                                        "scelto non è quello del file."),
                                         QString(), Formato::Conteggio(prezziRaggruppati), esempioRaggruppato)
                : QString());
}

QString ConteggioRighe::Terminata() const
{
    return Internationalization::TraduciMessaggio(QStringLiteral("Importazione terminata.")) + QLatin1Char(' ') +
           Riepilogo();
}

// The hint to widen the period follows only when fuoriPeriodo is above 0.
QString ConteggioRighe::NessunaRiga() const
{
    // The period is the one choice of the dialog that can refuse every row.
    return Internationalization::TraduciMessaggio(QStringLiteral("Nessuna riga è stata importata.")) + QLatin1Char(' ') +
           Riepilogo() +
           seNonZero(fuoriPeriodo, QStringLiteral("Per importare le righe fuori dal periodo allargare il periodo di "
                                                  "importazione e ripetere il comando."));
}
