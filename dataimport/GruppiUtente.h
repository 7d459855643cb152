#pragma once
// The user groups: named lists of at most 16 securities put together by hand.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

struct VoceTitolo {
    QString nome;
    int16_t cod = 0;
    bool operator==(const VoceTitolo &) const = default;
};

class GruppiUtente {
public:
    static constexpr int MassimoMembri = 16;
    static constexpr int LunghezzaNome = 50;

    // Every group name, in name order.
    static QStringList Elenco();
    // The members of a group with a name, by name.
    static std::vector<VoceTitolo> Membri(const QString &gruppo);
    // Every security with a name that is not among the members and, when the
    // market is not blank, whose first market group is that market.
    static std::vector<VoceTitolo> Disponibili(const QString &mercato, const std::vector<VoceTitolo> &membri);
    // Writes the group anew with exactly these members, all in one
    // transaction; false when the archive refused, and then nothing changed.
    static bool Salva(const QString &gruppo, const std::vector<VoceTitolo> &membri);

    // Deletes the group; its members go with it.
    static void Elimina(const QString &gruppo);

    // The name dialog's work: refuses a blank name, otherwise creates the
    // group or, with a former name, renames it, and tells the user when the
    // archive refused.
    enum class EsitoNome { Rifiutato, Scritto, Fallito };
    static EsitoNome CreaORinomina(const QString &nome, const QString &nomePrecedente);
};
