/*
 * Tests the securities register: the rows it loads for securities that have prices, the dialog
 * that changes a security's four groups, and the register window's change and delete buttons. The
 * fixture adds two groups and four securities. Three of them get three daily prices each, and
 * security 2 gets two group names, one of them spelled differently from its listed group. Results
 * are read back through RegistroTitoli, the dialogs' widgets, SQL counts on the archive, and the
 * texts collected in messaggi.
 */
#include "ArchivioManutenzione.h"
#include "chart/PrincipaleRegistrata.h"
#include "dataimport/RegistroTitoli.h"
#include "dataimport/frmChangeGroup.h"
#include "dataimport/frmTitoli.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {
class RegistroTest : public ArchivioManutenzione {
protected:
    void SetUp() override
    {
        ArchivioManutenzione::SetUp();
        // These two names are what the group combo boxes list after an empty entry, so each box
        // holds 3 items.
        esegui("INSERT INTO Gruppo_Titolo (Nome_Gruppo_Titolo) VALUES ('Borsa'), ('Nasdaq')");
        titolo(1, QStringLiteral("Zeta"), QStringLiteral("ZT"));
        titolo(2, QStringLiteral("L'Oréal"), QStringLiteral("OR"));
        titolo(3, QStringLiteral("Alfa"), QStringLiteral("AL"));
        // Security 4 gets no prices, so Carica leaves it out and the register holds 3 rows.
        titolo(4, QStringLiteral("Senza prezzi"), QStringLiteral("SP"));
        // Days 5, 10 and 15 January for each priced security: first day 05/01/2026, last day
        // 15/01/2026, count 3.
        for (int cod : {1, 2, 3})
            for (int g = 1; g <= 3; ++g)
                prezzo(cod, QDate(2026, 1, g * 5), 1, 1, 1, 1, 10);
        // 'NASDAQ' matches no listed group exactly, so the dialog has to deal with a stored name
        // it cannot select.
        esegui("UPDATE Titolo SET nome_gruppo_titolo = 'Borsa', nome_gruppo_titolo_2 = 'NASDAQ' WHERE cod_titolo = 2");
    }
    // Clears any earlier selection first, so the dialog's count of chosen rows covers only rows
    // primo to ultimo, across the nine columns 0 to 8.
    static void seleziona(QTableWidget *g, int primo, int ultimo)
    {
        g->clearSelection();
        g->setRangeSelected(QTableWidgetSelectionRange(primo, 0, ultimo, 8), true);
    }
};
} // namespace

TEST_F(RegistroTest, RowsOfSecuritiesWithPrices)
{
    // Alfa (code 3) comes before L'Oréal (code 2), so rows are not in code order.
    const auto righe = RegistroTitoli::Carica();
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0].celle[1], QStringLiteral("Alfa"));
    const RigaRegistro &r = righe[1];
    EXPECT_EQ(r.cod, 2);
    // Ticker, name, first day, last day, number of values, then the four groups; the third and
    // fourth are empty.
    const std::array<QString, 9> attese{QStringLiteral("OR"), QStringLiteral("L'Oréal"), QStringLiteral("05/01/2026"),
                                        QStringLiteral("15/01/2026"), QStringLiteral("3"), QStringLiteral("Borsa"),
                                        QStringLiteral("NASDAQ"), QString(), QString()};
    EXPECT_EQ(r.celle, attese);
}

TEST_F(RegistroTest, GroupDialogShowsUnlistedCaseAsEmptyAndOkWritesWhatIsShown)
{
    {
        frmChangeGroup d(nullptr, 2);
        EXPECT_EQ(d.txtNomeTitolo->text(), QStringLiteral("L'Oréal"));
        EXPECT_EQ(d.cbGruppo[0]->currentText(), QStringLiteral("Borsa"));
        EXPECT_EQ(d.cbGruppo[1]->currentIndex(), 0); // "NASDAQ" is listed as "Nasdaq"
        EXPECT_EQ(d.cbGruppo[1]->count(), 3);
        // Index 0 is the empty entry, so this clears group 1.
        d.cbGruppo[0]->setCurrentIndex(0);
        d.cbGruppo[2]->setCurrentText(QStringLiteral("Nasdaq"));
        // OK writes what the boxes show: group 1 cleared, group 2 empty because 'NASDAQ' could not
        // be shown, group 3 'Nasdaq'.
        d.OKButton->click();
    }
    const std::array<QString, 4> scritti{QString(), QString(), QStringLiteral("Nasdaq"), QString()};
    EXPECT_EQ(RegistroTitoli::Gruppi(2), scritti);
    // Groups shown as empty are stored as NULL, not as empty text.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Titolo WHERE cod_titolo = 2 AND nome_gruppo_titolo IS NULL "
                                   "AND nome_gruppo_titolo_2 IS NULL")),
              1);
    {
        frmChangeGroup d(nullptr, 2);
        d.cbGruppo[2]->setCurrentIndex(0);
        // Cancel writes nothing, so the groups stay as the first dialog left them.
        d.CancelButton->click();
    }
    EXPECT_EQ(RegistroTitoli::Gruppi(2), scritti);
}

TEST_F(RegistroTest, OneGroupAtATimeAndDeletionOfTheSelectedRange)
{
    PrincipaleRegistrata principale;
    // The register reads the main window only while it is being built, and it clears that window's
    // CurrentCursor entry.
    ImpostaPrincipale(&principale);
    principale.stato[QStringLiteral("CurrentCursor")] = QStringLiteral("x");
    frmTitoli registro(nullptr);
    ImpostaPrincipale(nullptr);
    EXPECT_EQ(principale.stato[QStringLiteral("CurrentCursor")], QString());
    QTableWidget *g = registro.dbgTitoli;
    ASSERT_EQ(g->rowCount(), 3);
    // Column 4 holds the number of daily values.
    EXPECT_EQ(g->horizontalHeaderItem(4)->text(), QStringLiteral("N° Dati"));

    seleziona(g, 0, 2);
    registro.cmdChange->click();
    // One security at a time, as many rows as are selected named.
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral(
                                    "Si cambiano i gruppi di un titolo alla volta: scegliere una sola riga (3 sono scelte).")});

    // Deleting the later rows makes the row above them current.
    seleziona(g, 1, 2);
    // Rows 1 and 2 (L'Oréal and Zeta) go with their securities and prices: Alfa and the unpriced
    // security remain, and only Alfa's 3 prices are left.
    registro.cmdElimina->click();
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("Alfa"));
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Titolo")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Chiusura")), 3);

    // Deleting the last row leaves the register empty, shows a message and disables deletion.
    seleziona(g, 0, 0);
    registro.cmdElimina->click();
    EXPECT_EQ(g->rowCount(), 0);
    EXPECT_EQ(messaggi.testi().last(), QStringLiteral("Non ci sono titoli in archivio"));
    EXPECT_FALSE(registro.cmdElimina->isEnabled());
}

TEST_F(RegistroTest, ChangeGroupRereadsTheRowAfterTheDialog)
{
    frmTitoli registro(nullptr);
    seleziona(registro.dbgTitoli, 1, 1);
    // The callback runs on the next frmChangeGroup opened, which is the one the change button
    // opens.
    AllaProssimaFinestra<frmChangeGroup>([](frmChangeGroup *d) {
        d->cbGruppo[3]->setCurrentText(QStringLiteral("Nasdaq"));
        d->OKButton->click();
    });
    registro.cmdChange->click();
    // Column 8 is the fourth group. Column 6, the second group, held 'NASDAQ' and is now empty,
    // because OK wrote what the dialog showed.
    EXPECT_EQ(registro.dbgTitoli->item(1, 8)->text(), QStringLiteral("Nasdaq"));
    EXPECT_EQ(registro.dbgTitoli->item(1, 6)->text(), QString());
}
