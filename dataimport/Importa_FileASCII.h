#pragma once
// Import of delimited text and Metastock PRN text files described by an
// import string of field letters. Each file goes in as one transaction: an
// error stops the file and leaves the archive as it was before it.
#include "core/Progresso.h"
#include "dataimport/ConteggioRighe.h"
#include "dataimport/ImpostazioniTesto.h"
#include "dataimport/Importa.h"

class Importa_FileASCII {
public:
    explicit Importa_FileASCII(Importa &scrittori) : w_(scrittori) {}

    // Throws 620 or 630 (see StringaImportazione::Controlla).
    static void ControllaStringaImportazione(const QString &stringa, bool multiTitolo);

    // Imports one delimited file and returns the log of its failed lines and
    // notes. Every number is read in the file's convention (the page's decimal
    // separator, the other of "." and "," as grouping); a field that is no
    // number there, a price the archive cannot hold or would keep as 0, fails
    // its line: counted, logged with the file and line, and skipped. An open,
    // low or high with no digit ("N/A") takes the close, a volume 0, with a
    // note; a row of separators alone is skipped and counted. A price read as
    // a grouped whole number ("1,125" where the decimal is ".") is counted,
    // with the first as an example, for the summary; a field that is no
    // number and holds the grouping mark says the decimal separator may be
    // wrong. A file with both, a price that fails but is a number with the
    // other separator ("0,667") and a grouped price that is a decimal with it
    // ("1,234"), writes its numbers the other way: it throws 13 naming one
    // of each and the separator to choose, and nothing of it stays.
    // `codTitolo` is the chosen security in single-security mode and
    // receives each row's security otherwise; `byte` is the run's byte count,
    // advanced by this file and reported to `progresso`. Throws
    // ErroreImportazione (600, 610 for an empty date, naming the file and the
    // line, 650, 660, 13 for a date that names no calendar day, 6 for a volume
    // out of range, ...) or DbError; nothing of the file stays then.
    QString ImportaFileASCII(int16_t &codTitolo, const QString &percorso, int64_t &byte, const ImpostazioniTesto &s,
                          Progresso &progresso);

    // Imports one PRN file and returns its log (association lines and failed
    // lines): in multi-security mode each row's ticker goes through the
    // associations of s.profiloMetastock, and `nomeTitolo` receives the last
    // associated security's name.
    QString ImportaFilePRN(int16_t &codTitolo, QString &nomeTitolo, const QString &percorso, int64_t &byte,
                           const ImpostazioniTesto &s, Progresso &progresso);

    // What the last file did with its rows.
    const ConteggioRighe &Conteggio() const { return conteggio_; }

private:
    void importa(bool prn, int16_t &codTitolo, QString &nomeTitolo, const QString &percorso, int64_t &byte,
                 const ImpostazioniTesto &s, Progresso &progresso, QString &log);

    Importa &w_;
    ConteggioRighe conteggio_;
};
