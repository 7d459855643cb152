#pragma once
// Import of the program's own exchange files: a header line of field letters
// (D date, N name, T ticker, G groups joined by "*@*", V volume, C close,
// O open, L low, H high), then one comma-separated row per security and day.
// Each file goes in as one transaction: a file is either fully in (its good
// rows) or, when the process stops midway, not at all.
#include "core/Progresso.h"
#include "dataimport/ConteggioRighe.h"
#include "dataimport/Importa.h"
#include "dataimport/RegistroImportazione.h"
#include <QHash>
#include <QString>
#include <QStringView>
#include <vector>

class ImportaDati {
public:
    struct Esito {
        QString log;                // CR LF terminated lines
        ConteggioRighe conteggio;   // what the file's rows became
    };

    explicit ImportaDati(Importa &scrittori) : w_(scrittori) {}

    // Imports one file; the progress step is `byteGiaImportati` plus the
    // bytes read so far. A failing row is logged and skipped; an error outside
    // the rows (the file cannot be read, the archive refuses the transaction)
    // rolls the file back and reaches the caller. The log ends with the
    // file's counts. No data row read (`lette` 0: a header alone, or lines
    // that are not rows) is no successful import.
    Esito ImportaFileDati(const QString &percorso, int64_t byteGiaImportati, Progresso &progresso);
    // The same, writing into the log of a run of files; returns the counts.
    ConteggioRighe ImportaFileDati(const QString &percorso, int64_t byteGiaImportati, Progresso &progresso,
                                   RegistroImportazione &registro);

    // One row; returns its own log lines. Throws for a row that fails.
    QString ImportaRigaDati(const QString &riga);

    // The date of column D: the system's short date format or yyyy-mm-dd,
    // blanks around it aside. Invalid also for a day outside those the
    // archive holds, and for a text with a control character.
    static QDate LeggiData(const QString &testo);

private:
    static QDate leggiData(const QString &testo);
    struct Campi;
    // Reads the header once per file: which field each column holds.
    void leggiIntestazione(const QString &lettere);
    Campi DividiRigaDati(const QString &riga) const;
    // The number of a price or volume field; throws for a row it fails.
    static double valore(const Campi &campi, char lettera);
    // The four groups of column G; "N/A" (any case) gives an empty one.
    static Importa::Gruppi DividiGruppi(QStringView testo);

    void dimenticaFile();

    struct TitoloNoto {
        int16_t codice = 0;
        QString gruppi;       // the G text last applied to it in this file
        bool conGruppi = false;
    };

    // Marks a stored row's security and day among those of the file.
    void contaScritta(int16_t codTitolo, int16_t codGiorno);

    Importa &w_;
    // The file's counts, and the securities and days its stored rows went
    // to, one bit a code.
    ConteggioRighe conteggio_;
    std::vector<bool> titoliScritti_, giorniScritti_;
    QString intestazione_;                    // the header letters in capitals
    // Per header column: the field index, or one of these two.
    static constexpr int kColonnaIgnorata = -1;   // a letter outside the nine
    static constexpr int kLetteraRipetuta = -2;   // a letter met before
    std::vector<int> colonne_;
    // Per-file memories (day codes by date text, securities by name and
    // ticker, the last group text registered). They live for one file only,
    // so no row is written for a security deleted between two imports.
    QHash<QString, int16_t> codiciGiornoFile_;
    QString ultimaData_;
    int16_t ultimoCodGiorno_ = 0;
    QHash<QString, TitoloNoto> titoliFile_;   // key: name, NUL, ticker
    QString chiaveTitolo_;                    // reused for the lookups
    QString ultimiGruppi_;
    bool ultimiGruppiValidi_ = false;
};
