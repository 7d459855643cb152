#pragma once
// Reading of a Metastock data folder: the index files that list its
// securities and the price file of one security. Every count is checked
// against the file's size before anything is read.
#include "dataimport/FileDatiMetastock.h"
#include "dataimport/IndiceMetastock.h"
#include <QDate>
#include <QStringList>

class Metastock {
public:
    // The kind is told by the file name (master, emaster, xmaster, any case);
    // another name gives an index with the folder and no entries. Throws
    // ErroreImportazione for a file that is missing, shorter than its header
    // says, or holds a word out of range.
    static IndiceMetastock LeggiIndice(const QString &percorsoIndice, const QString &cartella);

    // Throws for a missing file, a last-record number below 1 or one the
    // file's size cannot hold.
    static FileDatiMetastock LeggiFileDati(const QString &percorso);

    // The last two characters are the day, the two before them the month,
    // the rest, trimmed, the year (up to 3 digits: plus 1900). Invalid when
    // the digits name no calendar day.
    static QDate ConvertiDataMetastock(const QString &cifre);

    // The date a record's stored number stands for: the same as
    // ConvertiDataMetastock(CifreData(numero)), without the texts for the
    // usual whole number.
    static QDate DataRecord(double numero);

    // The date digits of a stored number as the index and the records hold
    // them (970923 -> " 970923", the leading blank the sign's place).
    static QString CifreData(double numero);

    // The index files of a folder as the system finds them, whatever their
    // letter case: emaster (or else master), then xmaster. Empty when none.
    static QStringList TrovaFileIndice(const QString &cartella);

    // The entries of a folder: those of its first index file (emaster, or
    // else master), then those of its xmaster. No entries without an index.
    static IndiceMetastock LeggiCartella(const QString &cartella);

    // The price file of entry `numeroFile`: F<n>.dat up to 255, F<n>.mwd
    // above, found whatever its letter case.
    static QString PercorsoFilePrezzi(const QString &cartella, int numeroFile);

    // Empty when the entry holds end-of-day records of 7 values; otherwise
    // the message that refuses it (intraday or other periods, other layouts).
    static QString MotivoRifiuto(const VoceIndiceMetastock &voce);
};
