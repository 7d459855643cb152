#pragma once
// The engine's rollback journal, read as the engine reads it when it opens
// the main file, and the fields of a first page that journal and main file
// both hold. Read without the engine, which would write the journal back.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

class QIODevice;

namespace FormatoGiornale {

// Fields of the first page's header, four bytes each.
constexpr qsizetype Contatore = 24;  // the change counter: one more at every commit
constexpr qsizetype Pagine = 28;     // the file's pages, valid while ValidoPer holds the counter
constexpr qsizetype Identita = 60;   // the user version: the archive's identity
constexpr qsizetype ValidoPer = 92;  // the counter Pagine was written at; the engine's version follows

// The big-endian field at `pos`; 0 when `b` is shorter.
quint32 Campo(const QByteArray &b, qsizetype pos);
// The page size a first page's header gives.
quint32 DimensionePagina(const QByteArray &testata);

// True when the journal's header is written (at the write's first sync):
// from then on the engine writes the journal back.
bool Caldo(const QString &giornale);

// What the engine would write back: parts of a header and records each, a
// part ending where its declared records end; a record whose check sum
// fails, a header without the magic number, the end of the file stop it all.
struct Giornale {
    quint32 pagina = 0;        // page size
    quint32 pagineOrigine = 0; // pages of the file when the write began
    QByteArray primaPagina;    // the first page as it was then, when saved
    QList<QPair<quint32, qint64>> pagine; // page number, position of its bytes in the journal
};

// The journal `g` as the engine reads it beside a main file of pages of
// `paginaFile` bytes (which very old journals leave to the file); nothing
// when the engine would write nothing back from it.
std::optional<Giornale> Leggi(QIODevice &g, quint32 paginaFile);

} // namespace FormatoGiornale
