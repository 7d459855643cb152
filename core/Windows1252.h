#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Decodes text in the Windows Western 8-bit code page.
QString DecodificaWindows1252(const QByteArray &testo);

// True when the whole text is valid UTF-8.
bool Utf8Valido(QByteArrayView testo);

// A text file a user wrote: UTF-8 when the whole file is valid UTF-8 (a
// leading byte-order mark, as editors write it, dropped), else the Windows
// Western code page older files were written in.
QString DecodificaTesto(QByteArrayView testo);
// The same text as lines, without their line ends (RigheTesto::Dividi).
QStringList RigheDecodificate(QByteArrayView testo);
