/*
 * Saves a chart's trend lines and its settings rows for one security. Each save opens a
 * TransazioneArchivio, deletes the saved rows, inserts the given ones in vector order and commits.
 * A throw from any step skips commit().
 */
#include "core/DBDatiGrafico.h"
#include "core/BancaDati.h"
#include "core/DBDatiEsecuzione.h"
#include "core/Numeri.h"

namespace DBDati {

void SalvaTrendTitolo(const QString &nome, int16_t cod, const std::vector<RigaTrend> &righe)
{
    TransazioneArchivio transazione;
    // Old trend rows are chosen by the security's name, not by cod. Rows under every code whose
    // desc_titolo equals nome go, while the new rows are all written under cod.
    auto cancella = BancaDati().prepare(QStringLiteral(
        "DELETE FROM Trend WHERE cod_titolo IN (SELECT cod_titolo FROM Titolo WHERE desc_titolo = ?1)"));
    cancella.bind(1, nome);
    EseguiRigoroso(cancella);
    auto inserisci = BancaDati().prepare(QStringLiteral(
        "INSERT INTO Trend (cod_titolo, cod_GiornoInizio, ValoreInizio, cod_GiornoFine, ValoreFine, Colore, Infinito) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"));
    // One prepared statement serves every row: all seven parameters are bound again before each
    // run.
    for (const RigaTrend &r : righe) {
        inserisci.bind(1, cod).bind(2, r.GiornoInizio).bind(3, static_cast<double>(r.ValoreInizio));
        inserisci.bind(4, r.GiornoFine).bind(5, static_cast<double>(r.ValoreFine));
        inserisci.bind(6, static_cast<int64_t>(r.Colore)).bind(7, r.Infinito);
        EseguiRigoroso(inserisci);
    }
    transazione.commit();
}

void SalvaImpostazioneGrafico(int16_t cod, const std::vector<RigaImpostazione> &righe)
{
    TransazioneArchivio transazione;
    auto cancella = BancaDati().prepare(QStringLiteral("DELETE FROM ImpostazioneGraficoTitolo WHERE cod_titolo = ?1"));
    cancella.bind(1, cod);
    EseguiRigoroso(cancella);
    auto inserisci = BancaDati().prepare(QStringLiteral(
        "INSERT INTO ImpostazioneGraficoTitolo (cod_titolo, num_riga, tipo_valore, valore) VALUES (?1, ?2, ?3, ?4)"));
    // num_riga follows the vector: the first row gets 0, the second 1, and so on.
    // ApriImpostazioneGrafico reads them back in that order.
    int64_t numero = 0;
    for (const RigaImpostazione &r : righe) {
        inserisci.bind(1, cod).bind(2, static_cast<int64_t>(Numeri::Int16(numero++)));
        inserisci.bind(3, r.tipo_valore).bind(4, r.valore);
        EseguiRigoroso(inserisci);
    }
    transazione.commit();
}

} // namespace DBDati
