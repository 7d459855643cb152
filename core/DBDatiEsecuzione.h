#pragma once
// How the writers run their statements on the archive.
#include "core/BancaDati.h"

namespace DBDati {

// The engine's number for a write that found no row to act on.
constexpr int NessunRecordCorrente = 3021;

// True for an error raised by a key, a relation or a column check.
bool ErroreDiVincolo(const DbError &e);

// Plain way: a statement that fails only because of a constraint leaves the
// row unchanged and succeeds; any other failure is thrown.
void EseguiSemplice(SqlStatement &st);

// A write transaction on the archive (BancaDati() unless another connection
// to an archive file is given); a closed archive throws. Its first step puts
// the first page into the journal (PrimaPaginaNelGiornale,
// DBDatiFileAccanto.h): the restore of a backup beside a journal tells the
// journal's file by it. Every write transaction on an archive is one of these.
class TransazioneArchivio : public SqlTransaction {
public:
    explicit TransazioneArchivio(SqlConnection &db = BancaDati());
};

// Strict way: any failure is thrown and the statement changes nothing.
inline void EseguiRigoroso(SqlStatement &st) { st.run(); }

} // namespace DBDati
