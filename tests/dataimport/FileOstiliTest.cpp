// Hostile files and a failing archive: bounded logs and memory, dates outside
// the archive, faults of the archive told apart from bad rows.
#include "ArchivioImport.h"
#include "core/BloccoArchivio.h"
#include "core/Formato.h"
#include "dataimport/CartellaImportazione.h"
#include "dataimport/ErroreImportazione.h"
#include "dataimport/ImportaDati.h"
#include "dataimport/LettoreBinario.h"
#include "dataimport/Metastock.h"
#include "dataimport/RegistroImportazione.h"
#include <QDir>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes(); // the sanitizer's own count of live bytes
#else
#include <malloc.h>
#endif

namespace {
// Heap bytes in use now, as the allocator of this build counts them.
int64_t memoriaInUso()
{
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 m = mallinfo2();
    return static_cast<int64_t>(m.uordblks + m.hblkhd);
#endif
}

// Resident memory of this process from /proc: now, and its peak since the
// last reset (a freed buffer no longer shows in the heap, but it did in the peak).
int64_t residente(const char *voce)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray &riga : f.readAll().split('\n'))
        if (riga.startsWith(voce))
            return riga.mid(static_cast<qsizetype>(std::strlen(voce))).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}
bool azzeraPicco()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// Samples the heap at every step the import reports: its peak over the run.
class ProgressoMemoria : public ProgressoMuto {
public:
    void StepEseguiti(int64_t) override { picco = std::max(picco, memoriaInUso()); }
    int64_t picco = 0;
};

// Bytes with no structure: lines of any length, any byte, no field that reads.
QByteArray spazzatura(qsizetype dimensione, unsigned seme)
{
    std::mt19937 caso(seme);
    QByteArray testo(dimensione, Qt::Uninitialized);
    for (char &c : testo)
        c = static_cast<char>(caso() & 0xff);
    return testo;
}

const QString kStrumento = QStringLiteral(VELARIX_BINARY_DIR "/app/velarix-importa");
} // namespace

class FileOstiliTest : public ArchivioImport {
protected:
    ImportaDati::Esito importaFile(const QByteArray &contenuto, Progresso &progresso)
    {
        dir.scrivi("f.dat", contenuto);
        Importa w(BancaDati());
        ImportaDati importa(w);
        return importa.ImportaFileDati(dir.file("f.dat"), 0, progresso);
    }
    ImportaDati::Esito importaFile(const QByteArray &contenuto)
    {
        ProgressoMuto progresso;
        return importaFile(contenuto, progresso);
    }
};

TEST_F(FileOstiliTest, IlRegistroTieneLePrimeRigheEContaLeAltre)
{
    // 20000 failing rows of 500 characters: the log keeps the first ones,
    // quoted at their first 200 characters, and counts the rest.
    const QByteArray lunga = "2004-02-31,Alfa,ALF,1,1,1,1," + QByteArray(470, '7');
    QByteArray testo = "DNTVCOLH\r\n";
    for (int i = 0; i < 20000; ++i)
        testo += lunga + "\r\n";
    const auto esito = importaFile(testo);
    EXPECT_EQ(esito.conteggio.fallite, 20000);
    EXPECT_LE(esito.log.size(), RegistroImportazione::kCaratteriMassimi + 2000);
    EXPECT_TRUE(esito.log.contains("Errore nella riga 2 del file f.dat: " + QString::fromLatin1(lunga.left(200)) + "...\r\n"));
    EXPECT_FALSE(esito.log.contains(QString::fromLatin1(lunga.left(201))));
    const qsizetype mostrate = esito.log.count("Errore nella riga ");
    EXPECT_GT(mostrate, 1000);
    EXPECT_TRUE(esito.log.contains(QStringLiteral("Altre %1 righe del registro non sono mostrate.\r\n")
                                       .arg(Formato::Conteggio(2 * (20000 - mostrate)))));
    EXPECT_TRUE(esito.log.contains(" -- Fine Importazione File: "));
}

TEST_F(FileOstiliTest, UnNomeLungoSiTagliaNelRegistroMaiNeiDati)
{
    const QString nome = QString(3000, QLatin1Char('N'));
    const auto esito = importaFile("DNTVCOLH\r\n2004-01-05," + nome.toLatin1() + ",ALF,3000000000,1,1,1,1\r\n");
    EXPECT_EQ(esito.conteggio.fallite, 0);
    EXPECT_EQ(valore("SELECT desc_titolo FROM Titolo WHERE cod_yahoo = 'ALF'").toString(), nome);
    EXPECT_TRUE(esito.log.contains("Titolo: " + nome.left(200) + "... Data:2004-01-05."));
}

TEST_F(FileOstiliTest, CentoMegaDiSpazzaturaInMemoriaLimitata)
{
    // The file's bytes are on disk only; the heap in use during the import
    // stays below a fixed bound whatever the file's size.
    const QByteArray testo = spazzatura(100 << 20, 14);
    dir.scrivi("f.dat", testo);
    ProgressoMemoria progresso;
    const int64_t prima = memoriaInUso();
    Importa w(BancaDati());
    ImportaDati importa(w);
    const auto esito = importa.ImportaFileDati(dir.file("f.dat"), 0, progresso);
    const int64_t crescita = progresso.picco - prima;
    std::printf("heap growth over a 100 MB garbage import: %.1f MB\n", static_cast<double>(crescita) / (1 << 20));
    EXPECT_LT(crescita, int64_t(200) << 20);
    EXPECT_GT(esito.conteggio.fallite, 100000);
    EXPECT_EQ(conta("Chiusura"), 0);
}

TEST_F(FileOstiliTest, DateCheLArchivioNonTiene)
{
    const struct { const char *data; bool valida; } casi[] = {
        {"-0001-01-01", false}, {"0001-01-01", false}, {"1799-12-31", false}, {"1800-01-01", true},
        {"2999-12-31", true},   {"3000-01-01", false}, {"9999-12-31", false},
    };
    for (const auto &c : casi) {
        EXPECT_EQ(ImportaDati::LeggiData(QString::fromLatin1(c.data)).isValid(), c.valida) << c.data;
        const auto esito = importaFile("DNTVCOLH\r\n" + QByteArray(c.data) + ",Alfa,ALF,1,1,1,1,1\r\n");
        EXPECT_EQ(esito.conteggio.fallite, c.valida ? 0 : 1) << c.data;
        if (!c.valida)
            EXPECT_TRUE(esito.log.contains("Codice errore: 13:Data non valida: " + QString::fromLatin1(c.data)))
                << c.data << "\n" << esito.log.toStdString();
    }
    EXPECT_EQ(conta("Giorno"), 2);
}

TEST_F(FileOstiliTest, UnGuastoDellArchivioFermaIlFileENonRinomina)
{
    // Read-only (8), full (13), locked by another connection (5): the file
    // stays as it was and the message speaks of the archive, not of rows.
    QByteArray testo = "DNTVCOLH\r\n";
    for (int i = 0; i < 3000; ++i)
        testo += QDate(2000, 1, 1).addDays(i).toString(Qt::ISODate).toLatin1() + ",Alfa,ALF,1,1,1,1,1\r\n";
    const struct { const char *nome; const char *pragma; bool bloccato; int numero; const char *rimedio; } casi[] = {
        {"sola lettura", "PRAGMA query_only = ON", false, 8, "L'archivio è di sola lettura"},
        {"disco pieno", "PRAGMA max_page_count = 40", false, 13, "Il disco dell'archivio è pieno"},
        {"bloccato", nullptr, true, 5, "L'archivio è bloccato da un altro programma"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        messaggi.messaggi.clear();
        QDir(dir.path()).mkpath("importa");
        dir.scrivi("importa/a.dat", testo);
        SqlConnection db;
        db.open(dir.file("dati/veldati.mdb"));
        if (c.pragma)
            db.exec(QString::fromLatin1(c.pragma));
        SqlConnection altro;
        if (c.bloccato) {
            altro.open(dir.file("dati/veldati.mdb"));
            altro.exec("BEGIN IMMEDIATE");
        }
        ProgressoMuto progresso;
        const auto esito = CartellaImportazione::ImportaCartellaDati(dir.path(), progresso, db);
        EXPECT_FALSE(esito.mostraLog);
        EXPECT_EQ(esito.righeFallite, 0);
        EXPECT_EQ(QDir(dir.file("importa")).entryList(QDir::Files), QStringList({"a.dat"}));
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        const QString &m = messaggi.messaggi[0].testo;
        EXPECT_TRUE(m.contains("Archivio: " + QDir::toNativeSeparators(dir.file("dati/veldati.mdb")))) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("\n%1 ").arg(c.numero))) << m.toStdString();
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.rimedio))) << m.toStdString();
        EXPECT_FALSE(m.contains("righe")) << m.toStdString();
        EXPECT_EQ(conta("Chiusura"), 0);
    }
}

TEST_F(FileOstiliTest, LoStrumentoStampaIlRegistroOltreIlByteNullo)
{
    DBDati::ChiudiBancaDati();
    dir.scrivi("f.dat", QByteArray("DNTVCOLH\r\n2004-02-31,Al\0fa,ALF,1,1,1,1,1\r\n", 42));
    dir.scrivi("g.dat", "DNTVCOLH\r\n2004-01-05,Beta,BET,1,1,1,1,1\r\n2004-01-05,Gamma,GAM,1,1,1,1,1\r\n");
    QProcess p;
    p.start(kStrumento, {dir.file("dati"), dir.file("f.dat"), dir.file("g.dat")});
    ASSERT_TRUE(Terminato(p));
    const QByteArray uscita = p.readAllStandardOutput();
    EXPECT_TRUE(uscita.contains(QByteArray("Al\0fa,ALF,1,1,1,1,1\r\n", 21))) << uscita.toStdString();
    // In the program's language, as the program logs it, with each file's counts.
    EXPECT_TRUE(uscita.contains("Line not imported. Error code: 13")) << uscita.toStdString();
    EXPECT_TRUE(uscita.contains(" -- Import finished for file: "));
    EXPECT_TRUE(uscita.contains("f.dat\r\nLines read: 1. Imported: 0. Not imported because of an error: 1.\r\n"))
        << uscita.toStdString();
    EXPECT_TRUE(uscita.contains("g.dat\r\nLines read: 2. Imported: 2. Not imported because of an error: 0. "
                                "Prices of 2 securities on 1 day.\r\n"))
        << uscita.toStdString();
}

TEST_F(FileOstiliTest, UnSecondoProgrammaTrovaLArchivioInUso)
{
    DBDati::ChiudiBancaDati();
    dir.scrivi("f.dat", "DNTVCOLH\r\n2004-01-05,Alfa,ALF,1,1,1,1,1\r\n");
    BloccoArchivio primo(dir.file("dati"));
    ASSERT_TRUE(primo.Prendi());
    QProcess p;
    p.start(kStrumento, {dir.file("dati"), dir.file("f.dat")});
    ASSERT_TRUE(Terminato(p));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains("already in use by another Velarix program"));
    DBDati::ApriBancaDati(dir.file("dati"));
    EXPECT_EQ(conta("Chiusura"), 0);
}

TEST(LettoreBinario, UnNomeConSegnapostiRestaComE)
{
    // The file name goes into the message in one pass with the numbers.
    const QString nome = QStringLiteral("/dati %2 %1/F1.DAT");
    const struct { QByteArray dati; bool lungo; } casi[] = {{"\x01", false}, {QByteArray("\x00\x80", 2), false},
                                                            {QByteArray("\x00\x00\x00\x80", 4), true}};
    for (const auto &c : casi) {
        LettoreBinario f(c.dati, nome);
        try {
            c.lungo ? (void)f.Long() : (void)f.Word();
            ADD_FAILURE() << "read";
        } catch (const ErroreImportazione &e) {
            EXPECT_TRUE(e.descrizione().contains(" file " + nome + " ")) << e.descrizione().toStdString();
        }
    }
}

TEST_F(FileOstiliTest, UnaRigaSenzaFineNonRiempieLaMemoria)
{
    // 30 MB without a line break between two good rows: the reader keeps a
    // bounded part of it, the line fails, the rows around it go in.
    const QByteArray testo = "DNTVCOLH\r\n2004-01-05,Alfa,ALF,1,1,1,1,1\r\n" + QByteArray(30 << 20, '9') +
                             "\r\n2004-01-06,Alfa,ALF,1,1,1,1,1\r\n";
    ProgressoMemoria progresso;
    const int64_t prima = memoriaInUso();
    const auto esito = importaFile(testo, progresso);
    EXPECT_LT(progresso.picco - prima, int64_t(20) << 20);
    EXPECT_EQ(esito.conteggio.fallite, 1);
    EXPECT_TRUE(esito.log.contains("La riga è più lunga di 1048576 byte")) << esito.log.left(2000).toStdString();
    EXPECT_EQ(conta("Chiusura"), 2);
}

TEST(Metastock, UnFileDiPrezziEnormeSiLeggeSoloFinDoveServe)
{
    // Two records declared, then 200 MB of nothing: only the declared part is read.
    CartellaTemporanea dir;
    QFile f(dir.file("F1.DAT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\x05\x00\x02\x00", 4));
    ASSERT_TRUE(f.resize(200 << 20));
    f.close();
    ASSERT_TRUE(azzeraPicco());
    const int64_t prima = residente("VmRSS:");
    const FileDatiMetastock dati = Metastock::LeggiFileDati(dir.file("F1.DAT"));
    const int64_t picco = residente("VmHWM:");
    ASSERT_GT(prima, 0);
    EXPECT_LT(picco - prima, int64_t(100) << 20);
    EXPECT_EQ(dati.ultimoRecord, 2);
    EXPECT_EQ(dati.record.size(), 1u);
}

// The tool reads CR line ends as the program does, and a file with no data
// row is a failure, not a silent success.
TEST_F(FileOstiliTest, LoStrumentoLeggeIFineRigaCREFallisceSenzaRighe)
{
    DBDati::ChiudiBancaDati();
    const struct { const char *testo; int uscita; int righe; } casi[] = {
        {"DNTVCOLH\r2004-01-05,Alfa,ALF,1,1,1,1,1\r2004-01-06,Alfa,ALF,1,1,1,1,1", 0, 2},
        {"DNTVCOLH\r\n", 1, 2}, // nothing added
    };
    for (const auto &c : casi) {
        dir.scrivi("f.dat", c.testo);
        QProcess p;
        p.start(kStrumento, {dir.file("dati"), dir.file("f.dat")});
        ASSERT_TRUE(Terminato(p));
        EXPECT_EQ(p.exitCode(), c.uscita) << c.testo;
        if (c.uscita != 0)
            EXPECT_TRUE(p.readAllStandardError().contains("no data line")) << c.testo;
        DBDati::ApriBancaDati(dir.file("dati"));
        EXPECT_EQ(conta("Chiusura"), c.righe) << c.testo;
        DBDati::ChiudiBancaDati();
    }
}
