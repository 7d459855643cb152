#pragma once
// Read procedures of the archive: the stored queries as prepared statements,
// the lists of securities, groups, profiles and splits, and single values.
// Every procedure that returns rows gives a cursor: call next() to reach
// each row, then read by column name or by the positions given below.
// Failures reach the caller as DbError, except where a function says it
// returns NULL.
#include "core/Sqlite.h"
#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace DBDati {

// DatiTitolo: the daily rows of a security by name, ascending date. The
// position of a row is the day index of the chart.
enum ColonnaDatiTitolo { DT_Data = 0, DT_Apertura, DT_Chiusura, DT_Massimo, DT_Minimo, DT_Volume };
SqlStatement ApriDatiTitolo(const QString &nome);

// TrendTitolo: ValoreInizio, cod_GiornoInizio, ValoreFine, cod_GiornoFine,
// colore (NULL reads as black), Infinito; in the order they were saved.
enum ColonnaTrendTitolo { TT_ValoreInizio = 0, TT_GiornoInizio, TT_ValoreFine, TT_GiornoFine, TT_Colore, TT_Infinito };
SqlStatement ApriTrendTitolo(const QString &nome);

// ImpostazioneGrafico: Tipo_Valore, Valore in row-number order.
SqlStatement ApriImpostazioneGrafico(const QString &nome);

// DatiTS: nomeparametro (0), valoreparametro (1) in display order.
SqlStatement ApriDatiTS(int16_t cod, int16_t tipo);

// desc_Titolo, desc_yahoo, Nome_Gruppo_Titolo, Nome_Gruppo_Titolo_2..4,
// cod_titolo; distinct, by desc_Titolo then desc_yahoo.
SqlStatement ApriElencoTitoli();
// desc_Titolo, desc_yahoo, Nome_Gruppo_Titolo, cod_titolo of the securities
// whose first market group is mercato.
SqlStatement ApriTitoliMercato(const QString &mercato);
// cod_titolo, cod_yahoo, desc_yahoo, the four group columns, MinData,
// MaxData, QtaDati; securities with price rows only, by desc_yahoo.
SqlStatement ApriStatisticheTitoli();
// Nome_Gruppo_Titolo of every market group, by name.
SqlStatement ApriMercati();
// Every column of the security with that code.
SqlStatement ApriTitolo(int16_t cod);
// Every column of the securities whose ticker cod_yahoo is codice.
SqlStatement ApriTitoloPerCodice(const QString &codice);
// Nome_Profilo of the import profiles of a kind.
SqlStatement ApriProfili(const QString &tipo);
SqlStatement ApriProfiliMetastock();
// nome_Gruppo_Utente of every user group, by name.
SqlStatement ApriGruppiUtente();
// nome_Gruppo_Utente, cod_titolo, desc_titolo of the members of a group
// whose security exists, by desc_titolo.
SqlStatement ApriTitoliGruppoUtente(const QString &gruppo);
// desc_Titolo, Tipo_TS of the securities with run parameters of that type.
SqlStatement ApriTitoliConTS(int16_t tipo);
// cod_titolo, DataSplit, NumAzioniIniziale, NumAzioniFinale,
// FattoreMoltiplicativo, DataPrimoValore; by DataSplit.
SqlStatement ApriSplitTitolo(int16_t cod);
SqlStatement ApriSplitData(int16_t cod, const QDate &data);

// Single values: NULL when no row matches; an archive error throws DbError.
QVariant LeggiCodGiorno(const QDate &data);
QVariant LeggiAperturaGiorno(int16_t cod, int16_t codGiorno);
QVariant LeggiCodTitoloPerNome(const QString &nome);
QVariant LeggiCodTitoloPerCodice(const QString &codice);
QVariant LeggiNomeTitolo(int16_t cod);
QVariant LeggiGruppoTitolo(int16_t cod, int gruppo); // gruppo 1 to 4
QVariant LeggiMassimoCodTitolo();
QVariant LeggiMassimoCodGiorno();

// desc_titolo of a code; a code without a security throws.
QString LeggiDescTitolo(int16_t cod);
// cod_titolo linked to the ticker in the profile; -1 when none.
int16_t TrovaTitoloTicker(const QString &ticker, const QString &profilo);

} // namespace DBDati
