/*
 * Exercises the daily-values window of a security and its single-value editor against a small
 * archive. Rows are shown in the Italian locale, a cell is edited through frmModificaDato, and the
 * edited range is written back with ValoriTitolo. A trigger on Chiusura records each updated row
 * in a Scritte table, so tests count how many rows a save really rewrote. risposta must be called
 * before the action that opens the editor, because it sets up the handling of the next
 * frmModificaDato.
 */
#include "ArchivioManutenzione.h"
#include "dataimport/ValoriTitolo.h"
#include "dataimport/frmModificaDato.h"
#include "dataimport/frmValoreTitolo.h"
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {
class ValoriTest : public ArchivioManutenzione {
protected:
    void SetUp() override
    {
        ArchivioManutenzione::SetUp();
        // A name with an apostrophe and an accented letter, to check that the window title shows
        // it unchanged.
        titolo(1, QStringLiteral("L'Oréal"));
        // Security 2 gets no price rows and serves the empty case.
        titolo(2, QStringLiteral("Vuoto"));
        // Values picked for formatting: 1234.5 shows a thousands point, 1.2345 shows only two
        // decimals ("1,23") while storing all four, and a volume of 0 shows an empty cell.
        prezzo(1, QDate(2026, 2, 2), 1234.5, 1.2345, 1, 2, 0);
        prezzo(1, QDate(2026, 2, 3), 10, 11, 9, 12, 1234567);
        prezzo(1, QDate(2026, 2, 4), 20, 21.4567, 19, 22, 500);
        prezzo(1, QDate(2026, 2, 5), 30, 31, 29, 32, 700);
        // Every UPDATE on Chiusura inserts the row's cod_giorno, so scritte() counts rewritten
        // rows; plain inserts are not counted.
        esegui("CREATE TABLE Scritte (giorno INTEGER)");
        esegui("CREATE TRIGGER scritta AFTER UPDATE ON Chiusura BEGIN INSERT INTO Scritte VALUES (NEW.cod_giorno); END");
    }
    // Answers the next value editor with a text, or closes it from its close box.
    static void risposta(const char *testo)
    {
        // On the next value editor a null text closes it with reject, as its close box does, so
        // the cell keeps its value; any other text is typed and confirmed with OK.
        AllaProssimaFinestra<frmModificaDato>([testo](frmModificaDato *d) {
            if (testo == nullptr) {
                d->reject();
                return;
            }
            d->txtDato->setText(QString::fromUtf8(testo));
            d->cmdOK->click();
        });
    }
    int scritte() const { return conta(QStringLiteral("SELECT COUNT(*) FROM Scritte")); }
};
} // namespace

TEST_F(ValoriTest, RowsInTheLocale)
{
    frmValoreTitolo f(nullptr, 1);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Dati del Titolo: L'Oréal"));
    ASSERT_EQ(f.dbgValoreTitolo->rowCount(), 4);
    // Row 0 traced: the date 2026-02-02, 1234.5 as "1.234,5", 1.2345 as "1,23", 1 and 2 as "1,"
    // and "2,", and volume 0 as an empty cell.
    const QStringList attese{QStringLiteral("02/02/2026"), QStringLiteral("1.234,5"), QStringLiteral("1,23"),
                             QStringLiteral("1,"), QStringLiteral("2,"), QString()};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(f.dbgValoreTitolo->item(0, c)->text(), attese[c]) << c;
    EXPECT_EQ(f.dbgValoreTitolo->item(1, 5)->text(), QStringLiteral("1.234.567"));
    // Nothing has been edited yet, so there is nothing to save.
    EXPECT_FALSE(f.cmdSave->isEnabled());
    EXPECT_TRUE(messaggi.messaggi.empty());

    frmValoreTitolo vuoto(nullptr, 2);
    EXPECT_EQ(vuoto.dbgValoreTitolo->rowCount(), 0);
    // A security without rows gives an empty grid and exactly one notice.
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Non ci sono dati per il titolo specificato")});
    EXPECT_FALSE(vuoto.cmdSave->isEnabled());
}

TEST_F(ValoriTest, EditorStartsFromTheTypedDigitOrTheOldValue)
{
    // Each case holds the key that opened the editor, the text the editor must start from and
    // whether that text is selected.
    struct Caso {
        QChar tasto;
        const char *atteso;
        bool selezionato;
    };
    // A digit or the comma replaces the old value and starts the text with that key; any other
    // key, such as 'x', keeps the old value selected, ready to be typed over.
    for (const Caso &c : {Caso{u'7', "7", false}, Caso{u',', ",", false}, Caso{u'x', "1234,5", true}}) {
        frmModificaDato d(nullptr);
        d.setDato(QStringLiteral("1234,5"));
        d.setCarattere(c.tasto);
        d.show();
        EXPECT_EQ(d.txtDato->text(), QString::fromUtf8(c.atteso));
        EXPECT_EQ(d.txtDato->hasSelectedText(), c.selezionato);
        d.txtDato->setText(QStringLiteral("99"));
        // Escape does not close the editor; it puts the old value back in the field.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &esc);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.txtDato->text(), QStringLiteral("1234,5"));
        d.txtDato->setText(QStringLiteral("98"));
        // Closing from the close box discards the typed 98, so Dato() returns the value the editor
        // was given.
        d.reject(); // the close box
        EXPECT_EQ(d.Dato(), QStringLiteral("1234,5"));
    }
}

TEST_F(ValoriTest, EditorIsWideEnoughForItsWholeTitle)
{
    // The editor's titles in both languages, and a long one.
    for (const char *titolo : {"Open of 03.01.2000", "Valore Apertura 03/01/2000",
                               "Valore Volume del giorno lunghissimo 31/12/2099"}) {
        frmModificaDato d(nullptr);
        d.setDescrizione(QString::fromUtf8(titolo));
        d.show();
        // The dialog must be wider than its title both in the MDI title bar font and in its own
        // font, so none of the three titles is cut.
        for (const QFont &f : {QApplication::font("QMdiSubWindowTitleBar"), d.font()})
            EXPECT_GT(d.width(), QFontMetrics(f).horizontalAdvance(d.windowTitle())) << titolo;
    }
}

TEST_F(ValoriTest, EditedRangeIsSavedWholeWithoutCuttingStoredDecimals)
{
    frmValoreTitolo f(nullptr, 1);
    // Column 0 holds the date and opens no editor, which is why no answer is set up before this
    // call.
    f.ModificaValore(2, 0, u'5'); // the date column: nothing
    risposta("40");
    f.ModificaValore(2, 1, u'4');
    EXPECT_EQ(f.dbgValoreTitolo->item(2, 1)->text(), QStringLiteral("40"));
    EXPECT_TRUE(f.cmdSave->isEnabled());
    // The editor is closed without an answer, so the cell keeps its formatted "1,".
    risposta(nullptr);
    f.ModificaValore(0, 3, u'1');
    EXPECT_EQ(f.dbgValoreTitolo->item(0, 3)->text(), QStringLiteral("1,"));
    // The answer equals the text the editor offers, so it is no change and the cell keeps its
    // locale form.
    risposta("1234,5"); // the value as the editor offers it: no change
    f.ModificaValore(0, 1, u'a');
    EXPECT_EQ(f.dbgValoreTitolo->item(0, 1)->text(), QStringLiteral("1.234,5"));
    // "1234,50" differs as text from what was offered, so it counts as an edit and the cell shows
    // the typed text.
    risposta("1234,50"); // the same value typed: a change
    f.ModificaValore(0, 1, u'a');
    EXPECT_EQ(f.dbgValoreTitolo->item(0, 1)->text(), QStringLiteral("1234,50"));
    // The edited range spans rows 0 to 2, including row 1, which was never touched.
    EXPECT_EQ(f.PrimaRigaModificata(), 0);
    EXPECT_EQ(f.UltimaRigaModificata(), 2);

    f.cmdSave->click();
    EXPECT_FALSE(f.cmdSave->isEnabled());
    // Three rewritten rows: the whole range 0 to 2, row 1 included; row 3, outside the range, is
    // not written.
    EXPECT_EQ(scritte(), 3);
    EXPECT_DOUBLE_EQ(letto(1, "2026-02-04", "Apertura"), 40);
    // The closes of rows 2 and 0 keep their four stored decimals although the grid shows two, and
    // "1234,50" is stored as 1234.5.
    EXPECT_DOUBLE_EQ(letto(1, "2026-02-04", "Chiusura"), 21.4567);
    EXPECT_DOUBLE_EQ(letto(1, "2026-02-02", "Chiusura"), 1.2345);
    EXPECT_DOUBLE_EQ(letto(1, "2026-02-02", "Apertura"), 1234.5);
    EXPECT_DOUBLE_EQ(letto(1, "2026-02-02", "QtaScambiate"), 0);
    EXPECT_DOUBLE_EQ(letto(1, "2026-02-03", "QtaScambiate"), 1234567);
    EXPECT_DOUBLE_EQ(letto(1, "2026-02-05", "Apertura"), 30);
    EXPECT_EQ(messaggi.messaggi.size(), 0u);
}

TEST_F(ValoriTest, ValuesThatCannotBeStoredAreRefusedAndNothingIsWritten)
{
    struct Caso {
        int colonna;
        const char *testo, *messaggio;
    };
    // One case per refusal: a word where a number is due, a volume beyond the allowed range, and
    // an open price beyond it.
    const Caso casi[] = {
        {2, "dieci", "Il valore Chiusura del 03/02/2026 non è un numero: nulla è stato salvato."},
        {5, "3000000000", "Il valore Volume del 03/02/2026 è fuori dai limiti ammessi: nulla è stato salvato."},
        {1, "1e300", "Il valore Apertura del 03/02/2026 è fuori dai limiti ammessi: nulla è stato salvato."},
    };
    for (const Caso &c : casi) {
        // A fresh ValoriTitolo per case. Row 0 gets a valid change and row 1 the bad value; Salva
        // over rows 0 to 1 must return false and write neither row, as the checks after the loop
        // confirm.
        ValoriTitolo v(1);
        auto righe = v.Carica();
        righe[0].celle[1] = QStringLiteral("5");
        righe[1].celle[static_cast<size_t>(c.colonna)] = QString::fromUtf8(c.testo);
        messaggi.messaggi.clear();
        EXPECT_FALSE(v.Salva(righe, 0, 1)) << c.testo;
        EXPECT_EQ(messaggi.testi(), QStringList{QString::fromUtf8(c.messaggio)});
    }
    // Not even the valid row 0 was stored in any case, and its open is still the original 1234.5.
    EXPECT_EQ(scritte(), 0);
    EXPECT_DOUBLE_EQ(letto(1, "2026-02-02", "Apertura"), 1234.5);
}
