/*
 * Implements bounded little-endian reads over a byte array. Every accessor goes through prendi,
 * which checks the requested span against the array's size, advances the position and returns a
 * pointer into the array. Word and Long reject a set top bit, and the two float readers differ
 * only in how they convert the 4 bytes they take.
 */
#include "dataimport/LettoreBinario.h"
#include "core/Internationalization.h"
#include "dataimport/ErroreImportazione.h"
#include "dataimport/FloatMBF.h"
#include <cstring>

const uint8_t *LettoreBinario::prendi(qsizetype quanti)
{
    // A negative count or a span ending past the last byte throws, naming the end position asked
    // for and the size: reading 4 at position 10 of a 12-byte file reports 14 of 12.
    if (quanti < 0 || pos_ + quanti > dati_.size())
        throw ErroreImportazione(ErroreImportazione::FineFileSuperata,
                                 Internationalization::TraduciMessaggio(
                                     QStringLiteral("Il file {1} finisce prima del previsto (byte {2} di {3})."), QString(),
                                     nome_, QString::number(pos_ + quanti), QString::number(dati_.size())));
    const auto *p = reinterpret_cast<const uint8_t *>(dati_.constData()) + pos_;
    pos_ += quanti;
    return p;
}

void LettoreBinario::Posiziona(qsizetype posizione)
{
    // Moves to an absolute offset by rewinding and consuming that many bytes, so an offset beyond
    // the end throws just as a read would.
    pos_ = 0;
    prendi(posizione);
}

void LettoreBinario::Salta(qsizetype byte) { prendi(byte); }

uint8_t LettoreBinario::Byte() { return *prendi(1); }

int16_t LettoreBinario::Word()
{
    const uint8_t *p = prendi(2);
    if (p[1] >= 128)
        throw ErroreImportazione(ErroreImportazione::Overflow,
                                 Internationalization::TraduciMessaggio(QStringLiteral("Overflow nel file {1} al byte {2}."),
                                                                        QString(), nome_, QString::number(pos_ - 2)));
    return static_cast<int16_t>(p[0] | (p[1] << 8));
}

int32_t LettoreBinario::Long()
{
    const uint8_t *p = prendi(4);
    if (p[3] >= 128)
        throw ErroreImportazione(ErroreImportazione::Overflow,
                                 Internationalization::TraduciMessaggio(QStringLiteral("Overflow nel file {1} al byte {2}."),
                                                                        QString(), nome_, QString::number(pos_ - 4)));
    return static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

QByteArray LettoreBinario::Caratteri(qsizetype quanti)
{
    const uint8_t *p = prendi(quanti);
    return QByteArray(reinterpret_cast<const char *>(p), quanti);
}

float LettoreBinario::FloatMBF() { return ::FloatMBF::InIEEE(prendi(4)); }

float LettoreBinario::FloatIEEE()
{
    float f;
    std::memcpy(&f, prendi(4), 4);
    return f;
}
