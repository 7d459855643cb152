#pragma once
// Line ends as text files written on any system carry them: LF, CR LF or CR
// alone. One place finds them for every reader of text files.
#include <QByteArrayView>
#include <QList>

namespace RigheTesto {

// The first line end in da..fine (the CR of a CR LF), or null. A CR that is
// the last byte may be the first half of a CR LF still to be read.
const char *FineRiga(const char *da, const char *fine);

// The lines of a whole text, without their line ends; a last line with no
// line end is a line, an empty text has none.
QList<QByteArrayView> Dividi(QByteArrayView testo);

} // namespace RigheTesto
