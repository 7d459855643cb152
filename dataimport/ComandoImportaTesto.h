#pragma once
// The "Importa" command of the text pages of the import dialog: checks the
// page's settings, asks for confirmation, runs the text import over the
// chosen files (one transaction per file) and turns its numbered errors into
// messages. Delimited text takes one file; PRN takes many and shows a log.
#include "dataimport/FinestreImportazione.h"
#include "dataimport/ImpostazioniTesto.h"
#include <QStringList>

struct PaginaTesto {
    bool prn = false;
    QString da, al;                  // the period as typed
    QString cartella;                // the page's folder
    QStringList file;                // the chosen names, in list order
    QString titolo;                  // the chosen security's name; empty when none
    ImpostazioniTesto impostazioni;  // the period is taken from da and al
};

class ComandoImportaTesto {
public:
    enum class Esito { Importato, Fermato, MancaProfilo, Errore };

    static Esito Esegui(const PaginaTesto &pagina, const FinestreImportazione &finestre);

    // The message of an error of the text import.
    static QString Messaggio(int numero, const QString &descrizione);

    // Four header lines of a file in the PRN log.
    static QString IntestazioneLog(const QString &nomeFile);
};
