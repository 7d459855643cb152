#pragma once
// Line ends as text files written on any system carry them: LF, CR LF or CR
// alone. One place finds them for every reader of text files.
#include <QByteArrayView>
#include <QList>

namespace RigheTesto {

// The first line end in da..fine (the CR of a CR LF), or null. A CR that is
// the last byte may be the first half of a CR LF still to be read.
const char *FineRiga(const char *da, const char *fine);

// Where the next line begins after the line end a_capo that FineRiga found:
// past a CR LF, else past the one byte.
inline const char *DopoFineRiga(const char *a_capo, const char *fine)
{
    return a_capo + (*a_capo == '\r' && a_capo + 1 < fine && a_capo[1] == '\n' ? 2 : 1);
}

// True for a CR that is the last byte read so far: while more text may
// follow, it is not yet known whether it ends the line alone or with a LF.
inline bool InSospeso(const char *a_capo, const char *fine) { return *a_capo == '\r' && a_capo + 1 == fine; }

// The lines of a whole text, without their line ends; a last line with no
// line end is a line, an empty text has none.
QList<QByteArrayView> Dividi(QByteArrayView testo);

} // namespace RigheTesto
