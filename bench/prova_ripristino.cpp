// Kill-and-restore trial, not a benchmark and not part of the program:
//   prova_ripristino BIN_DIR WORK_DIR [RUNS] [SEED]
// Each run makes an archive with velarix-mkarchive, imports a few files with
// velarix-importa (compacting and taking backups at random between them),
// then kills a large import with SIGKILL at a random moment while its
// journal is hot, puts back a backup (half of the runs) and opens the
// archive as the program does. A run is sound when the file passes the
// integrity check and holds exactly the backup put back, or, with no
// backup put back, exactly what it held before the killed import.
//   prova_ripristino --apertura BIN_DIR WORK_DIR
// times the open and close of a large archive, and the check of a journal
// beside it.
#include "core/ArchivioVuoto.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include "core/DBDatiEsecuzione.h"
#include "core/DBDatiFileAccanto.h"
#include "core/FormatoGiornale.h"
#include "core/Sqlite.h"
#include "tests/FileArchivio.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray fileDiScambio(int righe, int primoGiorno, int titoli)
{
    QByteArray testo = "DNTVCOLH\r\n";
    const QDate inizio(1990, 1, 1);
    for (int i = 0; i < righe; ++i)
        testo += inizio.addDays(primoGiorno + i / titoli).toString(Qt::ISODate).toLatin1() + ",Titolo " +
                 QByteArray::number(i % titoli) + ",T" + QByteArray::number(i % titoli) + ",1000," +
                 QByteArray::number(10 + i % 97) + ".5,10.25,10,111\r\n";
    return testo;
}

void scrivi(const QString &file, const QByteArray &testo)
{
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write(testo);
}

QByteArray leggi(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every row of every table, read from a copy: the engine never sees the
// main file beside a journal outside the program's own open.
QByteArray contenuto(const QString &file)
{
    const QString copia = file + QStringLiteral(".lettura");
    QFile::remove(copia);
    QFile::copy(file, copia);
    const QByteArray h = ContenutoFile(copia);
    QFile::remove(copia);
    return h;
}

bool importa(const QString &bin, const QString &dati, const QString &file)
{
    QProcess p;
    p.start(bin + QStringLiteral("/velarix-importa"), {dati, file});
    return p.waitForFinished(600000) && p.exitCode() == 0;
}

int apertura(const QString &bin, const QString &lavoro)
{
    const QString dati = QDir(lavoro).filePath(QStringLiteral("grande"));
    QDir(dati).removeRecursively();
    CreaArchivioVuoto(dati);
    const QString grande = QDir(lavoro).filePath(QStringLiteral("grande.dat"));
    scrivi(grande, fileDiScambio(600000, 0, 200));
    if (!importa(bin, dati, grande))
        return 1;
    const QString archivio = QDir(dati).filePath(QStringLiteral("veldati.mdb"));
    std::printf("archive: %.1f MB\n", QFile(archivio).size() / 1048576.0);
    constexpr int volte = 20;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < volte; ++i) {
        DBDati::ApriBancaDati(dati);
        DBDati::ChiudiBancaDati();
    }
    std::printf("open + close: %.2f ms\n", t.nsecsElapsed() / 1e6 / volte);
    // What this build adds to each open: the check of the side files and the new identity.
    t.restart();
    for (int i = 0; i < volte; ++i)
        DBDati::MettiDaParteEstranei(archivio);
    std::printf("side file check, no journal: %.3f ms\n", t.nsecsElapsed() / 1e6 / volte);
    DBDati::ApriBancaDati(dati);
    t.restart();
    for (int i = 0; i < volte; ++i) {
        DBDati::TransazioneArchivio tr;
        DBDati::ScriviIdentita(BancaDati(), DBDati::NuovaIdentita());
        tr.commit();
    }
    std::printf("new identity (one commit): %.2f ms\n", t.nsecsElapsed() / 1e6 / volte);
    DBDati::ChiudiBancaDati();
    // A hot journal beside it: a rewrite of the whole price table, stopped
    // (a child that ends with _exit: no close, no rollback).
    const QString giornale = archivio + QStringLiteral("-journal");
    const pid_t figlio = fork();
    if (figlio == 0) {
        try {
            SqlConnection db;
            db.open(archivio);
            db.exec(QStringLiteral("PRAGMA cache_size = 100; BEGIN IMMEDIATE; "
                                   "UPDATE Chiusura SET QtaScambiate = QtaScambiate + 1"));
            _exit(0); // before the connection's end rolls the write back
        } catch (const std::exception &e) {
            std::fprintf(stderr, "the rewrite failed: %s\n", e.what());
        }
        _exit(0);
    }
    waitpid(figlio, nullptr, 0);
    if (QFile::exists(giornale)) {
        std::printf("journal: %.1f MB\n", QFile(giornale).size() / 1048576.0);
        t.restart();
        const QStringList spostati = DBDati::MettiDaParteEstranei(archivio);
        std::printf("side file check with that journal: %.2f ms (set aside: %d)\n", t.nsecsElapsed() / 1e6,
                    int(spostati.size()));
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (!args.isEmpty() && args.first() == QLatin1String("--apertura"))
        return args.size() == 3 ? apertura(args[1], args[2]) : 2;
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: prova_ripristino BIN_DIR WORK_DIR [RUNS] [SEED]\n");
        return 2;
    }
    const QString bin = args[0], lavoro = args[1];
    const int prove = args.size() > 2 ? args[2].toInt() : 50;
    std::mt19937 caso(args.size() > 3 ? args[3].toUInt() : 20261215u);
    auto tra = [&caso](int a, int b) { return std::uniform_int_distribution<int>(a, b)(caso); };

    QDir().mkpath(lavoro);
    const QString grande = QDir(lavoro).filePath(QStringLiteral("grande.dat"));
    scrivi(grande, fileDiScambio(60000, 5000, 300));

    // How long the large import's journal stays hot (its commit, for a
    // transaction that fits the cache): the kills fall anywhere in it.
    qint64 durata = 0;
    {
        const QString dati = QDir(lavoro).filePath(QStringLiteral("misura"));
        QDir(dati).removeRecursively();
        QProcess::execute(bin + QStringLiteral("/velarix-mkarchive"), {dati});
        const QString giornale = QDir(dati).filePath(QStringLiteral("veldati.mdb-journal"));
        QProcess p;
        p.start(bin + QStringLiteral("/velarix-importa"), {dati, grande});
        p.waitForStarted();
        while (!(FormatoGiornale::Caldo(giornale) && QFile(giornale).size() > 8192) && !p.waitForFinished(0))
            QThread::usleep(100);
        QElapsedTimer t;
        t.start();
        while (QFile::exists(giornale) && !p.waitForFinished(0))
            QThread::usleep(100);
        durata = t.nsecsElapsed() / 1000;
        p.waitForFinished();
    }
    std::printf("journal of the large import hot for: %.1f ms\n", durata / 1000.0);

    int corse = 0, senzaGiornale = 0, ripristini = 0, messiDaParte = 0, coincidenti = 0, propri = 0,
        propriNecessari = 0, guasti = 0;
    for (int tentativo = 0; corse < prove && tentativo < prove * 4; ++tentativo) {
        const QString cartella = QDir(lavoro).filePath(QStringLiteral("prova"));
        QDir(cartella).removeRecursively();
        QDir().mkpath(cartella);
        const QString dati = QDir(cartella).filePath(QStringLiteral("dati"));
        const QString archivio = QDir(dati).filePath(QStringLiteral("veldati.mdb"));
        const QString giornale = archivio + QStringLiteral("-journal");
        QProcess::execute(bin + QStringLiteral("/velarix-mkarchive"), {dati});
        QStringList copie;
        QList<QByteArray> contenutiCopie;
        const int importazioni = tra(2, 4);
        bool ok = true;
        for (int i = 0; i < importazioni && ok; ++i) {
            const QString f = QDir(cartella).filePath(QStringLiteral("f%1.dat").arg(i));
            scrivi(f, fileDiScambio(tra(200, 3000), i * 40, tra(5, 60)));
            ok = importa(bin, dati, f);
            if (tra(0, 2) == 0)
                DBDati::CompattaBancaDati(dati);
            if (tra(0, 1) == 0) { // a backup while no write runs
                const QString c = QDir(cartella).filePath(QStringLiteral("copia%1.mdb").arg(copie.size()));
                QFile::copy(archivio, c);
                copie << c;
                contenutiCopie << contenuto(c);
            }
        }
        if (!ok) {
            std::fprintf(stderr, "an import failed\n");
            return 1;
        }
        const QByteArray prima = contenuto(archivio);
        const QByteArray filePrima = leggi(archivio);

        QProcess p;
        p.start(bin + QStringLiteral("/velarix-importa"), {dati, grande});
        p.waitForStarted();
        // A third of the kills fall in the first write (the new identity at
        // the open), the others in the import's own commit.
        const qint64 minimo = tra(0, 2) == 0 ? 0 : 8193;
        while (!(FormatoGiornale::Caldo(giornale) && QFile(giornale).size() >= minimo) && !p.waitForFinished(0))
            QThread::usleep(100);
        QThread::usleep(static_cast<unsigned long>(tra(0, static_cast<int>(durata * 3 / 4))));
        // An import that already ended has no id any more: a kill of 0 would hit this process's group.
        if (const qint64 pid = p.processId(); pid > 0)
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        p.waitForFinished();
        if (!FormatoGiornale::Caldo(giornale)) {
            ++senzaGiornale;
            continue;
        }
        ++corse;
        const bool toccato = leggi(archivio) != filePrima;
        const qint64 salvato = ContatoreSalvato(giornale);
        QByteArray atteso = prima;
        const bool ripristina = !copie.isEmpty() && tra(0, 1) == 0;
        if (ripristina) {
            const int k = tra(0, int(copie.size()) - 1);
            QFile::remove(archivio);
            QFile::copy(copie[k], archivio);
            atteso = contenutiCopie[k];
            const quint32 contatore = FormatoGiornale::Campo(leggi(archivio), FormatoGiornale::Contatore);
            // Where the change counter alone would have taken the journal for the file's own.
            if (salvato >= 0 && (contatore == salvato || contatore == salvato + 1))
                ++coincidenti;
            ++ripristini;
        }
        bool aperto = true;
        try {
            DBDati::ApriBancaDati(dati);
            aperto = BancaDati().isOpen();
            DBDati::ChiudiBancaDati();
        } catch (const std::exception &e) {
            aperto = false;
            std::fprintf(stderr, "run %d: %s\n", corse, e.what());
        }
        const bool daParte = QFile::exists(giornale + QStringLiteral(".estraneo"));
        messiDaParte += daParte && ripristina;
        const QString integro = aperto ? IntegritaFile(archivio) : QString();
        const bool sano = aperto && integro == QLatin1String("ok") && contenuto(archivio) == atteso;
        if (!ripristina && !daParte && sano) {
            ++propri;
            propriNecessari += toccato;
        }
        // A foreign journal that would write nothing back may go either way; an own one set aside is a loss.
        if (!sano || (daParte && !ripristina)) {
            ++guasti;
            std::printf("run %d: restore %d, set aside %d, integrity %s, content %s\n", corse, ripristina, daParte,
                        qPrintable(integro), sano ? "ok" : "DIFFERENT");
        }
    }
    std::printf("runs %d (kills that left no hot journal, not counted: %d)\n"
                "backups put back %d (of which the change counter matched the journal's: %d); "
                "their journals set aside %d\n"
                "own journals applied %d of %d (the killed write had reached the main file in %d)\n"
                "runs not sound or own journal set aside: %d\n",
                corse, senzaGiornale, ripristini, coincidenti, messiDaParte, propri, corse - ripristini,
                propriNecessari, guasti);
    return guasti == 0 && corse >= prove ? 0 : 1;
}
