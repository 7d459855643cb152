/*
 * Applica routes each entry of type "S" or "N" to one or both text pages, applicaAPagina maps the
 * control name to a settings field and checks the entry's type against it, and rifiuta throws
 * ValoreNonValido with the translated reason followed by name=value. Entries for controls with no
 * field here change nothing and never throw.
 */
#include "dataimport/ProfiloImportazione.h"
#include "core/Internationalization.h"
#include "dataimport/ErroreImportazione.h"

namespace {
[[noreturn]] void rifiuta(const QString &motivo, const VoceProfilo &v)
{
    throw ErroreImportazione(ErroreImportazione::ValoreNonValido,
                             Internationalization::TraduciMessaggio(motivo) + QStringLiteral(": ") + v.nomeControllo +
                                 QStringLiteral("=") + v.valoreProprieta);
}

// A check box takes 0 (unchecked), 1 (checked) or 2 (greyed, which still
// counts as "not unchecked").
bool valoreCasella(const VoceProfilo &v)
{
    bool ok = false;
    const int n = v.valoreProprieta.trimmed().toInt(&ok);
    // " 2 " trims to 2 and gives true; "3", "-1" or "x" throw.
    if (!ok || n < 0 || n > 2)
        rifiuta(QStringLiteral("Valore non valido per una casella"), v);
    return n != 0;
}

void applicaAPagina(const VoceProfilo &v, ImpostazioniTesto &s, int pagina)
{
    const QString &nome = v.nomeControllo;
    QString *testo = nullptr;
    bool *casella = nullptr;
    // Any other name returns before the type is looked at, and chkAddNewTitle has a field only on
    // page 0.
    if (nome == QLatin1String("txtStringaImportazione")) testo = &s.stringaImportazione;
    else if (nome == QLatin1String("txtFormatoData")) testo = &s.formatoData;
    else if (nome == QLatin1String("txtSeparatoreData")) testo = &s.separatoreData;
    else if (nome == QLatin1String("cmbSeparatoreCampi")) testo = &s.separatoreCampi;
    else if (nome == QLatin1String("txtSeparatoreDecimale")) testo = &s.separatoreDecimale;
    else if (nome == QLatin1String("chkSaltaPrimaRiga")) casella = &s.saltaPrimaRiga;
    else if (nome == QLatin1String("chkMultiTitolo")) casella = &s.multiTitolo;
    else if (nome == QLatin1String("chkAddNewTitle") && pagina == 0) casella = &s.creaTitoli;
    else return;
    // "S" needs a text field and anything else a check box; a mismatch throws.
    if (v.tipoProprieta == QLatin1String("S")) {
        if (!testo)
            rifiuta(QStringLiteral("Il controllo non ha testo"), v);
        *testo = v.valoreProprieta;
    } else {
        if (!casella)
            rifiuta(QStringLiteral("Il controllo non ha un valore"), v);
        *casella = valoreCasella(v);
    }
}
} // namespace

void ProfiloImportazione::Applica(ImpostazioniTesto (&pagine)[2], int pagina) const
{
    for (const VoceProfilo &v : voci) {
        if (v.tipoProprieta != QLatin1String("S") && v.tipoProprieta != QLatin1String("N"))
            continue;
        // chkAddNewTitle exists on the ASCII page only and is no array.
        if (v.nomeControllo == QLatin1String("chkAddNewTitle")) {
            if (v.indice)
                rifiuta(QStringLiteral("Il controllo non è un elemento di matrice"), v);
            applicaAPagina(v, pagine[0], 0);
            continue;
        }
        // An entry without "()" sets both pages; one with it sets only page `pagina`.
        for (int p = 0; p < 2; ++p)
            if (!v.indice || p == pagina)
                applicaAPagina(v, pagine[p], p);
    }
}
