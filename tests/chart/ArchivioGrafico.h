#pragma once
// A scratch archive with securities made of generated days, the recorded
// main window and messages: the fixture of the chart window tests.
#include "core/ArchivioVuoto.h"
#include "core/DBDati.h"
#include "core/Impostazioni.h"
#include "core/Superficie.h"
#include "PrincipaleRegistrata.h"
#include "TestSupport.h"
#include "TitoloInArchivio.h"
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
        std::vector<GiornoInArchivio> r;
        for (const Giorno &g : righe)
            r.push_back({g.data, g.apertura, g.massimo, g.minimo, g.chiusura, g.volume});
        ScriviTitolo(cod, nome, r);
    }

    MessaggiRegistrati messaggi_;
    PrincipaleRegistrata principale_;
    CartellaTemporanea dir_;
};
} // namespace archivio_grafico
