// velarix-mkarchive DIR [--version 1.2|1.3]: writes an empty archive and its
// workgroup file into DIR, for the archive login of the settings.
#include "core/ArchivioVuoto.h"
#include "core/Sqlite.h"
#include <QCoreApplication>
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
    if (args.size() != 1 || args.first().startsWith(QLatin1Char('-'))
        || (versione != QLatin1String("1.3") && versione != QLatin1String("1.2"))) {
        std::fprintf(stderr, "usage: velarix-mkarchive DIR [--version 1.2|1.3]\n"
                             "Writes DIR/veldati.mdb and DIR/Velarix.MDW, a new empty archive.\n");
        return 2;
    }
    try {
        CreaArchivioVuoto(args.first(), versione);
    } catch (const DbError &e) {
        std::fprintf(stderr, "velarix-mkarchive: %s\n", qPrintable(e.descrizione()));
        return 1;
    }
    std::printf("Empty archive version %s written to %s\n", qPrintable(versione), qPrintable(args.first()));
    return 0;
}
