#pragma once
// The date layout of a text import: the letters D, M and Y in the order the
// date text has them, plus a separator put between every two differing
// neighbouring letters (MMDDYYYY with "/" reads MM/DD/YYYY).
#include <QDate>
#include <QString>

class FormatoData {
public:
    // Throws error 600 when the format lacks D, M or Y.
    FormatoData(const QString &formato, const QString &separatore);

    // The date of a text; invalid when the text names no calendar day
    // (31/02, month 13, day 0): such a date is refused, never rolled over.
    QDate Converti(QStringView testo) const;

    int PosizioneGiorno() const { return giorno_; }
    int PosizioneMese() const { return mese_; }
    int PosizioneAnno() const { return anno_; }
    int CifreAnno() const { return cifreAnno_; }

private:
    int giorno_ = 0, mese_ = 0, anno_ = 0, cifreAnno_ = 0; // 1-based positions
};
