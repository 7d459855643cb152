#pragma once
// The securities the import dialog offers (its security list): names in
// archive order with their codes, and the choice a Metastock entry makes.
#include "core/TitoloAttuale.h"
#include <QString>
#include <cstdint>
#include <vector>

class ElencoTitoliImport {
public:
    using Voce = TitoloAttuale::Voce;
    struct Scelta {
        int posizione = -1;         // -1 when nothing is chosen
        bool daProfilo = false;     // the profile associates the ticker
    };

    // Every named security, by name.
    void Carica();
    // True when the archive holds this security now, under this code and name:
    // the list may be older than a deletion or creation made elsewhere.
    static bool Attuale(const Voce &v);
    const std::vector<Voce> &Voci() const { return voci_; }

    // First position of a name (any letter case) or of a code; -1 when absent.
    int SelezionaTitoloPerNome(const QString &nome) const;
    int SelezionaTitoloPerCodice(int16_t codice) const;

    // With a profile, the ticker's association wins (and gives no choice when
    // its security is not listed); without one, the security of that name.
    Scelta CercaAssociazione(const QString &profilo, const QString &nome, const QString &ticker) const;

private:
    std::vector<Voce> voci_;
};
