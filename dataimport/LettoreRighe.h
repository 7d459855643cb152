#pragma once
// Reads an import file line by line as raw bytes (so the progress counts the
// bytes of the file) and decodes each line: UTF-8 when valid, else the
// Windows Western code page the files were written in. Lines are cut from a
// large buffer into one reused text, so long files cost no allocation a line.
#include "dataimport/ErroreImportazione.h"
#include <QByteArray>
#include <QFile>
#include <QString>

class LettoreRighe {
public:
    // No row of an import file comes near this: a longer line is a damaged
    // or hostile file, and only its first bytes are kept.
    static constexpr qsizetype kRigaMassima = 1 << 20;

    // Throws ErroreImportazione when the file cannot be opened.
    explicit LettoreRighe(const QString &percorso);

    // The next line without its line end (LF, CR LF or CR alone; the last
    // line may have none); false at the end of the file.
    bool Leggi(QString &riga);
    // Bytes of the last line in the file, its line end included.
    qint64 ByteRiga() const { return byteRiga_; }
    // True when the last line was longer than kRigaMassima bytes and was cut:
    // the caller must not take it as data.
    bool Troncata() const { return troncata_; }
    // The error for such a line.
    static ErroreImportazione ErroreRigaLunga();

private:
    bool riempi();

    QFile file_;
    QByteArray buffer_;
    qsizetype inizio_ = 0;     // first byte not yet returned
    bool fine_ = false;        // the file has been read to its end
    bool bomVisto_ = false;
    qint64 byteRiga_ = 0;
    bool troncata_ = false;
};
