/*
 * Checks how DBDati opens, versions, compacts and runs update scripts on the archive, and how
 * FileGruppoLavoro writes and verifies the workgroup login. Most tests use the fixture's open
 * archive in dir and its captured messages. Tests needing another archive close it first and build
 * one in a CartellaTemporanea with CreaArchivioVuoto. ScriptTest adds a security with three days
 * and reduces the archive to a one-line summary. A script's effect is then read as either the
 * applied or the unchanged summary, along with the connection's settings and the files left in the
 * script folder.
 */
#include "ArchivioProva.h"
#include "core/FileGruppoLavoro.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <grp.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
class DBDatiTest : public ArchivioProva {};
} // namespace

TEST_F(DBDatiTest, LeggiVersioneBancaDati)
{
    struct Caso { const char *preparazione; const char *attesa; };
    // Versions compare as text, so '1.3' outranks '1.10' at the third character. An empty Versione
    // table, or none at all, reads as 1.0.
    const Caso casi[] = {
        {"", "1.3"},
        {"INSERT INTO Versione VALUES ('1.10', ''), ('1.2', '')", "1.3"},  // text maximum
        {"INSERT INTO Versione VALUES ('2.0', '')", "2.0"},
        {"DELETE FROM Versione", "1.0"},
        {"DROP TABLE Versione", "1.0"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.preparazione);
        // Each case gets a fresh archive, so one case's changes to Versione cannot reach the next.
        CartellaTemporanea d;
        CreaArchivioVuoto(d.path());
        DBDati::ApriBancaDati(d.path());
        BancaDati().exec(QString::fromLatin1(c.preparazione));
        EXPECT_EQ(DBDati::LeggiVersioneBancaDati(), c.attesa);
    }
    DBDati::ChiudiBancaDati();
    // With no archive open, the version falls back to 1.0, as it does for a missing table.
    EXPECT_EQ(DBDati::LeggiVersioneBancaDati(), "1.0");
    DBDati::ChiudiBancaDati();  // closing a closed archive does nothing
}

TEST_F(DBDatiTest, MissingFilesShowOneMessageAndLeaveTheArchiveClosed)
{
    DBDati::ChiudiBancaDati();
    // With an empty name nothing is created, and the open targets the subfolder dati, which does
    // not exist.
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
        // Whichever file is missing, the single message names Veldati.mdb.
        EXPECT_EQ(messaggi.testi(), QStringList{"Veldati.mdb non trovato. Consultare le FAQ sul sito di Velarix"});
        EXPECT_EQ(messaggi.messaggi.at(0).icona, Messaggi::Icona::Nessuna);
    }
}

TEST_F(DBDatiTest, ALoginThatDoesNotMatchTheWorkgroupFails)
{
    DBDati::ChiudiBancaDati();
    // The fixture's archive was built with this login, so each case departs from a login known to
    // open.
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
                // Every refused login surfaces as DbError 3029 and leaves the archive closed. No
                // message may be shown, as the check after the loop requires.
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
    // Neither the plain password nor its Base64 form may appear anywhere in the file, yet Verifica
    // still accepts the login.
    EXPECT_FALSE(testo.contains("segretissima"));
    EXPECT_FALSE(testo.contains(QByteArray("segretissima").toBase64()));
    EXPECT_NO_THROW(FileGruppoLavoro::Verifica(f.fileName(), login));
}

// The login is hand-written into the settings: velarix-mkarchive keeps the
// password as it is written there, not an empty one for an unquoted comma.
TEST_F(DBDatiTest, TheWorkgroupFileTakesTheLoginAsTheSettingsHoldIt)
{
    struct Caso { const char *righe; LoginArchivio login; };
    const Caso casi[] = {
        {"UTENTEBANCADATI=mario\nPASSWORDBANCADATI=abc,123\n", {QStringLiteral("mario"), QStringLiteral("abc,123")}},
        {"UTENTEBANCADATI=rossi,mario\nPASSWORDBANCADATI=\"x, y\"\n", {QStringLiteral("rossi,mario"), QStringLiteral("x, y")}},
        {"PASSWORDBANCADATI=segreta\n", {LoginArchivio::predefinito().utente, QStringLiteral("segreta")}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.righe);
        CartellaTemporanea casa;
        // A private HOME and XDG_CONFIG_HOME make the child read this Velarix.conf rather than the
        // running user's settings.
        QDir().mkpath(casa.file(QStringLiteral("config/Velarix")));
        casa.scrivi(QStringLiteral("config/Velarix/Velarix.conf"), QByteArray("[Settaggi]\n") + c.righe);
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("HOME"), casa.path());
        ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.file(QStringLiteral("config")));
        p.setProcessEnvironment(ambiente);
        // The tool builds the archive in the folder given as its argument. A non-zero exit prints
        // the child's stderr.
        p.start(QStringLiteral(VELARIX_BINARY_DIR "/app/velarix-mkarchive"), {casa.file(QStringLiteral("dati"))});
        ASSERT_TRUE(Terminato(p));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QString gruppo = casa.file(QStringLiteral("dati/Velarix.MDW"));
        EXPECT_NO_THROW(FileGruppoLavoro::Verifica(gruppo, c.login));
        // An empty password must be refused, which shows the file holds the password from the
        // settings and not a blank one.
        EXPECT_THROW(FileGruppoLavoro::Verifica(gruppo, {c.login.utente, QString()}), DbError);
    }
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
    // The written file is first brought to plain line feeds, so every case below starts from one
    // form whatever Scrivi wrote.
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
        // One of the two files is overwritten with 4096 bytes of filler. Either must make the open
        // throw and leave the archive closed.
        d.scrivi(QString::fromLatin1(danneggiato), QByteArray(4096, 'x'));
        EXPECT_THROW(DBDati::ApriBancaDati(d.path()), DbError) << danneggiato;
        EXPECT_FALSE(BancaDati().isOpen());
    }
}

TEST_F(DBDatiTest, UpdateScriptsKeepTheirLinesAndFailedOnesAreKeptAndReported)
{
    CartellaTemporanea programma;
    // Script a creates the table the others fill, c is empty, and d ends a line with CR LF. Script
    // e names a missing table and already has an e.err beside it. nota.txt is not a script at all.
    programma.scrivi("a.msql", "CREATE TABLE Prova (n INTEGER)");
    programma.scrivi("b.msql", "INSERT INTO Prova\nVALUES (1)");
    programma.scrivi("c.msql", "");
    programma.scrivi("d.msql", "INSERT INTO Prova \r\nVALUES (2)");
    programma.scrivi("e.msql", "INSERT INTO Assente VALUES (3)");
    programma.scrivi("e.err", "an earlier failure");
    programma.scrivi("f.msql", "INSERT INTO Prova\n VALUES\n (4)\n");
    programma.scrivi("nota.txt", "resta");

    const QStringList falliti = DBDati::EseguiScriptMsql(programma.path());

    auto st = BancaDati().prepare(QStringLiteral("SELECT group_concat(n, ',') FROM (SELECT n FROM Prova ORDER BY n)"));
    ASSERT_TRUE(st.next());
    // The result 1,2,4 shows that a ran before b, d and f, that statements spanning LF or CR LF
    // lines ran, and that e wrote nothing.
    EXPECT_EQ(st.text(0), "1,2,4");
    QStringList file = QDir(programma.path()).entryList(QDir::Files);
    file.sort();
    // Scripts that ran, the empty one included, are gone. The failed e.msql is kept as e-2.err
    // because e.err was taken, and other files stay untouched.
    EXPECT_EQ(file, (QStringList{"e-2.err", "e.err", "nota.txt"}));
    const QDir dir(programma.path());
    ASSERT_EQ(falliti.size(), 1);
    // The report begins with the kept file's path followed by ': 1 ', and carries the error text
    // naming the missing table.
    EXPECT_TRUE(falliti[0].startsWith(dir.filePath("e-2.err") + ": 1 ")) << falliti[0].toStdString();
    EXPECT_TRUE(falliti[0].contains("Assente")) << falliti[0].toStdString();

    EXPECT_TRUE(DBDati::EseguiScriptMsql(programma.path()).isEmpty());  // nothing left: nothing happens
    EXPECT_EQ(conta("SELECT count(*) FROM Prova"), 3);
}

TEST_F(DBDatiTest, UpdateScriptsRunInNameOrder)
{
    CartellaTemporanea programma;
    // Each script records the order it ran in; the first to run fills row 1.
    BancaDati().exec(QStringLiteral("CREATE TABLE Ordine (n INTEGER PRIMARY KEY AUTOINCREMENT, nome TEXT)"));
    // Names that differ only in case show the order is by character code: the digit first, then
    // capitals, then lower case.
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

// A security with three days, and what the scripts below change of it.
class ScriptTest : public DBDatiTest {
protected:
    void SetUp() override
    {
        DBDatiTest::SetUp();
        riempi();
    }
    static void riempi()
    {
        titolo(1, QStringLiteral("Alfa"));
        for (int g = 1; g <= 3; ++g)
            prezzo(1, QDate(2024, 3, g), g, g, g, g, g);
    }
    static std::string archivio()
    {
        // Three counts go into one string, so a whole outcome compares with one EXPECT_EQ. The two
        // expected strings show the QtaDati total falls to 0 once the Chiusura rows are deleted.
        const int gruppi =
            conta(QStringLiteral("SELECT count(*) FROM Gruppo_Utente WHERE nome_Gruppo_Utente = 'Preferiti'"));
        const int righe = conta(QStringLiteral("SELECT count(*) FROM Chiusura"));
        const int statistica = conta(QStringLiteral("SELECT coalesce(sum(QtaDati), 0) FROM Statistica_Titolo"));
        return std::to_string(gruppi) + " gruppi, " + std::to_string(righe) + " righe, statistica " +
               std::to_string(statistica);
    }
    // How the connection writes.
    static std::string connessione()
    {
        QString s;
        // These are the settings a script could change and leave behind: journal mode, foreign
        // keys, recursive triggers, the number of attached databases, and whether a transaction is
        // still open.
        for (const char *sql : {"PRAGMA journal_mode", "PRAGMA foreign_keys", "PRAGMA recursive_triggers",
                                "SELECT count(*) FROM pragma_database_list"}) {
            auto st = BancaDati().prepare(QString::fromLatin1(sql));
            s += (st.next() ? st.text(0) : QStringLiteral("?")) + u' ';
        }
        return (s + (BancaDati().inTransaction() ? QStringLiteral("in una transazione") : QString())).toStdString();
    }
    // One script run on a fresh archive, left open: applied whole, or, with
    // an error that names errore, nothing changed and the script kept as failed.
    void provaScript(const QByteArray &script, const char *errore)
    {
        SCOPED_TRACE(script.constData());
        CartellaTemporanea dati, programma;
        // The fixture archive is closed and a fresh one is built and refilled, so each case starts
        // from invariato whatever earlier cases did.
        DBDati::ChiudiBancaDati();
        CreaArchivioVuoto(dati.path());
        DBDati::ApriBancaDati(dati.path());
        riempi();
        programma.scrivi("a.msql", script);
        const QStringList falliti = DBDati::EseguiScriptMsql(programma.path());
        EXPECT_EQ(archivio(), errore ? invariato : applicato);
        ASSERT_EQ(falliti.size(), errore ? 1 : 0) << qPrintable(falliti.join(u'\n'));
        if (errore)
            EXPECT_TRUE(falliti[0].contains(QString::fromUtf8(errore))) << qPrintable(falliti[0]);
        // An applied script leaves the folder empty; a failed one stays behind as a.err.
        EXPECT_EQ(QDir(programma.path()).entryList(QDir::Files), errore ? QStringList{"a.err"} : QStringList());
    }
    const std::string invariato = "0 gruppi, 3 righe, statistica 3";
    const std::string applicato = "1 gruppi, 0 righe, statistica 0";
};

TEST_F(ScriptTest, AFailedScriptChangesNothingAndOnceFixedRunsOnce)
{
    CartellaTemporanea programma;
    const QByteArray corretto =
        "INSERT INTO Gruppo_Utente VALUES ('Preferiti'); DELETE FROM Chiusura WHERE cod_titolo = 1;";
    // The first two statements succeed before the third fails, yet archivio must read unchanged,
    // so the script counts as one unit.
    programma.scrivi("a.msql", corretto + " INSERT INTO Nonesiste VALUES (1);");
    const QStringList falliti = DBDati::EseguiScriptMsql(programma.path());
    ASSERT_EQ(falliti.size(), 1);
    EXPECT_TRUE(falliti[0].startsWith(QDir(programma.path()).filePath("a.err") + ": 1 ")) << qPrintable(falliti[0]);
    EXPECT_TRUE(falliti[0].contains("Nonesiste")) << qPrintable(falliti[0]);
    EXPECT_EQ(archivio(), invariato);

    // The corrected script under the same name runs once and reports nothing.
    programma.scrivi("a.msql", corretto);
    EXPECT_EQ(DBDati::EseguiScriptMsql(programma.path()), QStringList());
    EXPECT_EQ(archivio(), applicato);
}

// A script is read line by line as its author wrote it: a comment ends at
// its line, a statement may span lines, whatever the line ends.
TEST_F(ScriptTest, CommentsAndStatementsKeepTheirLines)
{
    const QByteArray ins = "INSERT INTO Gruppo_Utente VALUES ('Preferiti');";
    const QByteArray del = "DELETE FROM Chiusura WHERE cod_titolo = 1;";
    struct Caso {
        QByteArray script;
        const char *errore;  // nullptr: applied
    };
    const QByteArray commentoInMezzo = ins + "\n-- the prices\n" + del + "\n";
    // conCr turns every line end into a bare CR. The comment must still end there, or it would
    // swallow the DELETE and leave the script half applied.
    QByteArray conCr = commentoInMezzo, conCrLf = commentoInMezzo;
    conCr.replace('\n', '\r');
    conCrLf.replace("\n", "\r\n");
    // The byte-order mark must be skipped before the first statement. In the last case bare CRs
    // end the comment, so the INSERT into Nonesiste runs and fails; that failure is what proves
    // the CR counts as a line end.
    const Caso casi[] = {
        {commentoInMezzo, nullptr},
        {ins + "\n" + del + "\n-- the end, with no line break", nullptr},
        {"INSERT INTO Gruppo_Utente\nVALUES ('Preferiti');\nDELETE\nFROM Chiusura WHERE cod_titolo = 1;", nullptr},
        {conCr, nullptr},
        {conCrLf, nullptr},
        {"\xEF\xBB\xBF" + conCrLf, nullptr},
        {commentoInMezzo + "-- and a fault\r\nINSERT INTO Nonesiste VALUES (1);", "Nonesiste"},
        {ins + "\r-- a fault\rINSERT\rINTO Nonesiste VALUES (1);\r" + del, "Nonesiste"},
    };
    for (const Caso &c : casi) {
        provaScript(c.script, c.errore);
        DBDati::ChiudiBancaDati();
    }
}

// A script that ran must leave the folder, or the next start runs it again:
// one that cannot (a folder the program may not write) is not applied. The
// tests run as root, who writes anywhere: the run is a child that gives up
// root for the user nobody.
TEST_F(ScriptTest, AScriptThatCannotLeaveTheFolderIsNotApplied)
{
    CartellaTemporanea programma;
    programma.scrivi("a.msql",
                     "INSERT INTO Gruppo_Utente VALUES ('Preferiti'); DELETE FROM Chiusura WHERE cod_titolo = 1;");
    const QString script = programma.file(QStringLiteral("a.msql"));
    DBDati::ChiudiBancaDati();
    // Everyone may read and write the archive and its folder, where the journal goes. The script
    // folder grants no write, so the unprivileged child can open the archive but cannot rename or
    // remove a.msql.
    const auto permessi = [](const QString &f, QFile::Permissions p) { ASSERT_TRUE(QFile::setPermissions(f, p)); };
    const auto tutti = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto attraversa = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const auto scrive = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    permessi(dir.path(), tutti | attraversa | scrive); // the archive's journal is made there
    for (const char *f : {"veldati.mdb", "Velarix.MDW"})
        permessi(dir.file(QLatin1String(f)), tutti | scrive);
    permessi(programma.path(), tutti | attraversa);
    FiglioProcesso figlio([&]() -> int {
        // Supplementary groups and the group are changed before the user, because after setuid the
        // child may no longer change them. Exit code 3 marks a failed drop.
        if (getuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            return 3;
        DBDati::ApriBancaDati(dir.path());
        const QStringList falliti = DBDati::EseguiScriptMsql(programma.path());
        DBDati::ChiudiBancaDati();
        // The failure must name a.msql itself and not an .err copy, since the folder allows no
        // rename.
        return falliti.size() == 1 && falliti[0].startsWith(script + QStringLiteral(": ")) ? 0 : 1;
    });
    const int stato = figlio.Aspetta();
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0) << FiglioProcesso::Descrivi(stato);
    // Giving the owner write again lets the same script run normally afterwards.
    permessi(programma.path(), tutti | attraversa | QFile::WriteOwner);
    DBDati::ApriBancaDati(dir.path());
    // The script stayed where it was and its changes were rolled back.
    EXPECT_TRUE(QFile::exists(script));
    EXPECT_EQ(archivio(), invariato);

    EXPECT_EQ(DBDati::EseguiScriptMsql(programma.path()), QStringList());
    EXPECT_EQ(archivio(), applicato);
    EXPECT_EQ(QDir(programma.path()).entryList(QDir::Files), QStringList());
}

// A script runs as one transaction, whatever it says of transactions, and
// leaves the connection as it was.
TEST_F(ScriptTest, NothingInAScriptEscapesItsTransaction)
{
    const char *const ins = "INSERT INTO Gruppo_Utente VALUES ('Preferiti');";
    const char *const del = " DELETE FROM Chiusura WHERE cod_titolo = 1;";
    struct Caso {
        QByteArray script;
        const char *errore;  // nullptr: applied
    };
    const Caso casi[] = {
        {QByteArray("BEGIN; ") + ins + del + " /* fine */ COMMIT;", nullptr},
        {QByteArray("begin transaction; ") + ins + " end; BEGIN IMMEDIATE; " + del + " COMMIT TRANSACTION;", nullptr},
        {QByteArray("BEGIN; ") + ins + " COMMIT; " + del + " INSERT INTO Nonesiste VALUES (1);", "Nonesiste"},
        {QByteArray(ins) + " COMMIT; " + del, "chiude una transazione che non ha aperto: COMMIT"},
        {QByteArray("BEGIN; ") + ins + " BEGIN; " + del + " COMMIT;", "apre una transazione dentro un'altra: BEGIN"},
        {QByteArray("BEGIN; ") + ins + del, "non chiude la transazione"},
        {QByteArray(ins) + " ROLLBACK; " + del, "non può eseguire questa istruzione: ROLLBACK"},
        {QByteArray("SAVEPOINT s; ") + ins + " RELEASE s; " + del, "istruzione: SAVEPOINT s"},
        {QByteArray(ins) + " /* c */ release s; " + del, "istruzione: RELEASE s"},
        {QByteArray(ins) + del + " VACUUM;", "VACUUM"},
        {QByteArray(ins) + " PRAGMA journal_mode = OFF; " + del, "istruzione: PRAGMA journal_mode = OFF"},
        {QByteArray(ins) + " PRAGMA recursive_triggers = 0; " + del, "istruzione: PRAGMA recursive_triggers = 0"},
        {QByteArray(ins) + " ATTACH ':memory:' AS altro; " + del, "istruzione: ATTACH :memory:"},
        {QByteArray(ins) + QByteArray(" \0 ", 3) + del, "carattere nullo"},
        {QByteArray(ins) + " SELECT * FROM Chiusura;" + del, nullptr},
        {QByteArray(ins) + del + " INSERT OR ROLLBACK INTO Gruppo_Utente VALUES ('preferiti');", "UNIQUE"},
    };
    // This snapshot is taken once from the fixture's connection, and the connection left by every
    // script must match it.
    const std::string prima = connessione();
    for (const Caso &c : casi) {
        provaScript(c.script, c.errore);
        EXPECT_EQ(connessione(), prima);
        DBDati::ChiudiBancaDati();
    }
}

TEST_F(DBDatiTest, LeggiFileTestoKeepsEachLineEndAsALineFeed)
{
    struct Caso { QByteArray contenuto; QString atteso; };
    // CR LF, a lone CR and a lone LF each become one LF, so CR CR gives two LFs and CR LF CR gives
    // two. A leading byte-order mark is dropped, and text that is not UTF-8 is read in the Windows
    // code page.
    const Caso casi[] = {
        {"", ""},
        {"uno", "uno"},
        {"uno\ndue\n", "uno\ndue\n"},
        {"uno \r\n due\r\n", "uno \n due\n"},
        {"\n\n", "\n\n"},
        {"uno\rdue\r", "uno\ndue\n"},
        {"uno\r\rdue", "uno\n\ndue"},
        {"uno\r\n\rdue\n\r", "uno\n\ndue\n\n"},
        // As editors save it: UTF-8 with a byte-order mark, or the Windows code page.
        {"\xEF\xBB\xBF'Societ\xC3\xA0'", QStringLiteral(u"'Societ\u00E0'")},
        {"'Societ\xE0 \x80'", QStringLiteral(u"'Societ\u00E0 \u20AC'")},
    };
    for (const Caso &c : casi) {
        dir.scrivi("t.msql", c.contenuto);
        EXPECT_EQ(DBDati::LeggiFileTesto(QStringLiteral("t.msql"), dir.path()), c.atteso) << c.contenuto.constData();
    }
    // A missing file reads as an empty QString rather than an error.
    EXPECT_EQ(DBDati::LeggiFileTesto(QStringLiteral("assente.msql"), dir.path()), QString());
}

// The archive runs in the plain journal: closed, it is one file that a
// bare read-only connection (as the sqlite3 shell opens it) reads whole.
TEST_F(DBDatiTest, AClosedArchiveIsOneFileThatAnyToolReads)
{
    const QString archivio = dir.file(QStringLiteral("veldati.mdb"));
    // In SQLite's delete journal mode no -wal or -shm file is kept beside the archive.
    auto modo = [] {
        auto st = BancaDati().prepare(QStringLiteral("PRAGMA journal_mode"));
        return st.next() ? st.text(0) : QString();
    };
    EXPECT_EQ(modo(), QStringLiteral("delete"));
    BancaDati().exec(QStringLiteral("INSERT INTO Gruppo_Utente VALUES ('Scritto')"));
    // The close reports success, and it must leave no side file.
    EXPECT_TRUE(DBDati::ChiudiBancaDati());

    for (const char *accanto : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFile::exists(archivio + QLatin1String(accanto))) << accanto;
    sqlite3 *db = nullptr;
    // A bare read-only open must see the row, which shows that none of it was left in a journal.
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
    // About 200 KB of text is written and then deleted, leaving free pages for the compaction to
    // reclaim.
    for (int i = 0; i < 200; ++i) {
        ins.bind(1, QString(1000, QLatin1Char('z')));
        ins.run();
    }
    BancaDati().exec(QStringLiteral("DELETE FROM Zavorra; INSERT INTO Gruppo_Utente VALUES ('Resta')"));
    // The compaction is given the folder while the archive is closed.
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
    // The version survives the compaction along with the data.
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
    // An archive file that SQLite cannot read makes the compaction fail.
    d.scrivi("veldati.mdb", "not an archive");

    DBDati::CompattaBancaDati(d.path());

    // The bad file stays byte for byte, no copy remains, and the failure raises no message.
    EXPECT_EQ(leggi(d.file(QStringLiteral("veldati.mdb"))), "not an archive");
    EXPECT_FALSE(QFile::exists(d.file(QStringLiteral("new_veldati.mdb"))));
    EXPECT_TRUE(messaggi.messaggi.empty());
}
