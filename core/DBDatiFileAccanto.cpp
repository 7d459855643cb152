#include "core/DBDatiFileAccanto.h"
#include "core/FormatoGiornale.h"
#include "core/Internationalization.h"
#include "core/Sqlite.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace DBDati {
namespace {

namespace FG = FormatoGiornale;

const char *const suffissi[] = {"-journal", "-wal", "-shm"};

// The engine's lock bytes: pending, reserved and the shared range.
constexpr off_t bytePendente = 0x40000000;
constexpr off_t lunghezzaBlocchi = 2 + 510;

QByteArray leggi(QFile &f, qint64 pos, qint64 n)
{
    return f.seek(pos) ? f.read(n) : QByteArray();
}

// The first page outside what every commit rewrites (change counter,
// identity, the counter the size is valid for, the engine's version).
bool ugualiFuoriDaiContatori(QByteArray a, QByteArray b)
{
    if (a.size() != b.size() || a.size() < 100)
        return false;
    for (QByteArray *p : {&a, &b}) {
        p->replace(FG::Contatore, 4, QByteArray(4, 0));
        p->replace(FG::Identita, 4, QByteArray(4, 0));
        p->replace(FG::ValidoPer, 8, QByteArray(8, 0));
    }
    return a == b;
}

// Whether the journal belongs to the main file as it is now: true when it
// does, or when the engine would write nothing back from it. Rests on
// PrimaPaginaNelGiornale: this build's writes save the first page first.
bool giornaleDelFile(const QString &archivio, const QString &giornale)
{
    QFile principale(archivio), g(giornale);
    if (!principale.open(QIODevice::ReadOnly) || !g.open(QIODevice::ReadOnly))
        return true; // nothing to compare: the engine decides
    const QByteArray testata = principale.read(100);
    if (testata.size() < 100)
        return true; // an empty main file: the engine drops the journal
    const quint32 paginaFile = FG::DimensionePagina(testata);
    const std::optional<FG::Giornale> gio = FG::Leggi(g, paginaFile);
    if (!gio)
        return true;
    if (gio->pagina != paginaFile)
        return false;
    const qint64 dimensione = principale.size();
    const qint64 dimensioneOrigine = qint64(gio->pagineOrigine) * gio->pagina;
    const quint32 contatore = FG::Campo(testata, FG::Contatore);
    const quint32 identita = FG::Campo(testata, FG::Identita);
    if (!gio->primaPagina.isEmpty()) {
        const QByteArray primaFile = leggi(principale, 0, gio->pagina);
        const quint32 salvato = FG::Campo(gio->primaPagina, FG::Contatore);
        if (contatore == salvato) // not rewritten yet: it is the saved page
            return primaFile == gio->primaPagina;
        if (contatore != salvato + 1)
            return false;
        if (identita == FG::Campo(gio->primaPagina, FG::Identita))
            return true; // rewritten by the write
        // The write that gave the identity: only the first page, changed only
        // in what every commit rewrites. Writing it back touches no data.
        return gio->pagine.size() == 1 && dimensione == dimensioneOrigine &&
               ugualiFuoriDaiContatori(primaFile, gio->primaPagina);
    }
    // No first page: writing back what it holds must change nothing.
    bool cambia = dimensione != dimensioneOrigine;
    for (qsizetype i = 0; !cambia && i < gio->pagine.size(); ++i)
        cambia = leggi(g, gio->pagine[i].second, gio->pagina) !=
                 leggi(principale, qint64(gio->pagine[i].first - 1) * gio->pagina, gio->pagina);
    if (!cambia)
        return true;
    // Writes of this build put the first page in the journal before any
    // other. A file from before identities, written by an older build: its
    // first page is the one the write began on, as large as the journal says.
    return identita == 0 && dimensione == dimensioneOrigine &&
           FG::Campo(testata, FG::Pagine) == gio->pagineOrigine && FG::Campo(testata, FG::ValidoPer) == contatore;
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

QString nomeLibero(const QString &file, const QString &suffisso)
{
    QString nome = file + suffisso;
    for (int n = 2; QFile::exists(nome); ++n)
        nome = file + suffisso + QStringLiteral("-%1").arg(n);
    return nome;
}

// A copy that is on the disk when this returns.
bool copiaSulDisco(const QString &da, const QString &a)
{
    QFile sorgente(da), copia(a);
    if (!sorgente.open(QIODevice::ReadOnly) || !copia.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    bool ok = true;
    while (ok && !sorgente.atEnd()) {
        const QByteArray blocco = sorgente.read(1 << 20);
        ok = !blocco.isEmpty() && copia.write(blocco) == blocco.size();
    }
    ok = ok && copia.flush() && ::fsync(copia.handle()) == 0;
    copia.close();
    if (!ok)
        QFile::remove(a);
    return ok;
}

// Bytes 18 and 19 are 2 in a file left in log mode: its log holds its last commits.
bool inModoLog(const QString &archivio)
{
    QFile f(archivio);
    const QByteArray testata = f.open(QIODevice::ReadOnly) ? f.read(20) : QByteArray();
    return testata.size() == 20 && (testata[18] == 2 || testata[19] == 2);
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

qint32 NuovaIdentita(qint32 diversaDa)
{
    quint32 n = 0;
    while (n == 0 || static_cast<qint32>(n) == diversaDa)
        n = QRandomGenerator::system()->generate();
    return static_cast<qint32>(n);
}

qint32 LeggiIdentita(SqlConnection &db)
{
    auto st = db.prepare(QStringLiteral("PRAGMA user_version"));
    return st.next() ? st.integer(0) : 0;
}

void ScriviIdentita(SqlConnection &db, qint32 identita)
{
    // A pragma takes no bound value: the number is ours.
    db.exec(QStringLiteral("PRAGMA user_version = %1").arg(identita));
}

void PrimaPaginaNelGiornale(SqlConnection &db) { ScriviIdentita(db, LeggiIdentita(db)); }

bool RinominaFile(const QString &da, const QString &a) { return QFile::rename(da, a); }

QStringList MettiDaParteEstranei(const QString &archivio, Rinomina rinomina)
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
    auto spostaVia = [&](const QString &file) {
        const QString nuovo = nomeLibero(file, QStringLiteral(".estraneo"));
        if (!rinomina(file, nuovo))
            throw DbError(SQLITE_CANTOPEN,
                          Internationalization::TraduciMessaggio(
                              QStringLiteral("Il file {2} accanto all'archivio {1} non gli appartiene e non si è potuto "
                                             "mettere da parte con un altro nome: l'archivio non è stato aperto "
                                             "perché Velarix vi avrebbe riportato quel file. Spostarlo in un'altra "
                                             "cartella e riprovare."),
                              QString(), QDir::toNativeSeparators(archivio), QDir::toNativeSeparators(file)));
        spostati << file + QStringLiteral(" -> ") + nuovo;
    };
    if (haLog && QFileInfo(archivio).size() >= 20 && !inModoLog(archivio)) {
        spostaVia(log);
        QFile::remove(archivio + QStringLiteral("-shm")); // the log's index: no data of its own
    }
    if (haGiornale && !giornaleDelFile(archivio, giornale))
        spostaVia(giornale);
    return spostati;
}

QStringList ConservaLog(const QString &archivio)
{
    const QString log = archivio + QStringLiteral("-wal");
    if (!QFile::exists(log) || QFileInfo(log).size() == 0 || !inModoLog(archivio) || InUsoDaAltri(archivio))
        return {};
    QStringList copie;
    for (const QString &f : {archivio, log}) {
        const QString copia = nomeLibero(f, QStringLiteral(".copia"));
        if (!copiaSulDisco(f, copia)) {
            for (const QString &c : copie)
                QFile::remove(c);
            throw DbError(SQLITE_CANTOPEN,
                          Internationalization::TraduciMessaggio(
                              QStringLiteral("Non si è potuta fare una copia di {1} prima di riportare il registro "
                                             "{2} nell'archivio: l'archivio non è stato aperto. Liberare spazio sul "
                                             "disco e riprovare."),
                              QString(), QDir::toNativeSeparators(f), QDir::toNativeSeparators(log)));
        }
        copie << copia;
    }
    return copie;
}

} // namespace DBDati
