// velarix-mkarchive DIR [--version 1.2|1.3]: writes an empty archive and its
// workgroup file into DIR, for the archive login of the settings.
// velarix-mkarchive DIR --workgroup: writes only a new workgroup file beside
// the archive already there, for a lost or damaged one.
#include "core/ArchivioVuoto.h"
#include "core/FileGruppoLavoro.h"
#include "core/Sqlite.h"
#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>

int main(int argc, char *argv[])
{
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
    if (soloGruppo)
        std::printf("Workgroup file written to %s\n", qPrintable(args.first()));
    else
        std::printf("Empty archive version %s written to %s\n", qPrintable(versione), qPrintable(args.first()));
    return 0;
}
