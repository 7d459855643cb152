// One long task at a time: an import in progress keeps the other writing
// commands away, and closing the program stops it cleanly first.
#include "AmbienteShell.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include "dataimport/CartellaImportazione.h"
#include "shell/Progress_TS.h"
#include "shell/frmPrincipale.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <chrono>
#include <functional>
#include <thread>

namespace {
QByteArray fileDiScambio(int righe, int primoGiorno)
{
    QByteArray testo = "DNTVCOLH\r\n";
    for (int i = 0; i < righe; ++i)
        testo += QDate(2001, 1, 1).addDays(primoGiorno + i).toString(Qt::ISODate).toLatin1() +
                 ",Titolo,T,1000,10.5,10.25,10,11\r\n";
    return testo;
}

// A progress window that runs something of the user's at a given step. What
// the action posts runs when the window next lets events run, which it does
// a few times a second: the step lingers well past that, so it runs there.
class ProgressoConAzione : public Progress_TS {
public:
    void StepEseguiti(int64_t passo) override
    {
        if (++passi == alPasso) {
            azione();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        Progress_TS::StepEseguiti(passo);
    }
    int passi = 0;
    int alPasso = -1;
    std::function<void()> azione;
};

int conta(const char *sql)
{
    auto st = BancaDati().prepare(QString::fromUtf8(sql));
    st.next();
    return st.integer(0);
}

class CompitiLunghiTest : public AmbienteShell {
protected:
    // Two exchange files waiting: the second is in hand from the 41st step.
    QString prepara()
    {
        QDir(cartella->path()).mkpath("importa");
        cartella->scrivi("importa/a.dat", fileDiScambio(30, 0));
        cartella->scrivi("importa/b.dat", secondo);
        return cartella->path();
    }
    const QByteArray secondo = fileDiScambio(60, 100);
};
} // namespace

TEST_F(CompitiLunghiTest, WritingCommandsWaitForTheImportInProgress)
{
    frmPrincipale &w = ApriPrincipale();
    w.show();
    const QString programma = prepara();
    bool abilitatiDurante = true;
    {
        ProgressoConAzione p;
        p.alPasso = 45;
        p.azione = [&] {
            abilitatiDurante = w.mnuImporta->isEnabled() || w.ImportOtherFormat->isEnabled() ||
                               w.mnuMultiMelts->isEnabled() || w.mnuOpzioni->isEnabled();
            // Pressed anyway, as from a shortcut.
            w.mnuImporta->trigger();
            w.mnuMultiMelts->trigger();
        };
        p.show();
        CartellaImportazione::ImportaCartellaDati(programma, p);
    }
    EXPECT_FALSE(abilitatiDurante);
    EXPECT_EQ(messaggi.testi(), QStringList{"L'importazione è terminata correttamente"});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Chiusura"), 90);
    // Once it has ended they are back.
    EXPECT_TRUE(w.mnuImporta->isEnabled());
    EXPECT_TRUE(w.mnuMultiMelts->isEnabled());
}

TEST_F(CompitiLunghiTest, ClosingDuringAnImportStopsItAndKeepsTheFileInHand)
{
    frmPrincipale &w = ApriPrincipale();
    w.show();
    const QString programma = prepara();
    {
        ProgressoConAzione p;
        p.alPasso = 60;
        p.azione = [&] { QTimer::singleShot(0, &w, [&w] { w.close(); }); };
        p.show();
        EXPECT_ANY_THROW(CartellaImportazione::ImportaCartellaDati(programma, p));
        EXPECT_TRUE(w.isVisible()); // the close waits for the task to end
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    ASSERT_FALSE(messaggi.testi().isEmpty());
    EXPECT_EQ(messaggi.testi().front(),
              "Un'operazione è in corso. Interromperla e chiudere il programma? Il lavoro già registrato resta "
              "nell'archivio.");
    EXPECT_EQ(messaggi.testi().size(), 1);

    // The finished file is in and gone; the one in hand is as it was.
    DBDati::ApriBancaDati(cartella->file("dati"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Chiusura"), 30);
    auto st = BancaDati().prepare(QStringLiteral("PRAGMA integrity_check"));
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.text(0), "ok");
    EXPECT_FALSE(QFile::exists(cartella->file("importa/a.dat")));
    QFile b(cartella->file("importa/b.dat"));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), secondo);
}
