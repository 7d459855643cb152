#pragma once
// Shared by the fuzz targets: the process's application object and silent
// user, the input cut into parts, files of a scratch folder of the process
// and empty archives in memory. Everything here is headless and gives the
// same result for the same input.
#include "core/Sqlite.h"
#include "dataimport/Importa.h"
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace Fuzz {

// Once per process: a core application object, answers Yes to every
// question and shows nothing. Called by every target before its input.
void Prepara();

// The input as a byte array (a copy: the fuzzer's buffer is read-only).
QByteArray Dati(const uint8_t *dati, size_t dimensione);

// Cuts off the first line of `dati` (up to the first '\n', which is dropped).
QByteArray PrimaRiga(QByteArray &dati);

// The scratch folder of this process (under TMPDIR), emptied of the last
// input's files and folders by Svuota.
QString Cartella();
void Svuota();
// Writes `contenuto` as Cartella()/nome and returns its path.
QString Scrivi(const QString &nome, const QByteArray &contenuto);

// The archive in memory of the process, as new for each input: the tables
// of a version 1.3 archive and one security, code 1, ticker and name
// "SEED", associated with "SEED" in the import profile "SEED". It is made
// once; what an input wrote is taken back by the next call, so that an
// input pays for the reader, not for a new archive.
SqlConnection &ArchivioInMemoria();

// The writers of that archive, also one for the whole run (what they
// prepare is prepared once): each call to ArchivioInMemoria that takes the
// archive back ends with a rollback, which makes them forget what they knew.
Importa &Scrittori();

// Whatever the input held, the archive holds only days of the calendar.
void ControllaGiorni();

// Stops the process like a sanitizer finding: for properties that fail.
[[noreturn]] void Violazione(const char *cosa);

} // namespace Fuzz
