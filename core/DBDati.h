#pragma once
// The archive access layer: the one connection BancaDati() and its upkeep.
// Paths are relative to the current folder unless a test passes its own.
#include "core/DBDatiFileAccanto.h"
#include "core/LoginArchivio.h"
#include <QString>

namespace DBDati {

// Opens cartellaDati/veldati.mdb into BancaDati() after checking the login
// against cartellaDati/Velarix.MDW. A missing file shows "Veldati.mdb non
// trovato." and leaves the connection closed; any other failure (a wrong
// login, a damaged file, a side file of another file that `rinomina` cannot
// set aside) throws DbError.
void ApriBancaDati(const QString &cartellaDati = QStringLiteral("dati"));
void ApriBancaDati(const QString &cartellaDati, const LoginArchivio &login, Rinomina rinomina = RinominaFile);

// Closes BancaDati(), rolling back a transaction left open; nothing happens
// when it is not open. A close that leaves the archive not whole on its own
// (a side file with an unfinished write) tells the user what to do and
// returns false.
bool ChiudiBancaDati();

// Compacts cartellaDati/veldati.mdb through cartellaDati/new_veldati.mdb while
// the archive is closed. Fails silently; the archive is replaced only by a
// complete copy, with an atomic rename.
void CompattaBancaDati(const QString &cartellaDati = QStringLiteral("dati"));

// The folder of the program's executable (the current folder without an application object).
QString CartellaProgramma();

// Runs every *.msql script of the folder in ascending name order (by
// character code) on BancaDati(), outside any transaction. Each script is one
// transaction, applied whole or not at all: its BEGIN ... COMMIT pairs are
// accepted, while ROLLBACK, SAVEPOINT, RELEASE, PRAGMA, ATTACH, DETACH and
// VACUUM fail it. Before its commit a script takes the name
// Globale::NomeFileErrore gives, so it never runs twice: one that cannot is
// not applied. A script that ran is then deleted; one that failed changed
// nothing and is kept for the user under that name. Returns one line per
// failed script: its new name (or its own when it could not be renamed) and
// the engine's number and text.
QStringList EseguiScriptMsql(const QString &cartella = CartellaProgramma());

// The file's text (DecodificaTesto), every line end as LF; empty when it
// cannot be read.
QString LeggiFileTesto(const QString &nomeFile, const QString &cartella = CartellaProgramma());

// The greatest cod_versione of Versione; "1.0" when it cannot be read.
QString LeggiVersioneBancaDati();

} // namespace DBDati
