#pragma once
// Creation of an empty archive: the program itself never creates one, the
// build ships this (velarix-mkarchive) and the tests use it.
#include <QString>

// Writes cartella/veldati.mdb with the schema of that version ("1.3", or "1.2"
// for the upgrade) and its workgroup file cartella/Velarix.MDW for the current
// archive login. Throws DbError when either file exists already or cannot be made.
void CreaArchivioVuoto(const QString &cartella, const QString &versione = QStringLiteral("1.3"));
