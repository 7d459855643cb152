#pragma once
// Draws a security's date strip at a zoom and lists every label that is cut
// by an edge or overprinted: a month label running into the next month's tick
// or label, a day number closer than a digit to the next, or one crossing the
// next day's tick.
#include "SuperficieRegistrata.h"
#include "chart/DisegnoTitolo.h"
#include "core/Titolo.h"
#include <QDate>
#include <QStringList>
#include <algorithm>

inline QStringList DifettiStrisciaDate(const QDate &da, int giorni, int visibili)
{
    std::vector<Titolo::RigaArchivio> righe;
    for (QDate d = da; static_cast<int>(righe.size()) < giorni; d = d.addDays(1))
        if (d.dayOfWeek() < 6)
            righe.push_back({d, 10, 11, 12, 9, 1000});
    Titolo t;
    t.CaricaRighe(righe);
    t.VisualizzaUltimiGG(visibili);
    t.CalcolaMaxMinRelativi(false);
    SuperficieRegistrata area(11340, 3000), periodo(12195, 500);
    DisegnoTitolo::DisegnaScalaDate(t, periodo, area);

    using E = ElementoDisegnato;
    std::vector<E> mesi, numeri;
    std::vector<double> taccheMese, taccheGiorno;
    for (const E &e : periodo.di(E::Testo))
        (e.y1 > 0 ? mesi : numeri).push_back(e);
    for (const E &e : periodo.di(E::Linea))
        (e.y2 > 200 ? taccheMese : taccheGiorno).push_back(e.x1);
    taccheGiorno.insert(taccheGiorno.end(), taccheMese.begin(), taccheMese.end());
    const auto perX = [](const E &a, const E &b) { return a.x1 < b.x1; };
    std::sort(mesi.begin(), mesi.end(), perX);
    std::sort(numeri.begin(), numeri.end(), perX);
    const double destra = periodo.ScaleLeft() + periodo.ScaleWidth();
    const double cifra = periodo.TextWidth(QStringLiteral("0"));
    // The first tick after x that a text from x to fine would cross.
    const auto attraversa = [](const std::vector<double> &tacche, double x, double fine) {
        return std::any_of(tacche.begin(), tacche.end(), [&](double t) { return t > x && t < fine; });
    };
    QStringList difetti;
    for (size_t k = 0; k < mesi.size(); ++k) {
        const double fine = mesi[k].x1 + periodo.TextWidth(mesi[k].testo);
        if (mesi[k].x1 < 0 || fine > destra)
            difetti << QStringLiteral("cut: ") + mesi[k].testo;
        if (attraversa(taccheMese, mesi[k].x1, fine))
            difetti << QStringLiteral("crossed by a tick: ") + mesi[k].testo;
        if (k + 1 < mesi.size() && fine > mesi[k + 1].x1)
            difetti << mesi[k].testo + QStringLiteral(" into ") + mesi[k + 1].testo;
    }
    for (size_t k = 0; k < numeri.size(); ++k) {
        const double fine = numeri[k].x1 + periodo.TextWidth(numeri[k].testo);
        if (attraversa(taccheGiorno, numeri[k].x1, fine))
            difetti << QStringLiteral("day crossed by a tick: ") + numeri[k].testo;
        if (k + 1 < numeri.size() && fine + cifra > numeri[k + 1].x1)
            difetti << numeri[k].testo + QStringLiteral(" runs into ") + numeri[k + 1].testo;
    }
    return difetti;
}
