/*
 * Parses a rollback journal without the engine. Leggi checks the first header's magic, sector size
 * and page size, then walks header-and-records sections. It validates each record's page number
 * and check sum and collects page numbers with their byte offsets, plus a copy of page 1. Campo
 * and DimensionePagina read big-endian header fields.
 */
#include "core/FormatoGiornale.h"
#include <QFile>
#include <QtEndian>

namespace FormatoGiornale {
namespace {

constexpr char magiaTesto[] = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
constexpr QByteArrayView magia(magiaTesto, 8);

// The engine's pending lock byte: the page holding it is never written.
constexpr qint64 bytePendente = 0x40000000;

QByteArray leggi(QIODevice &f, qint64 pos, qint64 n) { return f.seek(pos) ? f.read(n) : QByteArray(); }

bool potenzaDiDue(quint32 n) { return n != 0 && (n & (n - 1)) == 0; }

} // namespace

quint32 Campo(const QByteArray &b, qsizetype pos)
{
    return b.size() >= pos + 4 ? qFromBigEndian<quint32>(b.constData() + pos) : 0;
}

quint32 DimensionePagina(const QByteArray &testata)
{
    if (testata.size() < 18)
        return 0;
    const quint32 pagina = qFromBigEndian<quint16>(testata.constData() + 16);
    // A stored page size of 1 stands for 65536, which does not fit the 16-bit field.
    return pagina == 1 ? 65536 : pagina;
}

bool Caldo(const QString &giornale)
{
    QFile f(giornale);
    return f.open(QIODevice::ReadOnly) && f.read(magia.size()) == magia;
}

std::optional<Giornale> Leggi(QIODevice &g, quint32 paginaFile)
{
    const qint64 dimensione = g.size();
    const QByteArray prima = leggi(g, 0, 28);
    if (prima.size() < 28 || !prima.startsWith(magia))
        return std::nullopt;
    const quint32 settore = Campo(prima, 20);
    quint32 pagina = Campo(prima, 24);
    if (pagina == 0) // journals of very old engines: the file's own
        pagina = paginaFile;
    if (settore < 32 || settore > 65536 || !potenzaDiDue(settore) || pagina < 512 || pagina > 65536 ||
        !potenzaDiDue(pagina))
        return std::nullopt;
    Giornale esito;
    esito.pagina = pagina;
    esito.pagineOrigine = Campo(prima, 16);
    // The page holding the pending byte: with 4096-byte pages, 262144 + 1 = 262145; a record
    // naming it, or page 0, ends the read.
    const quint32 paginaBlocchi = static_cast<quint32>(bytePendente / pagina) + 1;
    const qint64 record = qint64(pagina) + 8;
    qint64 pos = 0;
    for (bool primo = true;; primo = false) {
        const QByteArray testata = leggi(g, pos, 28);
        if (testata.size() < 16 || !testata.startsWith(magia))
            break;
        qint64 quanti = Campo(testata, 8);
        const quint32 somma = Campo(testata, 12);
        pos += settore;
        // Only the first section may run to the end of the file; a later section with this count
        // holds no records.
        if (quanti == 0xffffffff) // written without syncs: records up to the end, no later header
            quanti = primo ? (dimensione - pos) / record : 0;
        for (qint64 i = 0; i < quanti; ++i, pos += record) {
            const QByteArray r = leggi(g, pos, record);
            if (r.size() < record)
                return esito;
            const quint32 numero = Campo(r, 0);
            if (numero == 0 || numero == paginaBlocchi)
                return esito;
            quint32 controllo = somma;
            // The sum adds to the initial value every 200th byte counted back from the page's end:
            // for 1024-byte pages, page offsets 824, 624, 424, 224 and 24.
            for (qint64 b = pagina - 200; b > 0; b -= 200)
                controllo += static_cast<quint8>(r[4 + b]);
            if (controllo != Campo(r, 4 + pagina))
                return esito;
            if (numero > esito.pagineOrigine)
                continue; // beyond the size the file goes back to: never written
            esito.pagine.append({numero, pos + 4});
            if (numero == 1)
                esito.primaPagina = r.mid(4, pagina);
        }
        if (Campo(testata, 8) == 0xffffffff)
            break;
        // The next header starts at the next sector boundary: with 512-byte sectors, position 9000
        // moves to 9216.
        pos = (pos + settore - 1) / settore * settore;
    }
    return esito;
}

} // namespace FormatoGiornale
