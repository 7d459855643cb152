#pragma once
// One named profile of Profiles.ini or PrnProfiles.ini: the values it gives
// the controls of a text page of the import dialog, in file order.
#include "dataimport/ImpostazioniTesto.h"
#include <QString>
#include <vector>

struct VoceProfilo {
    bool indice = false;        // the control name ended in "()": only the applying page's element
    QString nomeControllo;      // without "()"
    QString nomeProprieta;      // kept, not used
    QString tipoProprieta;      // "S" text, "N" value, anything else is ignored
    QString valoreProprieta;
};

class ProfiloImportazione {
public:
    QString nome;
    std::vector<VoceProfilo> voci;

    // Writes the profile's values into the settings of the text pages
    // (pagine[0] ASCII, pagine[1] PRN) as page `pagina` applies it: an entry
    // with "()" reaches only that page's element, one without reaches the
    // control on both pages. Only the controls of the text pages can be set;
    // entries for other controls change nothing. A value or type the control
    // refuses throws error 380.
    void Applica(ImpostazioniTesto (&pagine)[2], int pagina) const;
};
