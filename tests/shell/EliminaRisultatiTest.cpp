/*
 * Checks that deleting stored trading-system results asks first. Answering No leaves every row.
 * Answering yes on the item for type 2 removes only the type-2 rows. The item for every system
 * then removes the type-1 and type-3 rows as well.
 */
#include "AmbienteShell.h"
#include "core/BancaDati.h"
#include "shell/frmPrincipale.h"
#include <QAction>

namespace {
int righe(int tipo)
{
    SqlStatement s = BancaDati().prepare(QStringLiteral("SELECT count(*) FROM Titolo_TS_Parameters WHERE tipo_ts = ?"));
    s.bind(1, tipo);
    s.next();
    return s.integer(0);
}
} // namespace

TEST_F(AmbienteShell, DeletingStoredResultsOfEverySecurityAsksFirst)
{
    AggiungiTitolo(1, "Alfa", QString());
    // One parameter row for security 1 in each of types 1, 2 and 3.
    for (int tipo = 1; tipo <= 3; ++tipo)
        BancaDati()
            .prepare(QStringLiteral("INSERT INTO Titolo_TS_Parameters (cod_titolo, tipo_ts, nomeparametro, "
                                    "valoreparametro, ordine) VALUES (1, ?, 'Giorni', '10', 1)"))
            .bind(1, tipo)
            .run();
    frmPrincipale &w = ApriPrincipale();

    // The answer is queued before the item is triggered, ready for the confirmation question.
    messaggi.risposte = {Messaggi::Risposta::No};
    w.mnuEliminaRisultatiMultiTitolo_Melts->trigger();
    EXPECT_EQ(righe(2), 1);
    EXPECT_EQ(messaggi.messaggi.back().testo, "Sei sicuro di voler cancellare tutti i dati del trading system Melts?");

    messaggi.risposte = {Messaggi::Risposta::Si};
    w.mnuEliminaRisultatiMultiTitolo_Melts->trigger();
    // Type 1 is still there, which shows that the item touched type 2 alone.
    EXPECT_EQ(righe(1), 1);
    EXPECT_EQ(righe(2), 0);

    messaggi.risposte = {Messaggi::Risposta::Si};
    w.mnuEliminaRisultatiMultiTitolo->trigger();
    EXPECT_EQ(righe(1) + righe(3), 0);
    EXPECT_EQ(messaggi.attese, 0); // the wait pointer is off again
}
