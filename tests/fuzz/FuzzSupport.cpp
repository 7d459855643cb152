#include "FuzzSupport.h"
#include "core/Messaggi.h"
#include "core/SchemaArchivio.h"
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
class MessaggiMuti : public Messaggi {
public:
    Risposta mostra(const QString &, const QString &, Pulsanti pulsanti, Icona) override
    {
        return pulsanti == Pulsanti::Ok ? Risposta::Ok : Risposta::Si;
    }
    void attesa(bool) override {}
};

QTemporaryDir &temporanea()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/velarix-fuzz-XXXXXX"));
    if (!dir.isValid())
        Fuzz::Violazione("no scratch folder under TMPDIR");
    return dir;
}
} // namespace

namespace Fuzz {

void Prepara()
{
    static int argc = 1;
    static char nome[] = "velarix-fuzz";
    static char *argv[] = {nome, nullptr};
    static QCoreApplication *app = new QCoreApplication(argc, argv);
    static MessaggiMuti muti;
    static const bool fatto = (Messaggi::imposta(&muti), true);
    (void)app;
    (void)fatto;
}

QByteArray Dati(const uint8_t *dati, size_t dimensione)
{
    return QByteArray(reinterpret_cast<const char *>(dati), static_cast<qsizetype>(dimensione));
}

QByteArray PrimaRiga(QByteArray &dati)
{
    const qsizetype a = dati.indexOf('\n');
    const QByteArray riga = a < 0 ? dati : dati.left(a);
    dati = a < 0 ? QByteArray() : dati.mid(a + 1);
    return riga;
}

QString Cartella() { return temporanea().path(); }

void Svuota()
{
    // Folders too: files the program set aside (*.err) would pile up in them
    // and make every later input slower. Without Qt, whose listing and
    // files cost the Metastock target a quarter of its time.
    const QByteArray cartella = QFile::encodeName(Cartella());
    DIR *d = opendir(cartella.constData());
    if (!d)
        Violazione("cannot read the scratch folder");
    std::vector<std::string> nomi;
    while (const dirent *voce = readdir(d))
        if (std::strcmp(voce->d_name, ".") != 0 && std::strcmp(voce->d_name, "..") != 0)
            nomi.emplace_back(voce->d_name);
    for (const std::string &nome : nomi)
        if (unlinkat(dirfd(d), nome.c_str(), 0) != 0)
            QDir(QFile::decodeName(cartella + '/' + nome.c_str())).removeRecursively();
    closedir(d);
}

QString Scrivi(const QString &nome, const QByteArray &contenuto)
{
    const QString percorso = QDir(Cartella()).filePath(nome);
    const int fd = open(QFile::encodeName(percorso).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool scritto = fd >= 0;
    for (qsizetype fatto = 0; scritto && fatto < contenuto.size();) {
        const ssize_t n = write(fd, contenuto.constData() + fatto, static_cast<size_t>(contenuto.size() - fatto));
        scritto = n > 0;
        fatto += n;
    }
    if (fd < 0 || close(fd) != 0 || !scritto)
        Violazione("cannot write the input into the scratch folder");
    return percorso;
}

namespace {
// The image of the new archive, loaded into a connection as `schema`.
void carica(SqlConnection &db, const char *schema, const QByteArray &immagine)
{
    auto *byte = static_cast<unsigned char *>(sqlite3_malloc64(static_cast<sqlite3_uint64>(immagine.size())));
    if (!byte)
        Violazione("no memory for the archive");
    std::memcpy(byte, immagine.constData(), static_cast<size_t>(immagine.size()));
    if (sqlite3_deserialize(db.handle(), schema, byte, immagine.size(), immagine.size(),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK)
        Violazione("cannot load the image of the archive");
}

// One connection for the whole run: a new one would read the schema again
// for every input. The new archive sits beside it as "nuovo"; each table
// that an input may have written is emptied and refilled from there, with
// statements prepared once.
struct Archivio {
    SqlConnection db;
    std::vector<SqlStatement> svuota, riempi;
    std::optional<SqlStatement> giorni;
    int64_t modifiche = -1; // the connection's count of changed rows when last new
};

Archivio &archivio()
{
    static Archivio *a = [] {
        SqlConnection nuovo;
        nuovo.open(QStringLiteral(":memory:"), true);
        SchemaArchivio::CreaTabelle(nuovo, QStringLiteral("1.3"));
        nuovo.exec(QStringLiteral(
            "INSERT INTO Titolo (cod_titolo, cod_yahoo, desc_yahoo, desc_titolo) VALUES (1, 'SEED', 'SEED', 'SEED');"
            "INSERT INTO Profilo_Importazione (nome_profilo, tipo_profilo) VALUES ('SEED', 'PRN');"
            "INSERT INTO Profilo_Importazione_Ticker_Titolo (Nome_profilo, Ticker, cod_titolo) VALUES ('SEED', 'SEED', 1);"));
        sqlite3_int64 dimensione = 0;
        unsigned char *byte = sqlite3_serialize(nuovo.handle(), "main", &dimensione, 0);
        if (!byte)
            Violazione("cannot take the image of the archive");
        const QByteArray immagine(reinterpret_cast<const char *>(byte), static_cast<qsizetype>(dimensione));
        sqlite3_free(byte);

        auto *a = new Archivio;
        a->db.open(QStringLiteral(":memory:"), true);
        carica(a->db, "main", immagine);
        a->db.exec(QStringLiteral("ATTACH ':memory:' AS nuovo"));
        carica(a->db, "nuovo", immagine);
        // The tables with triggers last: what their triggers keep up to
        // date is empty by then, so they find nothing to change.
        auto tabelle = a->db.prepare(QStringLiteral(
            "SELECT name FROM main.sqlite_master t WHERE type = 'table'"
            " AND (name NOT LIKE 'sqlite%' OR name = 'sqlite_sequence')"
            " ORDER BY EXISTS (SELECT 1 FROM main.sqlite_master WHERE type = 'trigger' AND tbl_name = t.name), name"));
        while (tabelle.next()) {
            const QString t = u'"' + tabelle.text(0) + u'"';
            a->svuota.push_back(a->db.prepare(QStringLiteral("DELETE FROM main.") + t));
            if (a->db.prepare(QStringLiteral("SELECT 1 FROM nuovo.") + t).next())
                a->riempi.push_back(a->db.prepare(QStringLiteral("INSERT INTO main.%1 SELECT * FROM nuovo.%1").arg(t)));
        }
        a->giorni.emplace(a->db.prepare(QStringLiteral("SELECT Data FROM main.Giorno")));
        return a;
    }();
    return *a;
}
} // namespace

SqlConnection &ArchivioInMemoria()
{
    Archivio &a = archivio();
    SqlConnection &db = a.db;
    // A statement an input left half way through is ended, as a new
    // import's statements would be.
    for (sqlite3_stmt *s = sqlite3_next_stmt(db.handle(), nullptr); s; s = sqlite3_next_stmt(db.handle(), s))
        if (sqlite3_stmt_busy(s))
            sqlite3_reset(s);
    if (sqlite3_total_changes64(db.handle()) == a.modifiche && !db.inTransaction())
        return db;
    if (db.inTransaction())
        db.exec(QStringLiteral("ROLLBACK"));
    SqlTransaction t(db);
    // The tables refer to each other: the references are checked once all are refilled.
    db.exec(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
    for (SqlStatement &s : a.svuota)
        s.run();
    for (SqlStatement &s : a.riempi)
        s.run();
    t.commit();
    // What was read from the archive before may be stale: a rollback says so.
    db.exec(QStringLiteral("BEGIN; ROLLBACK"));
    a.modifiche = sqlite3_total_changes64(db.handle());
    return db;
}

Importa &Scrittori()
{
    static Importa *scrittori = new Importa(archivio().db);
    return *scrittori;
}

void ControllaGiorni()
{
    SqlStatement &giorni = *archivio().giorni;
    while (giorni.next())
        if (!QDate::fromString(giorni.text(0), Qt::ISODate).isValid())
            Violazione("a day that is no calendar date reached the archive");
    giorni.reset();
}

void Violazione(const char *cosa)
{
    std::fprintf(stderr, "fuzz property failed: %s\n", cosa);
    std::abort();
}

} // namespace Fuzz
