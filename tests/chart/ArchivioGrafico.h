#pragma once
// A scratch archive with securities made of generated days, the recorded
// main window and messages: the fixture of the chart window tests.
#include "core/ArchivioVuoto.h"
#include "core/BancaDati.h"
#include "core/DBDati.h"
#include "core/Impostazioni.h"
#include "core/Superficie.h"
#include "PrincipaleRegistrata.h"
#include "TestSupport.h"
#include <QDate>
#include <gtest/gtest.h>
#include <vector>

namespace archivio_grafico {
struct Giorno {
    QDate data;
    double apertura, chiusura, minimo, massimo;
    int32_t volume;
};

// Business days from `da`: odd days rise from 10 to 12, even days fall from 12 to 10.
inline std::vector<Giorno> giorni(QDate da, int n, int32_t volume = 3000000)
{
    std::vector<Giorno> r;
    for (QDate d = da; static_cast<int>(r.size()) < n; d = d.addDays(1)) {
        if (d.dayOfWeek() >= 6)
            continue;
        const bool sale = r.size() % 2 == 0;
        r.push_back({d, sale ? 10.0 : 12.0, sale ? 12.0 : 10.0, 9, 13, volume});
    }
    return r;
}

// An archive in a scratch folder with securities made of the given days.
class ArchivioGrafico : public ::testing::Test {
protected:
    void SetUp() override {
        CreaArchivioVuoto(dir_.path());
        DBDati::ApriBancaDati(dir_.path());
        Globale::VisZoom = 700;
        Globale::VisDefault = 1;
        Globale::ColoriSfondo.fill(Superficie::RGB(255, 255, 255));
    }
    void TearDown() override { DBDati::ChiudiBancaDati(); }

    void titolo(int16_t cod, const QString &nome, const std::vector<Giorno> &righe) {
        auto t = BancaDati().prepare(QStringLiteral("INSERT INTO Titolo (cod_titolo, desc_titolo) VALUES (?1, ?2)"));
        t.bind(1, static_cast<int>(cod));
        t.bind(2, nome);
        t.run();
        for (const Giorno &g : righe) {
            auto cerca = BancaDati().prepare(QStringLiteral("SELECT cod_giorno FROM Giorno WHERE Data = ?1"));
            cerca.bind(1, g.data);
            int codGiorno;
            if (cerca.next()) {
                codGiorno = cerca.integer(0);
            } else {
                codGiorno = ++ultimoGiorno_;
                auto ins = BancaDati().prepare(QStringLiteral("INSERT INTO Giorno (cod_giorno, Data) VALUES (?1, ?2)"));
                ins.bind(1, codGiorno);
                ins.bind(2, g.data);
                ins.run();
            }
            auto c = BancaDati().prepare(QStringLiteral(
                "INSERT INTO Chiusura (cod_titolo, cod_giorno, Apertura, Chiusura, Min, Max, QtaScambiate)"
                " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"));
            c.bind(1, static_cast<int>(cod));
            c.bind(2, codGiorno);
            c.bind(3, g.apertura);
            c.bind(4, g.chiusura);
            c.bind(5, g.minimo);
            c.bind(6, g.massimo);
            c.bind(7, static_cast<int>(g.volume));
            c.run();
        }
    }

    MessaggiRegistrati messaggi_;
    PrincipaleRegistrata principale_;
    CartellaTemporanea dir_;
    int ultimoGiorno_ = 0;
};
} // namespace archivio_grafico
