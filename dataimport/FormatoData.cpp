/*
 * Turns a D/M/Y letter format into fixed 1-based positions in the date text, then reads day, month
 * and year from those positions. Years written with fewer than four digits get a century, landing
 * in 1971..2070. Dates the calendar or DateArchivio::Ammessa refuses come back invalid.
 */
#include "dataimport/FormatoData.h"
#include "core/DateArchivio.h"
#include "core/Internationalization.h"
#include "dataimport/ErroreImportazione.h"

namespace {
// Beyond every year the archive holds: more digits change nothing.
constexpr int kOltreOgniAnno = 100000;

// Leading blanks skipped, digits up to the first other character, 0 when none.
int leggiCifre(QStringView testo, int posizione, int larghezza)
{
    if (posizione < 1 || posizione > testo.size())
        return 0;
    const QStringView parte = testo.mid(posizione - 1, larghezza);
    int i = 0;
    while (i < parte.size() && parte[i] == u' ')
        ++i;
    int valore = 0;
    // Stopping the growth at 100000 keeps a long run of digits from overflowing int, while the
    // value stays beyond any year.
    for (; i < parte.size() && parte[i] >= u'0' && parte[i] <= u'9'; ++i)
        if (valore < kOltreOgniAnno)
            valore = valore * 10 + (parte[i].unicode() - u'0');
    return valore;
}
} // namespace

FormatoData::FormatoData(const QString &formato, const QString &separatore)
{
    QString completo;
    for (int i = 0; i < formato.size(); ++i) {
        // "DDMMYYYY" with "." becomes "DD.MM.YYYY": the day is at 1, the month at 4, and the year
        // at 7 with 4 digits.
        if (i > 0 && formato[i] != formato[i - 1])
            completo += separatore;
        completo += formato[i];
    }
    giorno_ = static_cast<int>(completo.indexOf(u'D')) + 1;
    mese_ = static_cast<int>(completo.indexOf(u'M')) + 1;
    anno_ = static_cast<int>(completo.indexOf(u'Y')) + 1;
    if (giorno_ == 0 || mese_ == 0 || anno_ == 0)
        throw ErroreImportazione(ErroreImportazione::FormatoDataNonValido,
                                 Internationalization::TraduciMessaggio(QStringLiteral("Il formato della data non è valido")));
    // Counts every Y from the first one on, so the year width is the number of Y letters.
    cifreAnno_ = static_cast<int>(completo.mid(anno_ - 1).count(u'Y'));
}

QDate FormatoData::Converti(QStringView testo) const
{
    // Day and month always read two characters; a field running past the end of the text reads
    // fewer.
    const int giorno = leggiCifre(testo, giorno_, 2);
    const int mese = leggiCifre(testo, mese_, 2);
    int anno = leggiCifre(testo, anno_, cifreAnno_);
    // A short year gets a century: "05" gives 2005 and "85" gives 1985.
    if (cifreAnno_ < 4)
        anno += anno < 71 ? 2000 : 1900;
    const QDate data(anno, mese, giorno); // invalid for a day the calendar lacks
    return DateArchivio::Ammessa(data) ? data : QDate();
}
