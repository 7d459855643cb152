#include "dataimport/LettoreRighe.h"
#include "core/Windows1252.h"
#include "core/Internationalization.h"
#include "core/RigheTesto.h"
#include "dataimport/ErroreImportazione.h"
#include <QStringDecoder>
#include <algorithm>

namespace {
constexpr qsizetype kBlocco = 1 << 20;
}

LettoreRighe::LettoreRighe(const QString &percorso) : file_(percorso)
{
    if (!file_.open(QIODevice::ReadOnly))
        throw ErroreImportazione(ErroreImportazione::FileNonTrovato,
                                 Internationalization::TraduciMessaggio(QStringLiteral("Impossibile aprire il file {1}: {2}"),
                                                                        QString(), percorso, file_.errorString()));
}

// Appends the next block to what is left of the buffer; false at the end.
bool LettoreRighe::riempi()
{
    if (fine_)
        return false;
    buffer_.remove(0, inizio_);
    inizio_ = 0;
    const qsizetype tenuti = buffer_.size();
    // No larger a block than the rest of the file needs: a small file, a
    // small buffer (and a small one to find the end).
    const qsizetype blocco =
        file_.isSequential() ? kBlocco : static_cast<qsizetype>(std::clamp<qint64>(file_.size() - file_.pos(), 4096, kBlocco));
    buffer_.resize(tenuti + blocco);
    const qint64 letti = file_.read(buffer_.data() + tenuti, blocco);
    buffer_.resize(tenuti + (letti > 0 ? letti : 0));
    if (letti <= 0)
        fine_ = true;
    return letti > 0;
}

ErroreImportazione LettoreRighe::ErroreRigaLunga()
{
    return ErroreImportazione(ErroreImportazione::Overflow,
                              Internationalization::TraduciMessaggio(
                                  QStringLiteral("La riga è più lunga di {1} byte: non è una riga di dati."), QString(),
                                  QString::number(kRigaMassima)));
}

bool LettoreRighe::Leggi(QString &riga)
{
    const char *a_capo = nullptr;
    qint64 scartati = 0;
    qsizetype esaminati = 0; // bytes after inizio_ known to hold no line end
    troncata_ = false;
    for (;;) {
        const char *da = buffer_.constData() + inizio_;
        const char *fine = buffer_.constData() + buffer_.size();
        a_capo = RigheTesto::FineRiga(da + esaminati, fine);
        if (a_capo && (fine_ || !RigheTesto::InSospeso(a_capo, fine)))
            break;
        a_capo = nullptr;
        // Past the longest line: its first bytes stay, the rest is only counted.
        if (buffer_.size() - inizio_ > kRigaMassima) {
            scartati += buffer_.size() - inizio_ - kRigaMassima;
            buffer_.resize(inizio_ + kRigaMassima);
            troncata_ = true;
        }
        esaminati = std::max<qsizetype>(0, buffer_.size() - inizio_ - 1);
        if (!riempi()) {
            // The file ends in a CR: that is its line end.
            if (buffer_.size() > inizio_ && buffer_.back() == '\r')
                a_capo = buffer_.constData() + buffer_.size() - 1;
            break;
        }
    }
    if (!a_capo && inizio_ >= buffer_.size())
        return false;
    const char *da = buffer_.constData() + inizio_;
    // A UTF-8 byte-order mark before the first line is not part of it.
    const bool marca = !bomVisto_ && buffer_.startsWith("\xEF\xBB\xBF");
    bomVisto_ = true;
    const char *fine = buffer_.constData() + buffer_.size();
    const char *dopo = a_capo ? RigheTesto::DopoFineRiga(a_capo, fine) : fine;
    qsizetype lunghezza = (a_capo ? a_capo : fine) - da;
    byteRiga_ = dopo - da + scartati;
    inizio_ += dopo - da;
    if (marca) {
        da += 3;
        lunghezza -= 3;
    }

    // Widened byte by byte into the reused text with no early exit, so the
    // loop runs vectorised; a line with a byte above ASCII is decoded again.
    riga.resize(lunghezza);
    auto *dove = reinterpret_cast<char16_t *>(riga.data());
    unsigned char tuttiIBit = 0;
    for (qsizetype i = 0; i < lunghezza; ++i) {
        const auto c = static_cast<unsigned char>(da[i]);
        tuttiIBit |= c;
        dove[i] = c;
    }
    const bool ascii = tuttiIBit < 0x80;
    if (!ascii) {
        const QByteArray byte(da, lunghezza);
        QStringDecoder utf8(QStringDecoder::Utf8);
        riga = utf8.decode(byte);
        if (utf8.hasError())
            riga = DecodificaWindows1252(byte);
    }
    return true;
}
