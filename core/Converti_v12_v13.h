#pragma once
// Upgrade of a version 1.2 archive to 1.3: the market groups 2 to 4 of a
// security, the table Split and the version row, all in one transaction.
class DbError;
class SqlConnection;

namespace Converti_v12_v13 {

// Runs the three steps on the open archive and tells the user the outcome.
// True only when everything, the version row included, was written; on
// failure the archive stays exactly as it was.
bool ConvertiBancaDati(SqlConnection &db);

void AggiungiGruppiTitolo(SqlConnection &db);
void CreaTabellaSplit(SqlConnection &db);
void RegistraVersione(SqlConnection &db);

// Tells the user that an upgrade failed with e and that the archive is as it was.
void MostraErrore(const DbError &e);

} // namespace Converti_v12_v13
