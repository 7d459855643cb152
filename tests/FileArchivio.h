#pragma once
// What an archive file holds, read on its own as a copy of it is read: the
// tests and the restore trial compare files with these.
#include "core/FormatoGiornale.h"
#include "core/Sqlite.h"
#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
#include <optional>

// The engine's own check of the whole file: "ok" when it is whole.
inline QString IntegritaFile(const QString &file)
{
    SqlConnection db;
    db.open(file);
    auto st = db.prepare(QStringLiteral("PRAGMA integrity_check"));
    return st.next() ? st.text(0) : QString();
}

inline int RigheNelFile(const QString &file, const char *tabella)
{
    SqlConnection db;
    db.open(file);
    auto st = db.prepare(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(tabella));
    return st.next() ? st.integer(0) : -1;
}

// Every row of every table, in an order of its own: equal for two files with the same rows.
inline QByteArray ContenutoFile(const QString &file)
{
    SqlConnection db;
    db.open(file);
    QStringList tabelle;
    {
        auto st = db.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        while (st.next())
            tabelle << st.text(0);
    }
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString &t : tabelle) {
        h.addData(t.toUtf8());
        auto st = db.prepare(QStringLiteral("SELECT * FROM \"%1\"").arg(t));
        QStringList righe;
        while (st.next()) {
            QString riga;
            for (int c = 0; c < st.columnCount(); ++c)
                riga += st.value(c).toString() + u'|';
            righe << riga;
        }
        righe.sort();
        h.addData(righe.join(u'\n').toUtf8());
    }
    return h.result().toHex();
}

// The change counter of the first page as a journal saved it; -1 when it holds none.
inline qint64 ContatoreSalvato(const QString &giornale)
{
    QFile f(giornale);
    const std::optional<FormatoGiornale::Giornale> g =
        f.open(QIODevice::ReadOnly) ? FormatoGiornale::Leggi(f, 0) : std::nullopt;
    return g && !g->primaPagina.isEmpty() ? FormatoGiornale::Campo(g->primaPagina, FormatoGiornale::Contatore) : -1;
}
