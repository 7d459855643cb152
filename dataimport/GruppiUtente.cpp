/*
 * Reads and writes user groups through DBDati calls: group names, members, the securities still
 * available to add, and whole-group rewrites inside one archive transaction. Elimina and
 * CreaORinomina report archive refusals to the user through AvvisoManutenzione, while Salva only
 * returns false.
 */
#include "dataimport/GruppiUtente.h"
#include "core/DBDatiEsecuzione.h"
#include "core/DBDatiQuery.h"
#include "core/DBDatiScrittura.h"
#include "dataimport/AvvisoManutenzione.h"
#include <algorithm>

QStringList GruppiUtente::Elenco()
{
    QStringList nomi;
    auto st = DBDati::ApriGruppiUtente();
    while (st.next())
        nomi << st.text(0);
    return nomi;
}

std::vector<VoceTitolo> GruppiUtente::Membri(const QString &gruppo)
{
    std::vector<VoceTitolo> membri;
    auto st = DBDati::ApriTitoliGruppoUtente(gruppo);
    // Columns are found by name, so their order in the query does not matter. Rows with a null
    // name are skipped.
    const int nome = st.columnIndex(QStringLiteral("desc_titolo"));
    const int cod = st.columnIndex(QStringLiteral("cod_titolo"));
    while (st.next())
        if (!st.isNull(nome))
            membri.push_back({st.text(nome), static_cast<int16_t>(st.integer(cod))});
    return membri;
}

std::vector<VoceTitolo> GruppiUtente::Disponibili(const QString &mercato, const std::vector<VoceTitolo> &membri)
{
    std::vector<VoceTitolo> titoli;
    const QString filtro = mercato.trimmed();
    auto st = DBDati::ApriElencoTitoli();
    const int nome = st.columnIndex(QStringLiteral("desc_Titolo"));
    const int cod = st.columnIndex(QStringLiteral("cod_titolo"));
    const int gruppo = st.columnIndex(QStringLiteral("Nome_Gruppo_Titolo"));
    while (st.next()) {
        if (st.isNull(nome))
            continue;
        const auto codice = static_cast<int16_t>(st.integer(cod));
        // Members are matched by code, not by name; with at most 16 members the scan per row stays
        // short.
        if (std::any_of(membri.begin(), membri.end(), [&](const VoceTitolo &m) { return m.cod == codice; }))
            continue;
        // The blank test uses the trimmed market, while the comparison uses the market as given.
        if (!filtro.isEmpty() && st.text(gruppo) != mercato)
            continue;
        titoli.push_back({st.text(nome), codice});
    }
    return titoli;
}

bool GruppiUtente::Salva(const QString &gruppo, const std::vector<VoceTitolo> &membri)
{
    // The members are written again from scratch: the group row and its
    // members go and come back together.
    DBDati::TransazioneArchivio transazione;
    // Each early return leaves before commit(), so the transaction is not committed.
    if (DBDati::EliminaGruppoUtente(gruppo) != DBDati::Eseguito || DBDati::AggiungiGruppoUtente(gruppo) != DBDati::Eseguito)
        return false;
    for (const VoceTitolo &m : membri)
        if (!DBDati::AggiungiTitoloGruppoUtente(gruppo, m.cod))
            return false;
    transazione.commit();
    return true;
}

void GruppiUtente::Elimina(const QString &gruppo)
{
    if (DBDati::EliminaGruppoUtente(gruppo) != DBDati::Eseguito)
        AvvisoManutenzione::informa(QStringLiteral("Eliminazione del Gruppo Fallita."));
}

GruppiUtente::EsitoNome GruppiUtente::CreaORinomina(const QString &nome, const QString &nomePrecedente)
{
    // A name made only of blanks is refused; a non-blank name is passed on untrimmed.
    if (nome.trimmed().isEmpty()) {
        AvvisoManutenzione::informa(QStringLiteral("Il Nome del Gruppo non puo' essere vuoto"));
        return EsitoNome::Rifiutato;
    }
    if (!nomePrecedente.isEmpty()) {
        // With a former name the existing group is renamed, so no new row is added.
        if (DBDati::RinominaGruppoUtente(nome, nomePrecedente) == DBDati::Eseguito)
            return EsitoNome::Scritto;
        AvvisoManutenzione::informa(QStringLiteral("Aggiornamento del Gruppo Fallita."));
    } else {
        if (DBDati::AggiungiGruppoUtente(nome) == DBDati::Eseguito)
            return EsitoNome::Scritto;
        AvvisoManutenzione::informa(QStringLiteral("Creazione del Gruppo Fallita."));
    }
    return EsitoNome::Fallito;
}
