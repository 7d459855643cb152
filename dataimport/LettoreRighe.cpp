#include "dataimport/LettoreRighe.h"
#include "core/Windows1252.h"
#include "dataimport/ErroreImportazione.h"
#include <QStringDecoder>

LettoreRighe::LettoreRighe(const QString &percorso) : file_(percorso)
{
    if (!file_.open(QIODevice::ReadOnly))
        throw ErroreImportazione(ErroreImportazione::FileNonTrovato, QStringLiteral("Impossibile aprire il file %1: %2").arg(percorso, file_.errorString()));
}

bool LettoreRighe::Leggi(QString &riga)
{
    if (file_.atEnd())
        return false;
    QByteArray byte = file_.readLine();
    byteRiga_ = byte.size();
    while (!byte.isEmpty() && (byte.back() == '\n' || byte.back() == '\r'))
        byte.chop(1);
    bool ascii = true;
    for (char c : byte)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        riga = QString::fromLatin1(byte);
        return true;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    riga = utf8.decode(byte);
    if (utf8.hasError())
        riga = DecodificaWindows1252(byte);
    return true;
}
