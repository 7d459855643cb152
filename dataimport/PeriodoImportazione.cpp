/*
 * Both outputs are set before the check, so when false is returned they still hold what
 * ImportaDati::LeggiData made of each text.
 */
#include "dataimport/PeriodoImportazione.h"
#include "dataimport/AvvisoManutenzione.h"
#include "dataimport/ImportaDati.h"

bool PeriodoImportazione::Leggi(const QString &da, const QString &al, QDate &dataDa, QDate &dataAl)
{
    dataDa = ImportaDati::LeggiData(da);
    dataAl = ImportaDati::LeggiData(al);
    if (dataDa.isValid() && dataAl.isValid())
        return true;
    AvvisoManutenzione::informa(QStringLiteral("Le date di importazione non sono corrette."));
    return false;
}
