#pragma once
// What a text page of the import dialog tells the text import: the layout of
// the file and what to do with its rows. The defaults are the page's own.
#include <QDate>
#include <QString>

struct ImpostazioniTesto {
    QString stringaImportazione = QStringLiteral("TDOHLCV");
    QString formatoData = QStringLiteral("MMDDYYYY");
    QString separatoreData = QStringLiteral("/");
    QString separatoreCampi = QStringLiteral(",");    // "TAB" for the tab character
    QString separatoreDecimale = QStringLiteral(".");
    bool saltaPrimaRiga = true;
    bool multiTitolo = false;
    bool creaTitoli = true;                           // delimited text only
    QString gruppo;                                   // delimited text only: group of created securities, empty for none
    QString profiloMetastock;                         // PRN only: the profile of the ticker associations
    QDate dataDa;                                     // the period, both days included
    QDate dataAl;
};
