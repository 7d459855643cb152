/*
 * Drives the new-security dialog and the download-data window through their widgets. The dialog
 * tests check the messages the fixture records and what reaches the Titolo table through conta.
 * The window test routes https links to a Browser object, then checks the link's font on hover,
 * the URL opened on click, and that the window is gone once deferred deletions run.
 */
#include "ArchivioManutenzione.h"
#include "dataimport/frmNuovoTitolo.h"
#include "dataimport/frmScaricaDati.h"
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace {
// Stands in for the system browser.
class Browser : public QObject {
    Q_OBJECT
public:
    // Every URL handed to apri, in call order.
    QList<QUrl> aperti;
public slots:
    // It is declared as a slot because QDesktopServices::setUrlHandler calls the handler by method
    // name, which needs the Q_OBJECT metadata compiled from FinestreTitoloTest.moc.
    void apri(const QUrl &url) { aperti << url; }
};

using NuovoTitoloTest = ArchivioManutenzione;
} // namespace

TEST_F(NuovoTitoloTest, CodeAndNameAreRequiredThenTheSecurityIsCreated)
{
    struct Caso {
        const char *codice, *nome, *messaggio;
    };
    // Each value is blank after trimming, one per field, so each click must give exactly the
    // message for the field that is blank.
    const Caso casi[] = {
        {"  ", "Alfa", "Il codice è un campo obbligatorio"},
        {"AL", " ", "Il nome è un campo obbligatorio"},
    };
    // One dialog serves both refused cases; a refusal leaves it shown, so the same widgets are
    // filled again.
    frmNuovoTitolo f(nullptr);
    f.show();
    for (const Caso &c : casi) {
        messaggi.messaggi.clear();
        f.txtCodTitolo->setText(QString::fromUtf8(c.codice));
        f.txtNomeTitolo->setText(QString::fromUtf8(c.nome));
        f.cmdOK->click();
        EXPECT_TRUE(f.isVisible());
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(messaggi.messaggi[0].testo, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(messaggi.messaggi[0].icona, Messaggi::Icona::Informazione);
    }
    // Neither refusal wrote anything.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Titolo")), 0);
    EXPECT_EQ(f.txtCodTitolo->maxLength(), 10);
    EXPECT_EQ(f.txtNomeTitolo->maxLength(), 75);

    f.txtCodTitolo->setText(QStringLiteral("OR.PA"));
    f.txtNomeTitolo->setText(QStringLiteral("L'Oréal"));
    f.cmdOK->click();
    // A valid entry closes the dialog.
    EXPECT_FALSE(f.isVisible());
    // The doubled quote is SQL escaping, so the row holds the name L'Oréal as typed, with the code
    // in cod_yahoo.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Titolo WHERE desc_titolo = 'L''Oréal' AND cod_yahoo = 'OR.PA'")), 1);

    // Differs from the saved name only in the case of its first letter, so the duplicate check is
    // expected to ignore case. The dialog still closes, but the row count stays at 1.
    frmNuovoTitolo doppio(nullptr);
    doppio.show();
    doppio.txtCodTitolo->setText(QStringLiteral("X"));
    doppio.txtNomeTitolo->setText(QStringLiteral("l'oréal"));
    messaggi.messaggi.clear();
    doppio.cmdOK->click();
    EXPECT_FALSE(doppio.isVisible());
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Già esiste un titolo con questo nome.")});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Titolo")), 1);
}

TEST_F(NuovoTitoloTest, CancelClosesWithoutCreating)
{
    frmNuovoTitolo f(nullptr);
    f.show();
    f.txtCodTitolo->setText(QStringLiteral("BE"));
    f.txtNomeTitolo->setText(QStringLiteral("Beta"));
    // The cancel button is found by object name; the ASSERT stops the test before the click if it
    // is missing.
    ASSERT_NE(f.findChild<QPushButton *>(QStringLiteral("cmdAnnulla")), nullptr);
    f.findChild<QPushButton *>(QStringLiteral("cmdAnnulla"))->click();
    EXPECT_FALSE(f.isVisible());
    // Cancel must reject the dialog without writing a row or showing any message.
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Titolo")), 0);
    EXPECT_TRUE(messaggi.messaggi.empty());
}

TEST(ScaricaDati, HoverEnlargesTheLinkAndAClickOpensTheSiteAndCloses)
{
    Browser browser;
    // From here until unsetUrlHandler, QDesktopServices::openUrl on an https link calls
    // browser.apri instead of starting a browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "apri");
    // QPointer turns null when the window is destroyed, which the last check relies on.
    QPointer<frmScaricaDati> f = new frmScaricaDati(nullptr);
    f->show();
    QLabel *link = f->lblScaricaDati;
    EXPECT_EQ(link->text(), QString::fromLatin1(frmScaricaDati::Indirizzo));
    EXPECT_DOUBLE_EQ(link->font().pointSizeF(), 9.75);
    // At (2, 2) the pointer is inside the label, so the hover size of 12 points applies. An event
    // sent to the form at (0, 0) counts as leaving, and the size becomes 10 points, not the
    // starting 9.75.
    QMouseEvent muovi(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(link, &muovi);
    EXPECT_DOUBLE_EQ(link->font().pointSizeF(), 12);
    QMouseEvent fuori(QEvent::MouseMove, QPointF(0, 0), QPointF(0, 0), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.data(), &fuori);
    EXPECT_DOUBLE_EQ(link->font().pointSizeF(), 10);

    // A left-button release counts as a click on the link.
    QMouseEvent clic(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(link, &clic);
    // Unset before the checks, so a failed expectation cannot leave the handler set for later
    // tests.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(browser.aperti, QList<QUrl>{QUrl(QString::fromLatin1(frmScaricaDati::Indirizzo))});
    // The window deletes itself after the click through a deferred deletion; posting
    // DeferredDelete events runs it now so the QPointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
}

#include "FinestreTitoloTest.moc"
