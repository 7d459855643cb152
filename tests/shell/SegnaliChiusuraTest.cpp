// A signal that comes before the program is up, while the waiting exchange
// files are imported: the import stops as on Cancel, nothing of it stays in
// the archive, and the start-up learns that the program is to end.
#include "AmbienteShell.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include "dataimport/CartellaImportazione.h"
#include "shell/Progress_TS.h"
#include "shell/SegnaliChiusura.h"
#include "shell/frmPrincipale.h"
#include <QDate>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <csignal>

namespace {
QByteArray fileDiScambio(int righe)
{
    QByteArray testo = "DNTVCOLH\r\n";
    for (int i = 0; i < righe; ++i)
        testo += QDate(2001, 1, 1).addDays(i).toString(Qt::ISODate).toLatin1() + ",Titolo,T,1000,10.5,10.25,10,11\r\n";
    return testo;
}

class SegnaliChiusuraTest : public AmbienteShell {};
} // namespace

// The main window is made and loaded after the handlers are in place, as the
// start-up does; the signal is pending when the import of the waiting files
// starts, as one that comes during the load is.
TEST_F(SegnaliChiusuraTest, ASignalDuringTheStartUpImportStopsItAsCancelDoes)
{
    QDir(cartella->path()).mkpath("importa");
    const QByteArray inAttesa = fileDiScambio(200);
    // A hangup the test runner ignores (nohup) would stay ignored.
    struct sigaction hangup {};
    struct sigaction predefinita {};
    predefinita.sa_handler = SIG_DFL;
    sigaction(SIGHUP, &predefinita, &hangup);
    const auto ripristino = qScopeGuard([&hangup] { sigaction(SIGHUP, &hangup, nullptr); });
    for (const int segnale : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(segnale);
        cartella->scrivi("importa/a.dat", inAttesa);
        messaggi.messaggi.clear();
        {
            SegnaliChiusura segnali;
            frmPrincipale &w = ApriPrincipale();
            ::raise(segnale);
            {
                Progress_TS progresso;
                progresso.show();
                EXPECT_ANY_THROW(CartellaImportazione::ImportaCartellaDati(cartella->path(), progresso));
            }
            EXPECT_TRUE(segnali.Richiesta());
            EXPECT_TRUE(w.Compiti().ChiusuraRichiesta());
            EXPECT_FALSE(w.Compiti().InCorso());
            w.close(); // as the start-up then does
        }
        // No end of import, no box left waiting.
        EXPECT_TRUE(messaggi.testi().isEmpty()) << messaggi.testi().join('|').toStdString();
        DBDati::ApriBancaDati();
        auto st = BancaDati().prepare("SELECT COUNT(*) FROM Chiusura");
        ASSERT_TRUE(st.next());
        EXPECT_EQ(st.integer(0), 0);
        QFile f(cartella->file("importa/a.dat"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), inAttesa);
    }
}
