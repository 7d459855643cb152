#pragma once
// An archive in a scratch folder holding one security of generated days, the
// fixture of the benchmarks that read or simulate a security.
#include "core/ArchivioVuoto.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>

struct RigaBench {
    double apertura, chiusura, minimo, massimo;
    int64_t volume;
};

// Creates the archive in `cartella`, opens it and writes security 1 named `nome`
// with `giorni` consecutive days from `primo`; `riga(i)` gives day i (1-based).
inline void CreaArchivioBench(const QString &cartella, const QString &nome, int giorni, QDate primo,
                              const std::function<RigaBench(int)> &riga)
{
    CreaArchivioVuoto(cartella);
    DBDati::ApriBancaDati(cartella);
    SqlConnection &db = BancaDati();
    SqlTransaction t(db);
    auto tit = db.prepare(QStringLiteral(
        "INSERT INTO Titolo (cod_titolo, cod_yahoo, desc_yahoo, desc_titolo) VALUES (1, 'TST', ?1, ?1)"));
    tit.bind(1, nome).run();
    auto g = db.prepare(QStringLiteral("INSERT INTO Giorno (cod_giorno, Data) VALUES (?1, ?2)"));
    auto c = db.prepare(QStringLiteral(
        "INSERT INTO Chiusura (cod_titolo, cod_giorno, Apertura, Chiusura, Min, Max, QtaScambiate) "
        "VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6)"));
    QDate data = primo;
    for (int i = 1; i <= giorni; ++i) {
        const RigaBench r = riga(i);
        g.bind(1, i).bind(2, data).run();
        c.bind(1, i).bind(2, r.apertura).bind(3, r.chiusura).bind(4, r.minimo).bind(5, r.massimo);
        c.bind(6, r.volume).run();
        data = data.addDays(1);
    }
    t.commit();
}
