/*
 * Static helpers between the securities register windows and the archive. Carica turns each row of
 * the securities statistics query into nine display cells plus the security code. Elimina and
 * ImpostaGruppi pass codes and groups on to the archive writers, and Gruppi reads the four groups
 * one at a time. TrovaIndiceGruppo places a stored group among the combo entries that VociGruppi
 * supplies.
 */
#include "dataimport/RegistroTitoli.h"
#include "core/DBDatiQuery.h"
#include "core/DBDatiScrittura.h"
#include "core/Formato.h"
#include "core/Globale.h"

std::vector<RigaRegistro> RegistroTitoli::Carica()
{
    // Column names of groups 1 to 4, in the order of cells 5 to 8.
    static const char *const gruppi[] = {"Nome_Gruppo_Titolo", "Nome_Gruppo_Titolo_2", "Nome_Gruppo_Titolo_3",
                                         "Nome_Gruppo_Titolo_4"};
    std::vector<RigaRegistro> righe;
    auto st = DBDati::ApriStatisticheTitoli();
    while (st.next()) {
        RigaRegistro r;
        r.celle[0] = st.value(QStringLiteral("cod_yahoo")).toString();
        r.celle[1] = st.value(QStringLiteral("desc_yahoo")).toString();
        // The date columns are found by name and then read by index, giving the short date text.
        r.celle[2] = Formato::DataBreve(st.date(st.columnIndex(QStringLiteral("MinData"))));
        r.celle[3] = Formato::DataBreve(st.date(st.columnIndex(QStringLiteral("MaxData"))));
        r.celle[4] = Formato::Format(st.value(QStringLiteral("QtaDati")).toDouble(), QStringLiteral("###,###"));
        for (int k = 0; k < 4; ++k)
            r.celle[static_cast<size_t>(5 + k)] = st.value(QLatin1String(gruppi[k])).toString();
        r.cod = static_cast<int16_t>(st.value(QStringLiteral("cod_titolo")).toInt());
        righe.push_back(r);
    }
    return righe;
}

void RegistroTitoli::Elimina(const std::vector<int16_t> &codici)
{
    for (int16_t cod : codici)
        DBDati::EliminaTitolo(cod);
}

std::array<QString, 4> RegistroTitoli::Gruppi(int16_t cod)
{
    std::array<QString, 4> g;
    // The archive numbers the groups 1 to 4; they fill slots 0 to 3.
    for (int k = 1; k <= 4; ++k)
        g[static_cast<size_t>(k - 1)] = DBDati::LeggiGruppoTitolo(cod, k).toString();
    return g;
}

QStringList RegistroTitoli::VociGruppi() { return Globale::VociComboMercati(); }

int RegistroTitoli::TrovaIndiceGruppo(const QVariant &gruppo, const QStringList &voci)
{
    if (gruppo.isNull())
        return 0;
    // The group is matched by its text, and the -1 of a miss is mapped to entry 0.
    const int i = static_cast<int>(voci.indexOf(gruppo.toString()));
    return i < 0 ? 0 : i;
}

void RegistroTitoli::ImpostaGruppi(int16_t cod, const std::array<QString, 4> &gruppi)
{
    DBDati::ImpostaMercatiTitolo(gruppi[0], gruppi[1], gruppi[2], gruppi[3], cod);
}
