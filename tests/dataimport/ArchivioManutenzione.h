#pragma once
// A test archive for the maintenance windows, in a pinned locale, with a
// helper that answers the next modal dialog once it is shown.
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

    // Runs azione on the modal dialog of type D as soon as it shows.
    template <typename D>
    static void allaProssimaFinestra(std::function<void(D *)> azione)
    {
        auto *timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, azione] {
            if (auto *d = qobject_cast<D *>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                azione(d);
            }
        });
        timer->start();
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
