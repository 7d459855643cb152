#pragma once
// Writes a security and its daily prices into the open archive, for tests
// that open charts: generated days, or the first rows of a real price file.
#include "core/BancaDati.h"
#include "core/Sqlite.h"
#include <QDate>
#include <QFile>
#include <QString>
#include <vector>

struct GiornoInArchivio {
    QDate data;
    double apertura, massimo, minimo, chiusura;
    int32_t volume;
};

// n business days from `da` on a slow zig-zag with some noise, so that every
// indicator has something to show.
inline std::vector<GiornoInArchivio> GiorniGenerati(int n, QDate da = QDate(2003, 1, 2))
{
    std::vector<GiornoInArchivio> r;
    unsigned x = 7;
    for (QDate d = da; static_cast<int>(r.size()) < n; d = d.addDays(1)) {
        if (d.dayOfWeek() >= 6)
            continue;
        x = x * 1103515245u + 12345u;
        const double rumore = static_cast<double>((x >> 8) % 1000) / 1000.0;
        const int i = static_cast<int>(r.size());
        const double c = 50 + 10 * ((i / 20) % 2 ? 1 - (i % 20) / 20.0 : (i % 20) / 20.0) + rumore;
        r.push_back({d, c - 0.3, c + 0.8, c - 0.9, c, 1000 + static_cast<int32_t>(x % 5000)});
    }
    return r;
}

// The first `n` rows of a file "date,open,high,low,close,adjclose,volume";
// volumes go in as thousands.
inline std::vector<GiornoInArchivio> GiorniDaFile(const QString &file, int n)
{
    std::vector<GiornoInArchivio> r;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return r;
    f.readLine(); // header
    while (!f.atEnd() && static_cast<int>(r.size()) < n) {
        const QList<QByteArray> c = f.readLine().trimmed().split(',');
        if (c.size() < 7)
            continue;
        r.push_back({QDate::fromString(QString::fromLatin1(c[0]), Qt::ISODate), c[1].toDouble(), c[2].toDouble(),
                     c[3].toDouble(), c[4].toDouble(), static_cast<int32_t>(c[6].toDouble() / 1000)});
    }
    return r;
}

// Adds security `cod` named `nome` with those days, in one transaction.
inline void ScriviTitolo(int16_t cod, const QString &nome, const std::vector<GiornoInArchivio> &giorni)
{
    SqlConnection &db = BancaDati();
    SqlTransaction t(db);
    db.prepare(QStringLiteral("INSERT INTO Titolo (cod_titolo, desc_titolo) VALUES (?1, ?2)"))
        .bind(1, static_cast<int>(cod))
        .bind(2, nome)
        .run();
    for (const GiornoInArchivio &g : giorni) {
        SqlStatement cerca = db.prepare(QStringLiteral("SELECT cod_giorno FROM Giorno WHERE Data = ?1"));
        cerca.bind(1, g.data);
        int codGiorno;
        if (cerca.next()) {
            codGiorno = cerca.integer(0);
        } else {
            SqlStatement ultimo = db.prepare(QStringLiteral("SELECT COALESCE(MAX(cod_giorno), 0) + 1 FROM Giorno"));
            ultimo.next();
            codGiorno = ultimo.integer(0);
            db.prepare(QStringLiteral("INSERT INTO Giorno (cod_giorno, Data) VALUES (?1, ?2)"))
                .bind(1, codGiorno)
                .bind(2, g.data)
                .run();
        }
        db.prepare(QStringLiteral("INSERT INTO Chiusura (cod_titolo, cod_giorno, Apertura, Chiusura, Min, Max, "
                                  "QtaScambiate) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"))
            .bind(1, static_cast<int>(cod))
            .bind(2, codGiorno)
            .bind(3, g.apertura)
            .bind(4, g.chiusura)
            .bind(5, g.minimo)
            .bind(6, g.massimo)
            .bind(7, static_cast<int>(g.volume))
            .run();
    }
    t.commit();
}
