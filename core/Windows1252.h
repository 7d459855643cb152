#pragma once
#include <QByteArray>
#include <QString>

// Decodes text in the Windows Western 8-bit code page.
QString DecodificaWindows1252(const QByteArray &testo);
