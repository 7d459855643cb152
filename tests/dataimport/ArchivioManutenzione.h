#pragma once
// A test archive for the maintenance windows, in a pinned locale, with a
// helper that answers the next modal dialog once it is shown.
#include "FinestraModale.h"
#include "core/ArchivioProva.h"
#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <functional>

class ArchivioManutenzione : public ArchivioProva {
protected:
    void SetUp() override
    {
        ArchivioProva::SetUp();
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        ArchivioProva::TearDown();
    }

    static double letto(int cod, const char *data, const char *colonna)
    {
        auto st = BancaDati().prepare(QStringLiteral("SELECT c.%1 FROM Chiusura c JOIN Giorno g ON g.cod_giorno = "
                                                     "c.cod_giorno WHERE c.cod_titolo = ?1 AND g.Data = ?2")
                                          .arg(QLatin1String(colonna)));
        st.bind(1, cod).bind(2, QString::fromLatin1(data));
        return st.next() ? st.real(0) : -1;
    }
};
