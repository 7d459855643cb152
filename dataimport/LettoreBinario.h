#pragma once
// Little-endian reads over the bytes of one Metastock file, bounded by its
// end: a read past it throws instead of reading garbage.
#include <QByteArray>
#include <QString>
#include <cstdint>

class LettoreBinario {
public:
    LettoreBinario(const QByteArray &dati, const QString &nomeFile) : dati_(dati), nome_(nomeFile) {}

    void Posiziona(qsizetype posizione);
    void Salta(qsizetype byte);
    uint8_t Byte();
    // Signed 16 and 32 bits; a word or long with its top bit set fails with
    // an overflow error, as the values are read as positive counts.
    int16_t Word();
    int32_t Long();
    QByteArray Caratteri(qsizetype quanti);
    float FloatMBF();
    float FloatIEEE();
    qsizetype Dimensione() const { return dati_.size(); }

private:
    const uint8_t *prendi(qsizetype quanti);
    const QByteArray &dati_;
    QString nome_;
    qsizetype pos_ = 0;
};
