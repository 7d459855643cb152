/*
 * Builds the bytes of Metastock index and price files for tests. Each builder sizes a zero-filled
 * buffer as one header record plus one record per entry and writes the header counts. It then lays
 * each field at a fixed offset within its record, so any field not written stays zero. The small
 * writers store 16- and 32-bit values low byte first, MBF floats through FloatMBF::DaIEEE, raw
 * IEEE floats, and text copied without a terminator.
 */
#pragma once
// Writes Metastock folders for the tests: index files of the three kinds and
// price files, all from plain values.
#include "dataimport/FloatMBF.h"
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstring>
#include <vector>

struct VoceDiProva {
    int numeroFile;
    QByteArray simbolo;
    QByteArray nome;
    char periodo = 'D';
    int campi = 7;
    double primaData;   // YYYMMDD for master/emaster, YYYYMMDD for xmaster
    double ultimaData;
};

class CartellaMetastock {
public:
    // Writes the low byte and then the next one, whatever the host byte order.
    static void word(QByteArray &b, int off, int v) { b[off] = char(v & 0xff); b[off + 1] = char((v >> 8) & 0xff); }
    // Writes four bytes, least significant first.
    static void lng(QByteArray &b, int off, uint32_t v) { for (int i = 0; i < 4; ++i) b[off + i] = char((v >> (8 * i)) & 0xff); }
    static void mbf(QByteArray &b, int off, float v) { uint8_t x[4]; FloatMBF::DaIEEE(v, x); std::memcpy(b.data() + off, x, 4); }
    // Copies the float's bytes as the host stores them.
    static void ieee(QByteArray &b, int off, float v) { std::memcpy(b.data() + off, &v, 4); }
    // No terminator is added: callers cut text to the field width first, and the zero fill ends
    // shorter text.
    static void testo(QByteArray &b, int off, const QByteArray &t) { std::memcpy(b.data() + off, t.constData(), size_t(t.size())); }

    static QByteArray Master(const std::vector<VoceDiProva> &voci)
    {
        // Record 0 is the header, so entry k sits at 53 * (k + 1).
        QByteArray b(53 * int(voci.size() + 1), '\0');
        word(b, 0, int(voci.size()));
        word(b, 2, int(voci.size()));
        for (size_t k = 0; k < voci.size(); ++k) {
            const VoceDiProva &v = voci[k];
            const int r = 53 * int(k + 1);
            // The file number is kept in one byte here but in a 16-bit word in Xmaster.
            b[r] = char(v.numeroFile);
            b[r + 4] = char(v.campi);
            testo(b, r + 7, v.nome.left(16));
            mbf(b, r + 25, float(v.primaData));
            mbf(b, r + 29, float(v.ultimaData));
            b[r + 33] = v.periodo;
            testo(b, r + 36, v.simbolo.left(14));
        }
        return b;
    }
    static QByteArray Emaster(const std::vector<VoceDiProva> &voci)
    {
        QByteArray b(192 * int(voci.size() + 1), '\0');
        word(b, 0, int(voci.size()));
        word(b, 2, int(voci.size()));
        for (size_t k = 0; k < voci.size(); ++k) {
            const VoceDiProva &v = voci[k];
            const int r = 192 * int(k + 1);
            b[r + 2] = char(v.numeroFile);
            b[r + 6] = char(v.campi);
            testo(b, r + 11, v.simbolo.left(14));
            testo(b, r + 32, v.nome.left(16));
            b[r + 60] = v.periodo;
            ieee(b, r + 64, float(v.primaData));
            ieee(b, r + 72, float(v.ultimaData));
        }
        return b;
    }
    static QByteArray Xmaster(const std::vector<VoceDiProva> &voci)
    {
        QByteArray b(150 * int(voci.size() + 1), '\0');
        word(b, 10, int(voci.size()));
        word(b, 18, 1234);
        for (size_t k = 0; k < voci.size(); ++k) {
            const VoceDiProva &v = voci[k];
            const int r = 150 * int(k + 1);
            testo(b, r + 1, v.simbolo.left(15));
            testo(b, r + 16, v.nome.left(20));
            b[r + 62] = v.periodo;
            word(b, r + 65, v.numeroFile);
            // Dates go in as plain integers here, as MBF floats in Master and as IEEE floats in
            // Emaster.
            lng(b, r + 80, uint32_t(v.primaData));
            lng(b, r + 116, uint32_t(v.ultimaData));
        }
        return b;
    }
    // Records of date (YYYMMDD), open, high, low, close, volume, open interest.
    static QByteArray Prezzi(const std::vector<std::array<float, 7>> &record)
    {
        QByteArray b(28 * int(record.size() + 1), '\0');
        // The header count includes the header record itself.
        word(b, 2, int(record.size() + 1));
        for (size_t k = 0; k < record.size(); ++k)
            for (int c = 0; c < 7; ++c)
                mbf(b, 28 * int(k + 1) + 4 * c, record[k][size_t(c)]);
        return b;
    }
};
