// A process killed in the middle of a large exchange file leaves the archive
// whole: the earlier file fully in, the interrupted one not at all.
#include "ArchivioImport.h"
#include "dataimport/CartellaImportazione.h"
#include <QDir>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
QByteArray fileDiScambio(int righe, int titoli, int primoGiorno)
{
    QByteArray testo = "DNTVCOLH\r\n";
    testo.reserve(righe * 48);
    const QDate inizio(1990, 1, 1);
    for (int i = 0; i < righe; ++i) {
        const int t = i % titoli;
        const QDate data = inizio.addDays(primoGiorno + i / titoli);
        testo += data.toString(Qt::ISODate).toLatin1() + ",Titolo " + QByteArray::number(t) + ",T" +
                 QByteArray::number(t) + ",1000,10.5,10.25,10,11\r\n";
    }
    return testo;
}

// Tells the parent once the second file is well under way, then waits to be killed.
class ProgressoSegnale : public ProgressoMuto {
public:
    ProgressoSegnale(int fd, int64_t soglia) : fd_(fd), soglia_(soglia) {}
    void StepEseguiti(int64_t passo) override
    {
        if (passo < soglia_)
            return;
        const char c = 'x';
        [[maybe_unused]] const auto n = write(fd_, &c, 1);
        for (;;)
            pause();
    }
private:
    int fd_;
    int64_t soglia_;
};
} // namespace

class InterruzioneTest : public ArchivioImport {};

// Killed on a bare connection and on the program's own open: both write
// through the plain journal, which is rolled back when the archive is
// opened again.
TEST_F(InterruzioneTest, ProcessoUccisoAMetaFile)
{
    QDir(dir.path()).mkpath("importa");
    const QByteArray primo = fileDiScambio(1000, 10, 0);
    const QByteArray grande = fileDiScambio(100000, 20, 200);
    struct Caso { bool apertoDalProgramma; const char *avanzo; };
    for (const Caso c : {Caso{false, "dati/veldati.mdb-journal"}, Caso{true, "dati/veldati.mdb-journal"}}) {
        SCOPED_TRACE(c.avanzo);
        dir.scrivi("importa/a.dat", primo);
        dir.scrivi("importa/b.dat", grande);
        DBDati::ChiudiBancaDati();
        QDir(dir.file("dati")).removeRecursively();
        CreaArchivioVuoto(dir.file("dati"));

        int tubo[2];
        ASSERT_EQ(pipe(tubo), 0);
        const pid_t figlio = fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            close(tubo[0]);
            SqlConnection db;
            if (c.apertoDalProgramma)
                DBDati::ApriBancaDati(dir.file("dati"));
            else
                db.open(dir.file("dati/veldati.mdb"));
            ProgressoSegnale progresso(tubo[1], primo.size() + grande.size() * 9 / 10);
            CartellaImportazione::ImportaCartellaDati(dir.path(), progresso, c.apertoDalProgramma ? BancaDati() : db);
            _exit(3); // never reached: the parent kills it first
        }
        close(tubo[1]);
        char x = 0;
        const auto letti = read(tubo[0], &x, 1);
        close(tubo[0]);
        kill(figlio, SIGKILL);
        int stato = 0;
        waitpid(figlio, &stato, 0);
        ASSERT_EQ(letti, 1) << "the import ended before the signal";
        EXPECT_TRUE(WIFSIGNALED(stato));
        EXPECT_TRUE(QFile::exists(dir.file(c.avanzo)));

        DBDati::ApriBancaDati(dir.file("dati"));
        EXPECT_EQ(valore("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        EXPECT_EQ(conta("Chiusura"), 1000);
        EXPECT_EQ(conta("Titolo"), 10);
        EXPECT_EQ(conta("Giorno"), 100);
        EXPECT_EQ(QDir(dir.file("importa")).entryList(QDir::Files), QStringList({"b.dat"}));
    }
}
