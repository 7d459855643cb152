// velarix-importa DIR FILE...: imports exchange files (header of field
// letters, one row per security and day) into the archive DIR/veldati.mdb,
// each file in one transaction, and prints the import log in the program's
// language, read from Lingua.ini next to the tool.
#include "core/BancaDati.h"
#include "core/BloccoArchivio.h"
#include "core/DBDati.h"
#include "core/ErroreArchivio.h"
#include "core/Internationalization.h"
#include "core/SegnaliArresto.h"
#include "core/Sqlite.h"
#include "dataimport/ImportaDati.h"
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

namespace {

// SIGTERM (a session that ends), SIGINT (Ctrl+C) and SIGHUP stop the import
// at its next step: the file under way is rolled back and the archive closed
// as at any other end. A file-size limit fails the write as a full disk does.
class ProgressoSegnali : public ProgressoMuto {
public:
    void StepEseguiti(int64_t) override
    {
        if (SegnaliArresto::Ricevuto())
            throw CompitoInterrotto{};
    }
};

} // namespace

int main(int argc, char *argv[])
{
    SegnaliArresto::InstallaRegistro(); // before anything is opened
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: velarix-importa DIR FILE...\n"
                             "Imports exchange files into DIR/veldati.mdb.\n");
        return 2;
    }
    // As the program: only "Italian" would leave the file unread.
    Globale::LinguaCorrente = QStringLiteral("English");
    Internationalization::CaricaLingua();
    BloccoArchivio blocco(args.first());
    if (!blocco.Prendi())
        return 1;
    int64_t fallite = 0;
    int esito = 0;
    try {
        DBDati::ApriBancaDati(args.first());
        if (!BancaDati().isOpen()) {
            std::fprintf(stderr, "velarix-importa: no archive in %s; make one with velarix-mkarchive\n",
                         qPrintable(args.first()));
            return 1;
        }
        Importa scrittori(BancaDati());
        ProgressoSegnali progresso;
        for (const QString &file : args.mid(1)) {
            progresso.StepEseguiti(0);
            ImportaDati importa(scrittori);
            const ImportaDati::Esito e = importa.ImportaFileDati(file, 0, progresso);
            // Written by length: a NUL byte read from the file must not end the log.
            const QByteArray testo = e.log.toLocal8Bit();
            std::fwrite(testo.constData(), 1, static_cast<size_t>(testo.size()), stdout);
            fallite += e.conteggio.fallite;
            // A file with no data row imported nothing: not a success.
            if (e.conteggio.lette == 0) {
                std::fprintf(stderr, "velarix-importa: %s: no data line was found, nothing was imported\n",
                             qPrintable(file));
                ++fallite;
            }
        }
    } catch (const CompitoInterrotto &) {
        std::fprintf(stderr, "velarix-importa: stopped by signal %d; the file under way was not imported\n",
                     SegnaliArresto::Ricevuto());
        esito = 128 + SegnaliArresto::Ricevuto();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "velarix-importa: %s\n", qPrintable(ErroreArchivio::Testo(e)));
        esito = 1;
    }
    std::fflush(stdout);
    // Every path closes the archive; a close that fails has said why on stderr.
    if (!DBDati::ChiudiBancaDati() && esito == 0)
        esito = 1;
    return esito != 0 ? esito : (fallite == 0 ? 0 : 1);
}
