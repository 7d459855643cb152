// A process killed in the middle of a large exchange file leaves the archive
// whole: the earlier file fully in, the interrupted one not at all.
#include "ArchivioImport.h"
#include "dataimport/CartellaImportazione.h"
#include <QDir>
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

// Tells the test once the second file is well under way, then waits to be killed.
class ProgressoSegnale : public ProgressoMuto {
public:
    ProgressoSegnale(Tubo &tubo, int64_t soglia) : tubo_(tubo), soglia_(soglia) {}
    void StepEseguiti(int64_t passo) override
    {
        if (passo < soglia_)
            return;
        tubo_.Scrivi('x');
        for (;;)
            pause();
    }
private:
    Tubo &tubo_;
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

        Tubo tubo;
        FiglioProcesso figlio([&] {
            tubo.ChiudiLettura();
            SqlConnection db;
            if (c.apertoDalProgramma)
                DBDati::ApriBancaDati(dir.file("dati"));
            else
                db.open(dir.file("dati/veldati.mdb"));
            ProgressoSegnale progresso(tubo, primo.size() + grande.size() * 9 / 10);
            CartellaImportazione::ImportaCartellaDati(dir.path(), progresso, c.apertoDalProgramma ? BancaDati() : db);
            return 3; // never reached: the test kills it first
        });
        tubo.ChiudiScrittura();
        char x = 0;
        const bool segnalato = tubo.Leggi(x);
        const int stato = figlio.Uccidi();
        ASSERT_TRUE(segnalato) << "the import ended before the signal: " << FiglioProcesso::Descrivi(stato);
        EXPECT_TRUE(WIFSIGNALED(stato)) << FiglioProcesso::Descrivi(stato);
        EXPECT_TRUE(QFile::exists(dir.file(c.avanzo)));

        DBDati::ApriBancaDati(dir.file("dati"));
        EXPECT_EQ(valore("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        EXPECT_EQ(conta("Chiusura"), 1000);
        EXPECT_EQ(conta("Titolo"), 10);
        EXPECT_EQ(conta("Giorno"), 100);
        EXPECT_EQ(QDir(dir.file("importa")).entryList(QDir::Files), QStringList({"b.dat"}));
    }
}
