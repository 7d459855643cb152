#include "ArchivioProva.h"
#include "core/FileGruppoLavoro.h"
#include <QDir>
#include <QFile>
#include <sqlite3.h>

namespace {
class DBDatiTest : public ArchivioProva {};
} // namespace

TEST_F(DBDatiTest, LeggiVersioneBancaDati)
{
    struct Caso { const char *preparazione; const char *attesa; };
    const Caso casi[] = {
        {"", "1.3"},
        {"INSERT INTO Versione VALUES ('1.10', ''), ('1.2', '')", "1.3"},  // text maximum
        {"INSERT INTO Versione VALUES ('2.0', '')", "2.0"},
        {"DELETE FROM Versione", "1.0"},
        {"DROP TABLE Versione", "1.0"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.preparazione);
        CartellaTemporanea d;
        CreaArchivioVuoto(d.path());
        DBDati::ApriBancaDati(d.path());
        BancaDati().exec(QString::fromLatin1(c.preparazione));
        EXPECT_EQ(DBDati::LeggiVersioneBancaDati(), c.attesa);
    }
    DBDati::ChiudiBancaDati();
    EXPECT_EQ(DBDati::LeggiVersioneBancaDati(), "1.0");
    DBDati::ChiudiBancaDati();  // closing a closed archive does nothing
}

TEST_F(DBDatiTest, MissingFilesShowOneMessageAndLeaveTheArchiveClosed)
{
    DBDati::ChiudiBancaDati();
    for (const char *mancante : {"veldati.mdb", "Velarix.MDW", ""}) {
        CartellaTemporanea d;
        const QString cartella = *mancante ? d.path() : d.file(QStringLiteral("dati"));
        if (*mancante) {
            CreaArchivioVuoto(cartella);
            QFile::remove(d.file(QString::fromLatin1(mancante)));
        }
        messaggi.messaggi.clear();
        DBDati::ApriBancaDati(cartella);
        EXPECT_FALSE(BancaDati().isOpen()) << mancante;
        EXPECT_EQ(messaggi.testi(), QStringList{"Veldati.mdb non trovato. Consultare le FAQ sul sito di Velarix"});
        EXPECT_EQ(messaggi.messaggi.at(0).icona, Messaggi::Icona::Nessuna);
    }
}

TEST_F(DBDatiTest, ALoginThatDoesNotMatchTheWorkgroupFails)
{
    DBDati::ChiudiBancaDati();
    const LoginArchivio giusto = LoginArchivio::corrente();
    struct Caso { LoginArchivio login; bool apre; };
    const Caso casi[] = {
        {giusto, true},
        {{giusto.utente.toUpper(), giusto.password}, true},   // user names ignore case
        {{giusto.utente, giusto.password.toUpper()}, false},  // passwords do not
        {{giusto.utente, giusto.password + "x"}, false},
        {{QStringLiteral("altro"), giusto.password}, false},
        {{giusto.utente, QString()}, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(qPrintable(c.login.utente + "/" + c.login.password));
        if (c.apre) {
            EXPECT_NO_THROW(DBDati::ApriBancaDati(dir.path(), c.login));
        } else {
            try {
                DBDati::ApriBancaDati(dir.path(), c.login);
                ADD_FAILURE() << "opened";
            } catch (const DbError &e) {
                EXPECT_EQ(e.numero(), 3029);
            }
        }
        EXPECT_EQ(BancaDati().isOpen(), c.apre);
        DBDati::ChiudiBancaDati();
    }
    EXPECT_TRUE(messaggi.messaggi.empty());
}

TEST_F(DBDatiTest, TheWorkgroupFileHoldsNoPassword)
{
    const LoginArchivio login{QStringLiteral("utente"), QStringLiteral("segretissima")};
    FileGruppoLavoro::Scrivi(dir.file(QStringLiteral("g.mdw")), login);
    QFile f(dir.file(QStringLiteral("g.mdw")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray testo = f.readAll();
    EXPECT_FALSE(testo.contains("segretissima"));
    EXPECT_FALSE(testo.contains(QByteArray("segretissima").toBase64()));
    EXPECT_NO_THROW(FileGruppoLavoro::Verifica(f.fileName(), login));
}

// A workgroup file copied through another system keeps its login whatever
// its line ends became.
TEST_F(DBDatiTest, TheWorkgroupFileReadsWithAnyLineEnd)
{
    const LoginArchivio login{QStringLiteral("utente"), QStringLiteral("segretissima")};
    const QString percorso = dir.file(QStringLiteral("g.mdw"));
    FileGruppoLavoro::Scrivi(percorso, login);
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray lf = f.readAll().replace("\r\n", "\n");
    f.close();
    for (const char *fine : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(QByteArray(fine).toHex().constData());
        QByteArray testo = lf;
        testo.replace("\n", fine);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testo);
        f.close();
        EXPECT_NO_THROW(FileGruppoLavoro::Verifica(percorso, login));
    }
}

TEST_F(DBDatiTest, ADamagedArchiveOrWorkgroupFailsTheOpen)
{
    DBDati::ChiudiBancaDati();
    for (const char *danneggiato : {"veldati.mdb", "Velarix.MDW"}) {
        CartellaTemporanea d;
        CreaArchivioVuoto(d.path());
        d.scrivi(QString::fromLatin1(danneggiato), QByteArray(4096, 'x'));
        EXPECT_THROW(DBDati::ApriBancaDati(d.path()), DbError) << danneggiato;
        EXPECT_FALSE(BancaDati().isOpen());
    }
}

TEST_F(DBDatiTest, UpdateScriptsJoinLinesAndFailedOnesAreKeptAndReported)
{
    CartellaTemporanea programma;
    programma.scrivi("a.msql", "CREATE TABLE Prova (n INTEGER)");
    programma.scrivi("b.msql", "INSERT INTO Prova\nVALUES (1)");  // joins to "ProvaVALUES": fails
    programma.scrivi("c.msql", "");
    programma.scrivi("d.msql", "INSERT INTO Prova \r\nVALUES (2)");
    programma.scrivi("e.msql", "INSERT INTO Assente VALUES (3)");
    programma.scrivi("e.err", "an earlier failure");
    programma.scrivi("f.msql", "INSERT INTO Prova\n VALUES\n (4)\n");
    programma.scrivi("nota.txt", "resta");

    const QStringList falliti = DBDati::EseguiScriptMsql(programma.path());

    auto st = BancaDati().prepare(QStringLiteral("SELECT group_concat(n, ',') FROM (SELECT n FROM Prova ORDER BY n)"));
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.text(0), "2,4");
    QStringList file = QDir(programma.path()).entryList(QDir::Files);
    file.sort();
    EXPECT_EQ(file, (QStringList{"b.err", "e-2.err", "e.err", "nota.txt"}));
    const QDir dir(programma.path());
    ASSERT_EQ(falliti.size(), 2);
    EXPECT_TRUE(falliti[0].startsWith(dir.filePath("b.err") + ": 1 ")) << falliti[0].toStdString();
    EXPECT_TRUE(falliti[1].startsWith(dir.filePath("e-2.err") + ": 1 ")) << falliti[1].toStdString();
    EXPECT_TRUE(falliti[1].contains("Assente")) << falliti[1].toStdString();

    EXPECT_TRUE(DBDati::EseguiScriptMsql(programma.path()).isEmpty());  // nothing left: nothing happens
    EXPECT_EQ(conta("SELECT count(*) FROM Prova"), 2);
}

TEST_F(DBDatiTest, UpdateScriptsRunInNameOrder)
{
    CartellaTemporanea programma;
    // Each script records the order it ran in; the first to run fills row 1.
    BancaDati().exec(QStringLiteral("CREATE TABLE Ordine (n INTEGER PRIMARY KEY AUTOINCREMENT, nome TEXT)"));
    for (const char *nome : {"b", "B", "a", "A", "1"})
        programma.scrivi(QString::fromLatin1(nome) + ".msql",
                         QByteArray("INSERT INTO Ordine (nome) VALUES ('") + nome + "')");
    DBDati::EseguiScriptMsql(programma.path());
    QStringList ordine;
    auto st = BancaDati().prepare(QStringLiteral("SELECT nome FROM Ordine ORDER BY n"));
    while (st.next())
        ordine << st.text(0);
    EXPECT_EQ(ordine, (QStringList{"1", "A", "B", "a", "b"}));
}

TEST_F(DBDatiTest, LeggiFileTestoJoinsLinesOfAnyEndWithoutSeparator)
{
    struct Caso { QByteArray contenuto; QString atteso; };
    const Caso casi[] = {
        {"", ""},
        {"uno", "uno"},
        {"uno\ndue\n", "unodue"},
        {"uno \r\n due\r\n", "uno  due"},
        {"\n\n", ""},
        {"uno\rdue\r", "unodue"},
        {"uno\r\rdue", "unodue"},
        {"uno\r\n\rdue\n\r", "unodue"},
    };
    for (const Caso &c : casi) {
        dir.scrivi("t.msql", c.contenuto);
        EXPECT_EQ(DBDati::LeggiFileTesto(QStringLiteral("t.msql"), dir.path()), c.atteso) << c.contenuto.constData();
    }
    EXPECT_EQ(DBDati::LeggiFileTesto(QStringLiteral("assente.msql"), dir.path()), QString());
}

// The archive runs in the plain journal: closed, it is one file that a
// bare read-only connection (as the sqlite3 shell opens it) reads whole.
TEST_F(DBDatiTest, AClosedArchiveIsOneFileThatAnyToolReads)
{
    const QString archivio = dir.file(QStringLiteral("veldati.mdb"));
    auto modo = [] {
        auto st = BancaDati().prepare(QStringLiteral("PRAGMA journal_mode"));
        return st.next() ? st.text(0) : QString();
    };
    EXPECT_EQ(modo(), QStringLiteral("delete"));
    BancaDati().exec(QStringLiteral("INSERT INTO Gruppo_Utente VALUES ('Scritto')"));
    EXPECT_TRUE(DBDati::ChiudiBancaDati());

    for (const char *accanto : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFile::exists(archivio + QLatin1String(accanto))) << accanto;
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(archivio.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM Gruppo_Utente WHERE nome_Gruppo_Utente = 'Scritto'", -1,
                                 &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(DBDatiTest, CompactionKeepsTheDataAndLeavesNoTemporaryFile)
{
    BancaDati().exec(QStringLiteral("CREATE TABLE Zavorra (t TEXT)"));
    auto ins = BancaDati().prepare(QStringLiteral("INSERT INTO Zavorra VALUES (?1)"));
    for (int i = 0; i < 200; ++i) {
        ins.bind(1, QString(1000, QLatin1Char('z')));
        ins.run();
    }
    BancaDati().exec(QStringLiteral("DELETE FROM Zavorra; INSERT INTO Gruppo_Utente VALUES ('Resta')"));
    DBDati::ChiudiBancaDati();
    const QString archivio = dir.file(QStringLiteral("veldati.mdb"));
    const qint64 prima = QFileInfo(archivio).size();

    // The unfinished copy of a stopped compaction goes; the archive is compacted all the same.
    dir.scrivi(QStringLiteral("new_veldati.mdb"), "left over by a compaction that was stopped");

    DBDati::CompattaBancaDati(dir.path());

    EXPECT_LT(QFileInfo(archivio).size(), prima);
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("new_veldati.mdb"))));
    DBDati::ApriBancaDati(dir.path());
    EXPECT_EQ(conta("SELECT count(*) FROM Gruppo_Utente WHERE nome_Gruppo_Utente = 'Resta'"), 1);
    EXPECT_EQ(DBDati::LeggiVersioneBancaDati(), "1.3");
}

TEST_F(DBDatiTest, AFailedCompactionLeavesBothFilesAsTheyWere)
{
    DBDati::ChiudiBancaDati();
    auto leggi = [](const QString &percorso) {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    CartellaTemporanea d;
    CreaArchivioVuoto(d.path());
    d.scrivi("veldati.mdb", "not an archive");

    DBDati::CompattaBancaDati(d.path());

    EXPECT_EQ(leggi(d.file(QStringLiteral("veldati.mdb"))), "not an archive");
    EXPECT_FALSE(QFile::exists(d.file(QStringLiteral("new_veldati.mdb"))));
    EXPECT_TRUE(messaggi.messaggi.empty());
}
