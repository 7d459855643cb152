// velarix-mkarchive DIR [--version 1.2|1.3]: writes an empty archive and its
// workgroup file into DIR, for the archive login of the settings.
// velarix-mkarchive DIR --workgroup: writes only a new workgroup file beside
// the archive already there, for a lost or damaged one.
#include "core/ArchivioVuoto.h"
#include "core/DBDatiFileAccanto.h"
#include "core/FileGruppoLavoro.h"
#include "core/SegnaliArresto.h"
#include "core/Sqlite.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstdio>

int main(int argc, char *argv[])
{
    // The work is short and is done whole, or undone: a stop signal is read
    // once it is over. A file-size limit fails it as a full disk does.
    SegnaliArresto::InstallaRegistro();
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    QString versione = QStringLiteral("1.3");
    const qsizetype v = args.indexOf(QStringLiteral("--version"));
    if (v >= 0 && v + 1 < args.size()) {
        versione = args.at(v + 1);
        args.remove(v, 2);
    }
    const bool soloGruppo = args.removeAll(QStringLiteral("--workgroup")) > 0;
    if (args.size() != 1 || args.first().startsWith(QLatin1Char('-')) || (soloGruppo && v >= 0)
        || (versione != QLatin1String("1.3") && versione != QLatin1String("1.2"))) {
        std::fprintf(stderr, "usage: velarix-mkarchive DIR [--version 1.2|1.3]\n"
                             "       velarix-mkarchive DIR --workgroup\n"
                             "Writes DIR/veldati.mdb and DIR/Velarix.MDW, a new empty archive;\n"
                             "with --workgroup only DIR/Velarix.MDW, for the archive already in DIR.\n");
        return 2;
    }
    try {
        if (soloGruppo)
            FileGruppoLavoro::Scrivi(QDir(args.first()).filePath(QStringLiteral("Velarix.MDW")),
                                     LoginArchivio::corrente());
        else
            CreaArchivioVuoto(args.first(), versione);
    } catch (const DbError &e) {
        std::fprintf(stderr, "velarix-mkarchive: %s\n", qPrintable(e.descrizione()));
        return 1;
    }
    if (const int segnale = SegnaliArresto::Ricevuto()) {
        if (soloGruppo) {
            std::fprintf(stderr, "velarix-mkarchive: stopped by signal %d; the workgroup file was written already\n",
                         segnale);
        } else {
            // Both files are new: the archive asked to stop is not left behind.
            const QDir dir(args.first());
            const QString archivio = dir.filePath(QStringLiteral("veldati.mdb"));
            QStringList nostri = DBDati::FileAccanto(archivio);
            nostri << archivio << dir.filePath(QStringLiteral("Velarix.MDW"));
            for (const QString &f : nostri)
                QFile::remove(f);
            std::fprintf(stderr, "velarix-mkarchive: stopped by signal %d; no archive was written\n", segnale);
        }
        return 128 + segnale;
    }
    if (soloGruppo)
        std::printf("Workgroup file written to %s\n", qPrintable(args.first()));
    else
        std::printf("Empty archive version %s written to %s\n", qPrintable(versione), qPrintable(args.first()));
    return 0;
}
