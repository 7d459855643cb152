#pragma once
// The securities register: its rows, the deletion of securities and the
// four market groups of one security.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cstdint>
#include <vector>

struct RigaRegistro {
    // Ticker, description, first and last date, number of rows, groups 1 to 4.
    std::array<QString, 9> celle;
    int16_t cod = 0;
};

class RegistroTitoli {
public:
    // The securities that have price rows, by description.
    static std::vector<RigaRegistro> Carica();
    // Each security with all its data; each deletion is whole or nothing.
    static void Elimina(const std::vector<int16_t> &codici);
    // The four market groups as the archive holds them; empty for none.
    static std::array<QString, 4> Gruppi(int16_t cod);

    // The entries of a group combo: an empty entry, then every market group.
    static QStringList VociGruppi();
    // Index of the first entry equal to the group (letter case counts); the
    // empty entry 0 when the group is none or is not listed.
    static int TrovaIndiceGruppo(const QVariant &gruppo, const QStringList &voci);
    // Writes the four groups; an empty one becomes none.
    static void ImpostaGruppi(int16_t cod, const std::array<QString, 4> &gruppi);
};
