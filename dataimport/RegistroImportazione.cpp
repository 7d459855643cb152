/*
 * Keeps entries until kCaratteriMassimi characters and then only counts their CR LF lines, which
 * Testo reports at the end.
 */
#include "dataimport/RegistroImportazione.h"
#include "core/Formato.h"
#include "core/Internationalization.h"

namespace {
const QString kFineRiga = QStringLiteral("\r\n");
}

void RegistroImportazione::Aggiungi(const QString &voce)
{
    // Once one entry is left out, every later one is too, so the kept text never has a gap in the
    // middle.
    if (omesse_ == 0 && testo_.size() + voce.size() <= kCaratteriMassimi)
        testo_ += voce;
    else
        omesse_ += voce.count(kFineRiga);
}

void RegistroImportazione::AggiungiSempre(const QString &righe) { testo_ += righe; }

QString RegistroImportazione::Testo() const
{
    if (omesse_ == 0)
        return testo_;
    return testo_ +
           Internationalization::TraduciConteggio(omesse_, QStringLiteral("{1} altra riga del registro non è mostrata."),
                                                  QStringLiteral("Altre {1} righe del registro non sono mostrate."),
                                                  Formato::Conteggio(omesse_)) +
           kFineRiga;
}

QString RegistroImportazione::Citazione(QStringView testo)
{
    if (testo.isEmpty())
        return QStringLiteral("\"\"");
    if (testo.size() <= kRigaCitata)
        return testo.toString();
    qsizetype n = kRigaCitata;
    // A high surrogate at index 199 would lose its pair, so 199 units are kept instead.
    if (testo[n - 1].isHighSurrogate())
        --n; // never half a character
    return testo.left(n).toString() + QStringLiteral("...");
}
