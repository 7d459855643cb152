#pragma once
// Write procedures of the archive: market groups, import profiles and their
// ticker links, user groups and members, stored trading results and the
// deletion of a security.
//
// Two ways of running a statement: plain (a row the statement cannot change
// because of a key or a relation is skipped and the statement succeeds) and
// strict (such a row fails the statement, which changes nothing). A writer
// never reports done for a row it could not write. Numeric results: -1 done,
// 0 failed, -2 refused.
#include <QString>
#include <cstdint>

namespace DBDati {

constexpr int16_t Eseguito = -1;
constexpr int16_t Fallito = 0;
constexpr int16_t Rifiutato = -2;

// Strict; an empty name is written as NULL; failures reach the caller, a
// group or a security that is not in the archive included.
void ImpostaMercatiTitolo(const QString &g1, const QString &g2, const QString &g3, const QString &g4, int16_t cod);
// Adds the market group unless it is empty or exists; failures reach the caller.
void AggiungiGruppoMercato(const QString &mercato);

// The writers below give -1 when done and 0 when the archive refuses the
// values; a fault of the archive itself (locked, full, damaged) throws.
// -2 when the ticker already has a link in the profile, else strict insert:
// 0 when the profile or the security is not there.
int16_t AssociaTicker(const QString &ticker, const QString &profilo, int16_t cod);
int16_t DisassociaTicker(const QString &ticker, const QString &profilo);
int16_t AggiungiProfilo(const QString &nome, const QString &tipo);
// Strict; 0 also when no profile has the old name.
int16_t RinominaProfilo(const QString &nuovo, const QString &vecchio, const QString &tipo);
// The links of the profile go with it.
int16_t EliminaProfilo(const QString &nome, const QString &tipo);

// Strict; a rename that finds no group named `vecchio` fails too.
int16_t AggiungiGruppoUtente(const QString &gruppo);
int16_t RinominaGruppoUtente(const QString &nuovo, const QString &vecchio);
// Plain; the members go with the group.
int16_t EliminaGruppoUtente(const QString &gruppo);
// True when the member is there afterwards (a duplicate is skipped); false
// when the group or the security is not in the archive or the insert fails.
bool AggiungiTitoloGruppoUtente(const QString &gruppo, int16_t cod);

// Run parameters and trades of a type, for one security or, with cod -1,
// for every security; failures reach the caller.
void EliminaRisultatiTS(int16_t cod, int16_t tipo);

// Every row of the security, its user-group memberships and ticker links
// included, in one transaction: a failure changes nothing and reaches the
// caller.
void EliminaTitolo(int16_t cod);

} // namespace DBDati
