/*
 * Tests the user-group archive functions of GruppiUtente and the two dialogs built on them against
 * a fixture archive. The archive holds market groups, 21 securities and two user groups. The
 * functions are checked directly for listing, available securities, all-or-nothing saving, and
 * creating or renaming. The management window is then driven through its buttons, and answers
 * queued in messaggi.risposte reply to its questions. Most checks read the archive back through
 * Elenco and Membri, so a list that differs from the archive shows up.
 */
#include "ArchivioManutenzione.h"
#include "dataimport/GruppiUtente.h"
#include "dataimport/frmGestioneGruppi.h"
#include "dataimport/frmNuovoGruppoUtente.h"
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
class GruppiTest : public ArchivioManutenzione {
protected:
    // Securities 1 to 20 are named "Titolo 01" to "Titolo 20", padded to two digits, so sorting by
    // name matches sorting by code. Only 2 and 21 are in Borsa. Preferiti gets 3 before 1, so the
    // expected {1, 3} later does not come from insertion order.
    void SetUp() override
    {
        ArchivioManutenzione::SetUp();
        esegui("INSERT INTO Gruppo_Titolo (Nome_Gruppo_Titolo) VALUES ('Borsa'), ('Nasdaq')");
        for (int cod = 1; cod <= 20; ++cod)
            titolo(cod, QStringLiteral("Titolo %1").arg(cod, 2, 10, QLatin1Char('0')));
        titolo(21, QStringLiteral("L'Oréal"));
        esegui("UPDATE Titolo SET nome_gruppo_titolo = 'Borsa' WHERE cod_titolo IN (2, 21)");
        esegui("INSERT INTO Gruppo_Utente VALUES ('Preferiti'), ('Zeta')");
        esegui("INSERT INTO Titolo_Gruppo_Utente VALUES ('Preferiti', 3), ('Preferiti', 1)");
    }
    // Keeps only the codes, so comparisons ignore the names returned.
    static std::vector<int16_t> codici(const std::vector<VoceTitolo> &v)
    {
        std::vector<int16_t> c;
        for (const auto &t : v)
            c.push_back(t.cod);
        return c;
    }
    static QStringList testi(const QListWidget *l)
    {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    }
    // QList::value(0) yields nullptr when nothing matches exactly, which clears the current item
    // instead of crashing.
    static void scegli(QListWidget *l, const QString &testo)
    {
        l->setCurrentItem(l->findItems(testo, Qt::MatchExactly).value(0));
    }
};
} // namespace

TEST_F(GruppiTest, MembersAndAvailableSecurities)
{
    EXPECT_EQ(GruppiUtente::Elenco(), (QStringList{QStringLiteral("Preferiti"), QStringLiteral("Zeta")}));
    const auto membri = GruppiUtente::Membri(QStringLiteral("Preferiti"));
    // The member orders expected in these tests ({1, 3}, {21, 5}, {21, 3}, {1, 3, 5}) all follow
    // the security names, for example L'Oréal before Titolo 05.
    EXPECT_EQ(codici(membri), (std::vector<int16_t>{1, 3}));
    // Borsa holds 2 and 21, and neither is a member, so both are available, listed by name.
    EXPECT_EQ(GruppiUtente::Disponibili(QStringLiteral("Borsa"), membri),
              (std::vector<VoceTitolo>{{QStringLiteral("L'Oréal"), 21}, {QStringLiteral("Titolo 02"), 2}}));
    // A blank market group applies no filter: 21 securities minus the 2 members leaves 19.
    EXPECT_EQ(GruppiUtente::Disponibili(QStringLiteral(" "), membri).size(), 19u);
}

TEST_F(GruppiTest, SaveWritesTheMembersAllOrNothing)
{
    const QString nome = QStringLiteral("L'Oréal e soci");
    esegui("INSERT INTO Gruppo_Utente VALUES ('L''Oréal e soci')");
    // The names in the entries are left empty; only the codes are used to write the members.
    ASSERT_TRUE(GruppiUtente::Salva(nome, {{QString(), 21}, {QString(), 5}}));
    EXPECT_EQ(codici(GruppiUtente::Membri(nome)), (std::vector<int16_t>{21, 5}));

    // A member that cannot be written leaves the group as it was.
    esegui("CREATE TRIGGER guasto BEFORE INSERT ON Titolo_Gruppo_Utente WHEN NEW.cod_titolo = 7 "
           "BEGIN SELECT abs(-9223372036854775807 - 1); END");
    // The trigger makes the insert of code 7 fail after 6 could already have gone in. False,
    // together with the unchanged {21, 5}, means the old members are kept and the new ones are
    // discarded.
    EXPECT_FALSE(GruppiUtente::Salva(nome, {{QString(), 6}, {QString(), 7}}));
    EXPECT_EQ(codici(GruppiUtente::Membri(nome)), (std::vector<int16_t>{21, 5}));
}

TEST_F(GruppiTest, NameDialogCreatesRenamesAndRefuses)
{
    struct Caso {
        const char *nome, *precedente;
        GruppiUtente::EsitoNome esito;
        const char *messaggio;
    };
    // Cases run in order and share the archive. "zeta" clashes with the existing Zeta whatever the
    // case. The rename of Preferiti to Zeta fails before the rename to Preferiti 2 succeeds.
    const Caso casi[] = {
        {"   ", "", GruppiUtente::EsitoNome::Rifiutato, "Il Nome del Gruppo non puo' essere vuoto"},
        {" Nuovo d'oro ", "", GruppiUtente::EsitoNome::Scritto, nullptr},
        {"zeta", "", GruppiUtente::EsitoNome::Fallito, "Creazione del Gruppo Fallita."},
        {"Zeta", "Preferiti", GruppiUtente::EsitoNome::Fallito, "Aggiornamento del Gruppo Fallita."},
        {"Preferiti 2", "Preferiti", GruppiUtente::EsitoNome::Scritto, nullptr},
    };
    for (const Caso &c : casi) {
        messaggi.messaggi.clear();
        EXPECT_EQ(GruppiUtente::CreaORinomina(QString::fromUtf8(c.nome), QString::fromUtf8(c.precedente)), c.esito)
            << c.nome;
        EXPECT_EQ(messaggi.testi(), c.messaggio ? QStringList{QString::fromUtf8(c.messaggio)} : QStringList()) << c.nome;
    }
    // The names are trimmed, as " Nuovo d'oro " shows, and listed in order.
    EXPECT_EQ(GruppiUtente::Elenco(), (QStringList{QStringLiteral("Nuovo d'oro"), QStringLiteral("Preferiti 2"),
                                                   QStringLiteral("Zeta")}));
    // A rename keeps the group's members.
    EXPECT_EQ(codici(GruppiUtente::Membri(QStringLiteral("Preferiti 2"))), (std::vector<int16_t>{1, 3}));

    frmNuovoGruppoUtente d(nullptr);
    d.show();
    d.txtNomeGruppo->setText(QStringLiteral(" "));
    d.cmdOK->click();
    // A blank name leaves the dialog open; the field takes at most 50 characters.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.txtNomeGruppo->maxLength(), 50);
}

TEST_F(GruppiTest, ManagingMembersInTheWindow)
{
    // An empty mode string opens the window for editing, with the first group selected.
    frmGestioneGruppi f(nullptr, QString());
    EXPECT_EQ(f.cmbGruppoUtente->currentText(), QStringLiteral("Preferiti"));
    EXPECT_EQ(testi(f.lstTarget), (QStringList{QStringLiteral("Titolo 01"), QStringLiteral("Titolo 03")}));
    EXPECT_EQ(f.lstSource->count(), 19);
    EXPECT_FALSE(f.cmdApplica->isEnabled());

    // The filter keeps the first market group only; a removed member comes back only if it passes.
    f.cbGruppo->setCurrentText(QStringLiteral("Borsa"));
    EXPECT_EQ(testi(f.lstSource), (QStringList{QStringLiteral("L'Oréal"), QStringLiteral("Titolo 02")}));
    scegli(f.lstTarget, QStringLiteral("Titolo 01"));
    // cmdExecuteAction[2] moves the selected target item back to the source list, and [1] moves
    // the selected source item to the targets.
    f.cmdExecuteAction[2]->click();
    EXPECT_EQ(f.lstSource->count(), 2);
    scegli(f.lstSource, QStringLiteral("L'Oréal"));
    f.cmdExecuteAction[1]->click();
    // Added members go at the end of the target list, which is not sorted again.
    EXPECT_EQ(testi(f.lstTarget), (QStringList{QStringLiteral("Titolo 03"), QStringLiteral("L'Oréal")}));
    EXPECT_TRUE(f.cmdApplica->isEnabled());
    f.cmdApplica->click();
    EXPECT_EQ(codici(GruppiUtente::Membri(QStringLiteral("Preferiti"))), (std::vector<int16_t>{21, 3}));
    EXPECT_FALSE(f.cmdApplica->isEnabled());

    // Sixteen members at most: the seventeenth is refused, yet Applica is enabled.
    f.cbGruppo->setCurrentIndex(0);
    // After Applica the group has 2 members, so the loop moves the top source row 14 times to
    // reach 16.
    while (f.lstTarget->count() < 16) {
        f.lstSource->setCurrentRow(0);
        f.cmdExecuteAction[1]->click();
    }
    f.cmdApplica->click();
    f.lstSource->setCurrentRow(0);
    f.cmdExecuteAction[1]->click();
    // The message names the limit and what to do.
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral(
                                    "Un gruppo contiene al massimo 16 titoli: toglierne uno prima di aggiungerne un altro.")});
    EXPECT_EQ(f.lstTarget->count(), 16);
    EXPECT_TRUE(f.cmdApplica->isEnabled());

    // Another group with changes pending: No drops them.
    messaggi.risposte.push_back(Messaggi::Risposta::No);
    f.cmbGruppoUtente->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt emits only for user choices, so the signal
    // is emitted by hand to run the window's switch logic.
    emit f.cmbGruppoUtente->activated(1);
    EXPECT_EQ(messaggi.testi().last(), QStringLiteral("Salvo le impostazioni?"));
    EXPECT_EQ(f.lstTarget->count(), 0);
    // Answering No saved nothing: the archive still holds the 16 members applied earlier.
    EXPECT_EQ(GruppiUtente::Membri(QStringLiteral("Preferiti")).size(), 16u);
}

TEST_F(GruppiTest, DeletingAGroupAndOpenMode)
{
    {
        frmGestioneGruppi f(nullptr, QString());
        // Si confirms the deletion of the selected group, Preferiti.
        messaggi.risposte.push_back(Messaggi::Risposta::Si);
        f.cmdAzioneGruppo[2]->click();
        EXPECT_EQ(messaggi.testi().last(), QStringLiteral("Sei sicuro di voler cancellare il gruppo?"));
        EXPECT_EQ(GruppiUtente::Elenco(), QStringList{QStringLiteral("Zeta")});
        // Only Preferiti had member rows, and deleting the group removes them too.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Titolo_Gruppo_Utente")), 0);
        EXPECT_EQ(f.cmbGruppoUtente->currentText(), QStringLiteral("Zeta"));
    }
    // The OPEN mode hides the editing controls and only lets the user pick a group.
    frmGestioneGruppi scelta(nullptr, QStringLiteral("OPEN"));
    EXPECT_TRUE(scelta.cmdApplica->isHidden());
    EXPECT_TRUE(scelta.cmdAzioneGruppo[0]->isHidden());
    EXPECT_TRUE(scelta.cbGruppo->isHidden());
    scelta.cmdOK->click();
    EXPECT_EQ(scelta.GruppoUtenteSelezionato(), QStringLiteral("Zeta"));

    esegui("DELETE FROM Gruppo_Utente");
    frmGestioneGruppi vuota(nullptr, QStringLiteral("OPEN"));
    EXPECT_EQ(vuota.cmbGruppoUtente->count(), 0);
    // With no groups, OK gives an empty name.
    vuota.cmdOK->click();
    EXPECT_EQ(vuota.GruppoUtenteSelezionato(), QString());
}

TEST_F(GruppiTest, PendingChangesFollowARenamedGroupAndDieWithADeletedOne)
{
    frmGestioneGruppi f(nullptr, QString());
    // Titolo 05 is added and not applied, so the change is pending when the rename starts.
    scegli(f.lstSource, QStringLiteral("Titolo 05"));
    f.cmdExecuteAction[1]->click();
    messaggi.risposte = {Messaggi::Risposta::No, Messaggi::Risposta::Si};
    // The callback runs on the next frmNuovoGruppoUtente that opens. That dialog must start with
    // the current group's name, and here it renames the group to Amici.
    AllaProssimaFinestra<frmNuovoGruppoUtente>([](frmNuovoGruppoUtente *d) {
        EXPECT_EQ(d->txtNomeGruppo->text(), QStringLiteral("Preferiti"));
        d->txtNomeGruppo->setText(QStringLiteral("Amici"));
        d->cmdOK->click();
    });
    f.cmdAzioneGruppo[1]->click();
    EXPECT_EQ(GruppiUtente::Elenco(), (QStringList{QStringLiteral("Amici"), QStringLiteral("Zeta")}));
    // The pending Titolo 05 was written under the new name.
    EXPECT_EQ(codici(GruppiUtente::Membri(QStringLiteral("Amici"))), (std::vector<int16_t>{1, 3, 5}));

    scegli(f.lstTarget, QStringLiteral("Titolo 01"));
    f.cmdExecuteAction[2]->click();
    messaggi.risposte = {Messaggi::Risposta::Si};
    f.cmdAzioneGruppo[2]->click();
    EXPECT_EQ(GruppiUtente::Elenco(), QStringList{QStringLiteral("Zeta")});
    // messaggi is not cleared in this test, so the count covers the rename and the deletion
    // together.
    EXPECT_EQ(messaggi.testi().count(QStringLiteral("Salvo le impostazioni?")), 2);
}
