/*
 * Keeps an in-memory list of named securities read from the archive and finds positions in it by
 * name or by code. CercaAssociazione prefers a profile's ticker association and falls back to the
 * name. Positions refer to voci_ as last loaded by Carica.
 */
#include "dataimport/ElencoTitoliImport.h"
#include "core/DBDatiQuery.h"
#include "core/TitoloAttuale.h"

void ElencoTitoliImport::Carica()
{
    voci_.clear();
    SqlStatement st = DBDati::ApriElencoTitoli();
    // Rows with a null column 0 are skipped, and column 6 is narrowed to int16_t as the code.
    while (st.next())
        if (!st.isNull(0))
            voci_.push_back({st.text(0), static_cast<int16_t>(st.int64(6))});
}

bool ElencoTitoliImport::Attuale(const Voce &v) { return TitoloAttuale::Esiste(v.codice, v.nome); }

int ElencoTitoliImport::SelezionaTitoloPerNome(const QString &nome) const
{
    for (size_t i = 0; i < voci_.size(); ++i)
        if (voci_[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

int ElencoTitoliImport::SelezionaTitoloPerCodice(int16_t codice) const
{
    for (size_t i = 0; i < voci_.size(); ++i)
        if (voci_[i].codice == codice)
            return static_cast<int>(i);
    return -1;
}

ElencoTitoliImport::Scelta ElencoTitoliImport::CercaAssociazione(const QString &profilo, const QString &nome,
                                                                  const QString &ticker) const
{
    // An empty profile goes straight to the name match, with daProfilo false.
    if (!profilo.isEmpty()) {
        const int16_t codice = DBDati::TrovaTitoloTicker(ticker, profilo);
        // An association whose security is absent from voci_ gives position -1 with daProfilo
        // true, so the name is not tried.
        if (codice != -1)
            return {SelezionaTitoloPerCodice(codice), true};
    }
    return {SelezionaTitoloPerNome(nome), false};
}
