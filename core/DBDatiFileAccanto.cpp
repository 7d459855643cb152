#include "core/DBDatiFileAccanto.h"
#include "core/Internationalization.h"
#include "core/Sqlite.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace DBDati {
namespace {

const char *const suffissi[] = {"-journal", "-wal", "-shm"};

// The engine's lock bytes: pending, reserved and the shared range.
constexpr off_t bytePendente = 0x40000000;
constexpr off_t lunghezzaBlocchi = 2 + 510;

quint32 intero(const QByteArray &b, qsizetype pos)
{
    return b.size() >= pos + 4 ? qFromBigEndian<quint32>(b.constData() + pos) : 0;
}

QByteArray leggi(QFile &f, qint64 pos, qint64 n)
{
    return f.seek(pos) ? f.read(n) : QByteArray();
}

// The change counter of the main file and, when the journal holds it, of the
// first page as it was before the interrupted write.
bool giornaleDelFile(const QString &archivio, const QString &giornale)
{
    QFile principale(archivio), g(giornale);
    if (!principale.open(QIODevice::ReadOnly) || !g.open(QIODevice::ReadOnly))
        return true; // nothing to compare: the engine decides
    const QByteArray testata = principale.read(100);
    const QByteArray tg = g.read(28);
    static const QByteArray magia("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    if (testata.size() < 100 || !tg.startsWith(magia))
        return true;
    const quint32 settore = intero(tg, 20), pagina = intero(tg, 24);
    if (settore < 512 || settore > 65536 || pagina < 512 || pagina > 65536)
        return true;
    const qint64 record = pagina + 8;
    // Only the first part of the journal: a later part starts with a header of its own.
    const quint32 dichiarati = intero(tg, 8);
    qint64 quanti = (g.size() - settore) / record;
    if (dichiarati != 0 && dichiarati != 0xffffffff)
        quanti = std::min<qint64>(quanti, dichiarati);
    for (qint64 i = 0; i < quanti; ++i) {
        const qint64 pos = settore + i * record;
        if (intero(leggi(g, pos, 4), 0) != 1)
            continue;
        const quint32 prima = intero(leggi(g, pos + 4 + 24, 4), 0);
        const quint32 ora = intero(testata, 24);
        return ora == prima || ora == prima + 1;
    }
    return true; // the first page was not written yet: the file is as the journal found it
}

// True when another process holds one of the engine's locks on the file:
// its side files are in use, not left over.
bool InUsoDaAltri(const QString &archivio)
{
    // Only asked while this process has no connection on the file: closing
    // this descriptor drops every lock the process holds on it.
    const int fd = ::open(QFile::encodeName(archivio).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock blocco {};
    blocco.l_type = F_WRLCK;
    blocco.l_whence = SEEK_SET;
    blocco.l_start = bytePendente;
    blocco.l_len = lunghezzaBlocchi;
    const bool inUso = ::fcntl(fd, F_GETLK, &blocco) == 0 && blocco.l_type != F_UNLCK;
    ::close(fd);
    return inUso;
}

QString nomeLibero(const QString &file)
{
    QString nome = file + QStringLiteral(".estraneo");
    for (int n = 2; QFile::exists(nome); ++n)
        nome = file + QStringLiteral(".estraneo-%1").arg(n);
    return nome;
}

} // namespace

QStringList FileAccanto(const QString &archivio)
{
    QStringList l;
    for (const char *s : suffissi)
        if (QFile::exists(archivio + QLatin1String(s)))
            l << archivio + QLatin1String(s);
    return l;
}

QStringList ChiudiFile(SqlConnection &db)
{
    const QString archivio = db.path();
    QStringList errori;
    if (const int rc = db.close(); rc != SQLITE_OK)
        errori << QString::number(rc) + QLatin1Char(' ') + QString::fromUtf8(sqlite3_errstr(rc));
    if (const QStringList accanto = FileAccanto(archivio); !accanto.isEmpty() && !InUsoDaAltri(archivio))
        for (const QString &f : accanto)
            errori << Internationalization::TraduciMessaggio(
                QStringLiteral("il file {1} è rimasto accanto all'archivio"), QString(), QDir::toNativeSeparators(f));
    return errori;
}

QStringList MettiDaParteEstranei(const QString &archivio)
{
    const QString log = archivio + QStringLiteral("-wal");
    const QString giornale = archivio + QStringLiteral("-journal");
    const bool haLog = QFile::exists(log);
    bool haGiornale = QFile::exists(giornale);
    if ((!haLog && !haGiornale) || InUsoDaAltri(archivio))
        return {};
    // A journal whose header was never written (a write stopped before it
    // reached the file) holds nothing to write back: it goes.
    if (haGiornale) {
        QFile g(giornale);
        const QByteArray inizio = g.open(QIODevice::ReadOnly) ? g.read(1) : QByteArray("?");
        g.close();
        if ((inizio.isEmpty() || inizio[0] == 0) && QFile::remove(giornale))
            haGiornale = false;
    }
    QStringList spostati;
    auto spostaVia = [&spostati](const QString &file) {
        const QString nuovo = nomeLibero(file);
        if (QFile::rename(file, nuovo))
            spostati << file + QStringLiteral(" -> ") + nuovo;
    };
    if (haLog) {
        QFile f(archivio);
        const QByteArray testata = f.open(QIODevice::ReadOnly) ? f.read(20) : QByteArray();
        // Bytes 18 and 19 are 2 in a file left in log mode: its log holds its last commits.
        if (testata.size() == 20 && testata[18] != 2 && testata[19] != 2) {
            spostaVia(log);
            QFile::remove(archivio + QStringLiteral("-shm")); // the log's index: no data of its own
        }
    }
    if (haGiornale && !giornaleDelFile(archivio, giornale))
        spostaVia(giornale);
    return spostati;
}

} // namespace DBDati
