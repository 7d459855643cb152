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
    QDir dir(Cartella());
    for (const QString &f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(f);
}

QString Scrivi(const QString &nome, const QByteArray &contenuto)
{
    const QString percorso = QDir(Cartella()).filePath(nome);
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contenuto) != contenuto.size())
        Violazione("cannot write the input into the scratch folder");
    return percorso;
}

std::unique_ptr<SqlConnection> ArchivioInMemoria()
{
    // The tables are made once; each input starts from a copy of their image.
    static const QByteArray immagine = [] {
        SqlConnection db;
        db.open(QStringLiteral(":memory:"), true);
        SchemaArchivio::CreaTabelle(db, QStringLiteral("1.3"));
        db.exec(QStringLiteral(
            "INSERT INTO Titolo (cod_titolo, cod_yahoo, desc_yahoo, desc_titolo) VALUES (1, 'SEED', 'SEED', 'SEED');"
            "INSERT INTO Profilo_Importazione (nome_profilo, tipo_profilo) VALUES ('SEED', 'PRN');"
            "INSERT INTO Profilo_Importazione_Ticker_Titolo (Nome_profilo, Ticker, cod_titolo) VALUES ('SEED', 'SEED', 1);"));
        sqlite3_int64 dimensione = 0;
        unsigned char *byte = sqlite3_serialize(db.handle(), "main", &dimensione, 0);
        if (!byte)
            Violazione("cannot take the image of the archive");
        const QByteArray copia(reinterpret_cast<const char *>(byte), static_cast<qsizetype>(dimensione));
        sqlite3_free(byte);
        return copia;
    }();
    auto db = std::make_unique<SqlConnection>();
    db->open(QStringLiteral(":memory:"), true);
    auto *byte = static_cast<unsigned char *>(sqlite3_malloc64(static_cast<sqlite3_uint64>(immagine.size())));
    if (!byte)
        Violazione("no memory for the archive");
    std::memcpy(byte, immagine.constData(), static_cast<size_t>(immagine.size()));
    if (sqlite3_deserialize(db->handle(), "main", byte, immagine.size(), immagine.size(),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK)
        Violazione("cannot load the image of the archive");
    return db;
}

void ControllaGiorni(SqlConnection &db)
{
    auto giorni = db.prepare(QStringLiteral("SELECT Data FROM Giorno"));
    while (giorni.next())
        if (!QDate::fromString(giorni.text(0), Qt::ISODate).isValid())
            Violazione("a day that is no calendar date reached the archive");
}

void Violazione(const char *cosa)
{
    std::fprintf(stderr, "fuzz property failed: %s\n", cosa);
    std::abort();
}

} // namespace Fuzz
