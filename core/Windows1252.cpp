/*
 * Turns the bytes of user text files into strings after dropping a leading byte-order mark. Text
 * that is valid UTF-8 as a whole is read as UTF-8; anything else is read byte by byte through the
 * Windows Western code page. RigheDecodificate makes that choice once for the whole text, so every
 * line uses the same decoding.
 */
#include "core/Windows1252.h"
#include "core/RigheTesto.h"
#include <QStringDecoder>

QString DecodificaWindows1252(const QByteArray &testo)
{
    // 0x80..0x9F differ from Latin-1; the five unassigned bytes keep their value.
    static const char16_t alti[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString s;
    // Each byte gives exactly one UTF-16 unit in this code page, so the string is sized once and
    // filled in place.
    s.resize(testo.size());
    QChar *out = s.data();
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const auto b = static_cast<unsigned char>(testo[i]);
        // Bytes outside 0x80..0x9F map to the code point of the same value.
        out[i] = (b >= 0x80 && b < 0xA0) ? QChar(alti[b - 0x80]) : QChar(b);
    }
    return s;
}

bool Utf8Valido(QByteArrayView testo)
{
    QStringDecoder verifica(QStringDecoder::Utf8);
    static_cast<void>(QString(verifica(testo))); // the decoder only finds errors when the text is made
    return !verifica.hasError();
}

namespace {
QByteArrayView senzaMarca(QByteArrayView testo)
{
    return testo.startsWith("\xEF\xBB\xBF") ? testo.sliced(3) : testo;
}
} // namespace

QString DecodificaTesto(QByteArrayView testo)
{
    testo = senzaMarca(testo);
    return Utf8Valido(testo) ? QString::fromUtf8(testo) : DecodificaWindows1252(testo.toByteArray());
}

QStringList RigheDecodificate(QByteArrayView testo)
{
    testo = senzaMarca(testo);
    const bool utf8 = Utf8Valido(testo);
    QStringList righe;
    for (QByteArrayView riga : RigheTesto::Dividi(testo))
        righe << (utf8 ? QString::fromUtf8(riga) : DecodificaWindows1252(riga.toByteArray()));
    return righe;
}
