#pragma once
// Reading of the profile files Profiles.ini and PrnProfiles.ini:
//   [Name]                       opens a profile
//   Control=Property,Type,Value  an entry ("Control()" for the page's element)
//   ; comment                    anywhere; blank lines are skipped
#include "core/KeyedCollection.h"
#include "dataimport/ProfiloImportazione.h"
#include <QStringList>

class FileProfili {
public:
    // Fills `profili` (keyed by name, case-insensitive, file order) and
    // `nomi` (the combo's entries). On any fault (missing file, entry before
    // the first profile, line without "=" or with fewer than two commas after
    // it, a repeated name) reading stops, `profili` is emptied, `nomi` keeps
    // the names added so far, "Nessun Profilo Caricato" is shown and false
    // returned.
    static bool CaricaProfili(const QString &percorso, KeyedCollection<ProfiloImportazione> &profili, QStringList &nomi);

    // The fault of a file as text, empty when it reads well; CaricaProfili
    // shows only "Nessun Profilo Caricato" to the user.
    static QString Leggi(const QString &percorso, KeyedCollection<ProfiloImportazione> &profili, QStringList &nomi);
};
