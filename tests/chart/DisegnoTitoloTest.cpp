#include "chart/DisegnoTitolo.h"
#include "core/Titolo.h"
#include "EtichetteStriscia.h"
#include "SuperficieRegistrata.h"
#include "TestSupport.h"
#include "indicators/IndicatoriTitolo.h"
#include "indicators/ScalaIndicatori.h"
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

// Readable QString values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
using Riga = Titolo::RigaArchivio;
using E = ElementoDisegnato;

class LocaleInglese {
public:
    LocaleInglese() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~LocaleInglese() { QLocale::setDefault(QLocale::system()); }
};

// Business days from `da`, each with the given open, close and volume (in shares).
std::vector<Riga> giorni(QDate da, int n, double apertura = 10, double chiusura = 11, double volume = 2000)
{
    std::vector<Riga> r;
    for (QDate d = da; static_cast<int>(r.size()) < n; d = d.addDays(1))
        if (d.dayOfWeek() < 6)
            r.push_back({d, apertura, chiusura, std::max(apertura, chiusura) + 1, std::min(apertura, chiusura) - 1,
                         volume});
    return r;
}

std::vector<E> pieni(const SuperficieRegistrata &s)
{
    std::vector<E> r;
    for (const E &e : s.di(E::Rettangolo))
        if (e.pieno)
            r.push_back(e);
    return r;
}

// A price pane 20 cm wide, its value strip and the date strip.
struct Pannello {
    SuperficieRegistrata area{11340, 3000};
    SuperficieRegistrata valori{855, 3000};
    SuperficieRegistrata periodo{12195, 500};
};
} // namespace

TEST(ScalaValori, PassoEtichetteEMoltiplicatore)
{
    LocaleInglese inglese;
    struct Caso {
        float bottom, top;
        int righe;
        bool decimali;
        int32_t base;
        std::vector<QString> etichette; // legend first when there is one
        float passo;
    };
    const Caso casi[] = {
        {10, 12, 8, true, 1, {"10.00", "10.25", "10.50", "10.75", "11.00", "11.25", "11.50", "11.75"}, 0.25f},
        {0, 4500, 5, false, 1000, {"x 1,000", "0", "1,000", "2,000", "3,000", "4,000"}, 1000},
        {0, 4500000, 5, false, 1000, {"x 1,000,000", "0", "1,000", "2,000", "3,000", "4,000"}, 1000000},
        {0, 0, 5, false, 1000, {"x 1,000", "0", "200", "400", "600", "800"}, 200},  // empty volume: 0 to 1000
        {0, 8.0e9f, 1, false, 1000, {}, 0},                                       // no step fits
        {0, 4500000, 5, true, 1, {"0.00", "1,000,000.00", "2,000,000.00", "3,000,000.00", "4,000,000.00"},
         1000000}, // prices are never divided: no legend
        {9.75f, 10.25f, 8, true, 1, {"9.80", "9.90", "10.00", "10.10", "10.20"}, 0.1f}, // a step below the bottom: left out
    };
    for (const Caso &c : casi) {
        // the rows are measured with the strip's font before the labels' own font
        SuperficieRegistrata valori(855, 0);
        valori.setFontSize(7);
        const double riga = 1.4 * 7 * 24;
        valori = SuperficieRegistrata(855, (c.righe + 0.5) * riga);
        valori.setFontSize(7);
        SuperficieRegistrata area(11340, 3000);
        float bottom = c.bottom, top = c.top;
        DisegnoTitolo::DisegnaScalaValori(valori, area, bottom, top, c.decimali, c.base);

        EXPECT_EQ(valori.testi(), c.etichette) << c.top;
        // every label is whole inside the strip, the lowest and the highest too
        const double alto = valori.ScaleTop(), basso = valori.ScaleTop() + valori.ScaleHeight();
        const auto tacche = valori.di(E::Linea);
        std::vector<E> etichette = valori.di(E::Testo);
        if (!etichette.empty() && etichette.front().testo.startsWith(QLatin1Char('x')))
            etichette.erase(etichette.begin()); // the legend rests on the bottom edge by itself
        ASSERT_EQ(etichette.size(), tacche.size());
        for (size_t k = 0; k < tacche.size(); ++k) {
            EXPECT_LE(etichette[k].y1, alto + 1e-3) << etichette[k].testo.toStdString();
            EXPECT_GE(etichette[k].y1 - std::fabs(valori.TextHeight(etichette[k].testo)), basso - 1e-3)
                << etichette[k].testo.toStdString();
        }
        const auto griglia = area.di(E::Linea);
        ASSERT_EQ(tacche.size(), griglia.size());
        if (!tacche.empty()) {
            EXPECT_NEAR(tacche[1].y1 - tacche[0].y1, c.passo, c.passo * 1e-3);
            EXPECT_EQ(tacche[0].x2, 113.4);
            EXPECT_EQ(tacche[0].colore, 1u);
            EXPECT_EQ(griglia[0].stile, Superficie::Punteggiata);
            EXPECT_EQ(griglia[0].colore, Superficie::RGB(150, 150, 150));
            EXPECT_EQ(griglia[0].x2, 20000);
        }
        // the strip's font comes back, its size as a whole number
        EXPECT_EQ(valori.FontSize(), 7);
        EXPECT_EQ(area.DrawStyle(), Superficie::Continua);
    }
}

TEST(ScalaValori, LaLegendaStaInteraNellaStriscia)
{
    // The volume strip and an indicator's strip, at their width and narrower:
    // the legend keeps a space from the right edge and never starts before the left one.
    LocaleInglese inglese;
    const struct {
        double larghezza;
        float top;
        bool indicatore;
        const char *legenda;
    } casi[] = {
        {855, 4500, false, "x 1,000"},       {855, 4500000, false, "x 1,000,000"},
        {600, 4500000, false, "x 1,000,000"}, {855, 7e6f, true, "x 1000"},
        {300, 7e6f, true, "x 1000"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.legenda + std::to_string(c.larghezza));
        SuperficieRegistrata valori(c.larghezza, 3000), area(11340, 3000);
        valori.setFontSize(7);
        float bottom = 0, top = c.top;
        if (c.indicatore)
            ScalaIndicatori::DisegnaScalaValori(valori, area, 2e6f, top, false);
        else
            DisegnoTitolo::DisegnaScalaValori(valori, area, bottom, top, false, 1000);
        const auto testi = valori.di(E::Testo);
        const auto legenda = std::find_if(testi.begin(), testi.end(), [](const E &e) { return e.testo.startsWith(u'x'); });
        ASSERT_NE(legenda, testi.end());
        EXPECT_EQ(legenda->testo, QString::fromUtf8(c.legenda));
        SuperficieRegistrata misura(c.larghezza, 3000);
        misura.setFontSize(legenda->fontSize);
        EXPECT_GE(legenda->x1, 0);
        EXPECT_LE(legenda->x1 + misura.TextWidth(legenda->testo) + misura.TextWidth(QStringLiteral(" ")), c.larghezza + 1e-6);
        EXPECT_EQ(valori.FontSize(), 7);
    }
}

TEST(ScalaValori, LimitiNulliDiventanoDaZeroAMille)
{
    SuperficieRegistrata valori(855, 3000), area(11340, 3000);
    float bottom = 0, top = 0;
    DisegnoTitolo::DisegnaScalaValori(valori, area, bottom, top, true, 1);
    EXPECT_EQ(top, 1000);
    EXPECT_EQ(valori.ScaleTop(), 1000);
}

TEST(ScalaDate, GiornoLavorativoSuccessivo)
{
    const std::pair<QDate, QDate> casi[] = {
        {QDate(2004, 1, 30), QDate(2004, 2, 2)},  // Friday
        {QDate(2004, 1, 31), QDate(2004, 2, 2)},  // Saturday
        {QDate(2004, 2, 1), QDate(2004, 2, 2)},   // Sunday
        {QDate(2003, 12, 31), QDate(2004, 1, 1)}, // no holidays
    };
    for (const auto &[d, atteso] : casi)
        EXPECT_EQ(DisegnoTitolo::GiornoLavorativoSuccessivo(d), atteso) << qPrintable(d.toString());
}

TEST(ScalaDate, GiorniProiettatiOltreIlFineSettimana)
{
    LocaleInglese inglese;
    Titolo t;
    t.CaricaRighe(giorni(QDate(2004, 1, 5), 20)); // Monday 5 to Friday 30 January 2004
    t.VisualizzaUltimiGG(20);
    t.CalcolaMaxMinRelativi(false);
    Pannello p;
    p.area.Scale(0, t.MassimoRel(), 20000, t.MinimoRel());
    DisegnoTitolo::DisegnaScalaDate(t, p.periodo, p.area);

    const float w = 20000.0f / 23;
    // January first visible: the year without the blank, its tick left of the strip
    const auto testi = p.periodo.testi();
    ASSERT_FALSE(testi.empty());
    EXPECT_EQ(testi.front(), "2004");
    // the free slots go on Monday 2, Tuesday 3, Wednesday 4 February; the month
    // name without year marks the slot of 2 February
    const auto el = p.periodo.di(E::Testo);
    auto trova = [&](const QString &s) {
        for (const E &e : el)
            if (e.testo == s)
                return e;
        return E{E::Pulizia};
    };
    EXPECT_NEAR(trova("Feb").x1, 20 * w + 60, 0.1);
    EXPECT_EQ(trova("Feb").y1, 226.8);
    const QString ultimi[] = {testi[testi.size() - 3], testi[testi.size() - 2], testi[testi.size() - 1]};
    EXPECT_EQ(ultimi[0], "2");
    EXPECT_EQ(ultimi[1], "3");
    EXPECT_EQ(ultimi[2], "4");
    // the centres of the visible days
    EXPECT_NEAR(t.DayDates().Item(1).XData, w / 2, 0.01);
    EXPECT_NEAR(t.DayDates().Item(20).XData, 19.5 * w, 0.05);
    // strip units: the panes' 20000 continue under the value strip
    EXPECT_NEAR(p.periodo.ScaleWidth(), 12195.0 / 11340 * 20000, 1e-6);
    // month lines in the pane span the price scale
    const auto righe = p.area.di(E::Linea);
    ASSERT_EQ(righe.size(), 2u); // start of January (left of the pane) and 2 February
    EXPECT_EQ(righe[1].y1, t.MinimoRel());
    EXPECT_EQ(righe[1].y2, t.MassimoRel());
    EXPECT_EQ(righe[1].stile, Superficie::Punteggiata);
    EXPECT_NEAR(righe[0].x1, -4 * w, 0.1); // 5 January: four calendar days before the strip
}

TEST(ScalaDate, CapodannoDentroLaFinestra)
{
    LocaleInglese inglese;
    Titolo t;
    t.CaricaRighe(giorni(QDate(2003, 12, 15), 15)); // 15 December 2003 to 2 January 2004
    t.VisualizzaUltimiGG(15);
    t.CalcolaMaxMinRelativi(false);
    Pannello p;
    DisegnoTitolo::DisegnaScalaDate(t, p.periodo, p.area);
    const auto testi = p.periodo.testi();
    EXPECT_EQ(testi.front(), "Dec '03");
    EXPECT_NE(std::find(testi.begin(), testi.end(), " 2004"), testi.end());
    // the Monday after Friday 2 January continues the calendar
    EXPECT_EQ(testi.back(), "7");
}

TEST(DisegnoPrezzi, CandeleColoriEGeometria)
{
    Titolo t;
    auto r = giorni(QDate(2004, 1, 5), 50);
    r[0].Apertura = 10, r[0].Chiusura = 12; // up day: grey body
    r[1].Apertura = 12, r[1].Chiusura = 10; // down day: black
    r[2].Apertura = 10, r[2].Chiusura = 10; // flat: black
    t.CaricaRighe(r);
    t.VisualizzaUltimiGG(50);
    t.CalcolaMaxMinRelativi(false);
    t.setGraphStyle(DisegnoTitolo::Candele);
    Pannello p;
    DisegnoTitolo::Disegna(t, p.area, p.valori, p.periodo, Superficie::RGB(200, 200, 255));

    EXPECT_EQ(p.area.elementi.front().tipo, E::Pulizia);
    EXPECT_EQ(p.area.elementi.front().colore, Superficie::RGB(200, 200, 255));
    EXPECT_EQ(p.area.ScaleTop(), t.MassimoRel());
    const auto corpi = pieni(p.area);
    ASSERT_EQ(corpi.size(), 50u);
    EXPECT_NEAR(corpi[0].x1, 56.6, 0.05);
    EXPECT_NEAR(corpi[0].x2, 320.8, 0.05);
    EXPECT_EQ(corpi[0].colore, Superficie::RGB(150, 150, 150));
    EXPECT_EQ(corpi[1].colore, Superficie::RGB(0, 0, 0));
    EXPECT_EQ(corpi[2].colore, Superficie::RGB(0, 0, 0));
    EXPECT_EQ(corpi[2].y1, corpi[2].y2);
    EXPECT_EQ(corpi[0].y1, 10);
    EXPECT_EQ(corpi[0].y2, 12);
    // wicks from high to low at the day centres
    const auto linee = p.area.di(E::Linea);
    const auto stoppino = std::find_if(linee.begin(), linee.end(), [](const E &e) { return e.colore == 1; });
    ASSERT_NE(stoppino, linee.end());
    EXPECT_NEAR(stoppino->x1, 20000.0 / 53 / 2, 0.01);
    EXPECT_EQ(stoppino->y1, 12);
    EXPECT_EQ(stoppino->y2, 9);
}

TEST(DisegnoPrezzi, StiliEUnSoloGiorno)
{
    struct Caso { int16_t stile; int giorni; size_t linee; size_t colonne; };
    const Caso casi[] = {
        {DisegnoTitolo::Chiusura, 10, 9, 0},
        {DisegnoTitolo::Candele, 10, 10, 10},
        {DisegnoTitolo::Colonne, 10, 0, 10},
        {DisegnoTitolo::Barre, 10, 30, 0},
        {4, 10, 0, 0},                    // unknown style: no series
        {DisegnoTitolo::Chiusura, 1, 0, 0}, // one day: no segment
        {DisegnoTitolo::Candele, 1, 1, 1},
        {DisegnoTitolo::Colonne, 1, 0, 1},
        {DisegnoTitolo::Barre, 1, 3, 0},
    };
    for (const Caso &c : casi) {
        Titolo t;
        t.CaricaRighe(giorni(QDate(2004, 3, 1), c.giorni));
        t.VisualizzaUltimiGG(c.giorni);
        t.CalcolaMaxMinRelativi(false);
        t.setGraphStyle(c.stile);
        Pannello p;
        DisegnoTitolo::Disegna(t, p.area, p.valori, p.periodo, 0);
        size_t linee = 0;
        for (const E &e : p.area.di(E::Linea))
            linee += e.colore == 1;
        EXPECT_EQ(linee, c.linee) << c.stile << " " << c.giorni;
        EXPECT_EQ(pieni(p.area).size(), c.colonne) << c.stile << " " << c.giorni;
        EXPECT_FALSE(p.valori.testi().empty());
        EXPECT_FALSE(p.periodo.testi().empty());
    }
}

TEST(DisegnoPrezzi, ColonneDalMinimoDellaSerie)
{
    Titolo t;
    auto r = giorni(QDate(2004, 3, 1), 30);
    r[0].Minimo = 2; // lowest low of all days
    t.CaricaRighe(r);
    t.VisualizzaUltimiGG(10);
    t.CalcolaMaxMinRelativi(true);
    t.setGraphStyle(DisegnoTitolo::Colonne);
    Pannello p;
    DisegnoTitolo::Disegna(t, p.area, p.valori, p.periodo, 0);
    const auto colonne = pieni(p.area);
    ASSERT_EQ(colonne.size(), 10u);
    EXPECT_EQ(colonne[0].y1, 2);
    EXPECT_EQ(colonne[0].y2, 11);
    EXPECT_NEAR(colonne[0].x2 - colonne[0].x1, 0.5 * 20000 / 13, 0.01);
}

TEST(DisegnoVolume, ColonneLineaEVolumiNulli)
{
    LocaleInglese inglese;
    struct Caso { int16_t stile; double volume; size_t linee; size_t colonne; QString legenda; };
    const Caso casi[] = {
        {DisegnoTitolo::VolumeColonne, 4500000, 0, 12, "x 1,000"},
        {DisegnoTitolo::VolumeLinea, 4500000, 11, 0, "x 1,000"},
        {DisegnoTitolo::VolumeColonne, 0, 0, 12, "x 1,000"}, // strip from 0 to 1000
        {1, 4500000, 0, 0, "x 1,000"},
    };
    for (const Caso &c : casi) {
        Titolo t;
        t.CaricaRighe(giorni(QDate(2004, 3, 1), 12, 10, 11, c.volume));
        t.VisualizzaUltimiGG(12);
        t.CalcolaMaxMinRelativi(false);
        t.setVolumeGraphStyle(c.stile);
        Pannello p;
        DisegnoTitolo::DisegnaVolume(t, p.area, p.valori, Superficie::RGB(1, 2, 3));
        EXPECT_EQ(p.area.elementi.front().colore, Superficie::RGB(1, 2, 3));
        const auto colonne = pieni(p.area);
        ASSERT_EQ(colonne.size(), c.colonne) << c.stile;
        if (!colonne.empty()) {
            EXPECT_EQ(colonne[0].y1, 0);
            EXPECT_EQ(colonne[0].y2, static_cast<float>(c.volume / 1000));
        }
        size_t linee = 0;
        for (const E &e : p.area.di(E::Linea))
            linee += e.colore == 1;
        EXPECT_EQ(linee, c.linee);
        ASSERT_FALSE(p.valori.testi().empty());
        EXPECT_EQ(p.valori.testi().front(), c.legenda);
        if (c.volume > 0)
            EXPECT_EQ(p.area.ScaleTop(), 4500);
    }
}

// The volume pane gets the month lines the date strip puts in the price pane,
// a month that starts in the free slots included.
TEST(DisegnoVolume, LineeDeiMesiComeNelPannelloPrezzi)
{
    Titolo t;
    t.CaricaRighe(giorni(QDate(2004, 1, 5), 63)); // 5 January to Wednesday 31 March 2004
    t.VisualizzaUltimiGG(63);
    t.CalcolaMaxMinRelativi(false);
    Pannello prezzi, volume;
    DisegnoTitolo::DisegnaScalaDate(t, prezzi.periodo, prezzi.area);
    DisegnoTitolo::DisegnaVolume(t, volume.area, volume.valori, 0);
    const auto mesi = [](const SuperficieRegistrata &s) {
        std::vector<double> x;
        for (const E &e : s.di(E::Linea))
            if (e.stile == Superficie::Punteggiata && e.x1 == e.x2)
                x.push_back(e.x1);
        return x;
    };
    ASSERT_EQ(mesi(prezzi.area).size(), 4u); // January, February, March and April in a free slot
    EXPECT_EQ(mesi(volume.area), mesi(prezzi.area));
    // from the bottom to the top of the volume pane, in its own units
    for (const E &e : volume.area.di(E::Linea)) {
        if (e.stile != Superficie::Punteggiata || e.x1 != e.x2)
            continue;
        EXPECT_EQ(std::min(e.y1, e.y2), 0);
        EXPECT_EQ(std::max(e.y1, e.y2), static_cast<double>(t.VolumeMassimoRel()));
    }
}

TEST(DisegnoPrezzi, NienteSenzaGiorni)
{
    Titolo t;
    Pannello p;
    DisegnoTitolo::Disegna(t, p.area, p.valori, p.periodo, 0);
    DisegnoTitolo::DisegnaVolume(t, p.area, p.valori, 0);
    EXPECT_TRUE(p.area.elementi.empty());
    EXPECT_TRUE(p.periodo.elementi.empty());
}

TEST(ScalaDate, NumeriNomiETaccheSecondoLoSlot)
{
    LocaleInglese inglese;
    // with the recorded metrics "00" is 291 units wide on the strip and "XXX'XX" 873
    struct Caso { int visibili; bool numeri, nomi, tacche; };
    const Caso casi[] = {
        {20, true, true, true},     // w 870
        {100, false, true, true},   // w 194
        {300, false, true, false},  // w 66
        {600, false, false, false}, // w 33: only the years of January
    };
    for (const Caso &c : casi) {
        Titolo t;
        t.CaricaRighe(giorni(QDate(2001, 3, 5), 700));
        t.VisualizzaUltimiGG(c.visibili);
        t.CalcolaMaxMinRelativi(false);
        Pannello p;
        DisegnoTitolo::DisegnaScalaDate(t, p.periodo, p.area);
        bool numeri = false, nomi = false, anni = false;
        for (const QString &s : p.periodo.testi()) {
            numeri |= s.size() <= 2;
            nomi |= s.contains(QLatin1Char('\''));
            anni |= s.trimmed().size() == 4;
        }
        size_t tacche = 0;
        for (const E &e : p.periodo.di(E::Linea))
            tacche += e.y2 == 113.4;
        EXPECT_EQ(numeri, c.numeri) << c.visibili;
        EXPECT_EQ(nomi, c.nomi) << c.visibili;
        EXPECT_EQ(tacche > 0, c.tacche) << c.visibili;
        EXPECT_TRUE(anni || c.visibili < 300) << c.visibili;
    }
}

// At every zoom and in every language's month names, no label is cut by an
// edge or overprinted by a tick or its neighbour ("Sept. '01" in German).
TEST(ScalaDate, EtichetteInteraONessuna)
{
    const QLocale lingue[] = {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                              QLocale(QLocale::Italian, QLocale::Italy), QLocale(QLocale::German, QLocale::Germany)};
    for (const QLocale &l : lingue) {
        QLocale::setDefault(l);
        for (int visibili : {20, 30, 40, 45, 50, 60, 100, 150, 250, 430}) {
            const QStringList difetti = DifettiStrisciaDate(QDate(2001, 3, 5), 700, visibili);
            EXPECT_TRUE(difetti.isEmpty()) << l.name().toStdString() << ' ' << visibili << ": "
                                           << difetti.join(QStringLiteral("; ")).toStdString();
        }
    }
    QLocale::setDefault(QLocale::system());
}

// However many days are shown, no month label runs into the next one, the
// months of the free slots after the last day included.
TEST(ScalaDate, EtichetteDeiMesiNonSiSovrappongono)
{
    LocaleInglese inglese;
    const struct { QDate da; int giorni, visibili; } casi[] = {
        {QDate(2001, 3, 5), 700, 20},  {QDate(2001, 3, 5), 700, 100}, {QDate(2001, 3, 5), 700, 300},
        {QDate(2001, 3, 5), 700, 430}, {QDate(2001, 3, 5), 700, 450}, {QDate(2004, 1, 5), 60, 60},
        {QDate(2003, 11, 3), 43, 43},  {QDate(2003, 11, 20), 430, 430},
    };
    for (const auto &c : casi) {
        Titolo t;
        t.CaricaRighe(giorni(c.da, c.giorni));
        t.VisualizzaUltimiGG(c.visibili);
        t.CalcolaMaxMinRelativi(false);
        Pannello p;
        DisegnoTitolo::DisegnaScalaDate(t, p.periodo, p.area);
        std::vector<E> mesi;
        for (const E &e : p.periodo.di(E::Testo))
            if (e.y1 == 226.8)
                mesi.push_back(e);
        std::sort(mesi.begin(), mesi.end(), [](const E &a, const E &b) { return a.x1 < b.x1; });
        for (size_t k = 1; k < mesi.size(); ++k)
            EXPECT_LE(mesi[k - 1].x1 + p.periodo.TextWidth(mesi[k - 1].testo), mesi[k].x1)
                << c.visibili << ": " << mesi[k - 1].testo.toStdString() << " into " << mesi[k].testo.toStdString();
    }
}

namespace {
// The y of every legend sample line (567 units long) starting at x.
std::vector<double> righeLegenda(const SuperficieRegistrata &s, double x)
{
    std::vector<double> r;
    for (const E &e : s.di(E::Linea))
        if (e.x1 == x && e.x2 == x + 567.0 && e.y1 == e.y2)
            r.push_back(e.y1);
    return r;
}

// A security of 120 days showing the last 100, and its indicators.
class DisegnoIndicatori : public ::testing::Test {
protected:
    void SetUp() override {
        t.CaricaRighe(giorni(QDate(2004, 3, 1), 120));
        t.VisualizzaUltimiGG(100);
        t.CalcolaMaxMinRelativi(false);
    }
    MessaggiRegistrati messaggi;
    Titolo t;
    IndicatoriTitolo ind;
};
} // namespace

TEST_F(DisegnoIndicatori, RigheDelleLegendeNeiPannelli)
{
    for (int16_t g : {5, 9, 14})
        ASSERT_NE(ind.rsis().Add(g, t.DayDates()), nullptr);
    ASSERT_NE(ind.stochastics().Add(14, 3, 1, t.DayDates()), nullptr);   // fast
    ASSERT_NE(ind.stochastics().Add(10, 3, 1, t.DayDates(), 5), nullptr); // fast
    ASSERT_NE(ind.stochastics().Add(14, 1, 3, t.DayDates()), nullptr);   // slow

    struct Caso { int16_t tipo; std::vector<int> righe; bool doppie; };
    const Caso casi[] = {
        {1, {1, 2, 3}, false}, // three RSIs
        {6, {1, 3}, true},     // two fast stochastics: rows 1 and 3, %D a legend line under %K
        {7, {1}, true},
    };
    for (const Caso &c : casi) {
        SuperficieRegistrata area(11340, 1418), valori(855, 1418);
        DisegnoTitolo::DisegnaIndicatore(t, ind, c.tipo, area, valori, {});
        const double h = std::fabs(area.TextHeight("A"));
        const double rigaLegenda = h * 8 / area.FontSize(); // the legends' own 8-point line
        std::vector<double> attese;
        for (int r : c.righe) {
            attese.push_back(100 - r * h);
            if (c.doppie)
                attese.push_back(100 - r * h - rigaLegenda);
        }
        const auto righe = righeLegenda(area, 100);
        ASSERT_EQ(righe.size(), attese.size()) << c.tipo;
        for (size_t i = 0; i < righe.size(); ++i)
            EXPECT_NEAR(righe[i], attese[i], 1e-3) << c.tipo << " " << i;
        EXPECT_EQ(area.ScaleTop(), 100);
    }
}

TEST_F(DisegnoIndicatori, LegendeDelleMedieSulPannelloPrezzi)
{
    for (int16_t g : {5, 10, 20, 30})
        ASSERT_NE(ind.medieMobili().Add(g, t.DayDates(), 0), nullptr);
    auto bande = std::make_unique<BollingerBands>();
    ASSERT_TRUE(bande->Calcola(t.DayDates()));
    ind.impostaBollingerBands(std::move(bande));

    // a pane three text lines high (8.25 points are 198 twips here)
    SuperficieRegistrata area(11340, 3 * 198), valori(855, 594), periodo(12195, 500);
    DisegnoTitolo::Disegna(t, area, valori, periodo, 0);
    DisegnoTitolo::DisegnaSovrapposti(t, ind, area);
    const double h = std::fabs(area.TextHeight("A"));
    const auto righe = righeLegenda(area, 200);
    // the first two averages get entries, the bands the row after them
    ASSERT_EQ(righe.size(), 3u);
    for (int r = 0; r < 3; ++r)
        EXPECT_NEAR(righe[static_cast<size_t>(r)], t.MassimoRel() - (r + 1) * h, 1e-4);
    // and every average is drawn
    size_t serie = 0;
    for (const E &e : area.di(E::Linea))
        serie += e.colore == 255 && e.x1 != 200;
    EXPECT_GE(serie, 4u * 60);
}

// A price the single-precision model cannot hold, or a span it cannot
// compute, leaves no empty pane and no undefined conversion: the pane says so.
TEST(DisegnoPrezzi, UnValoreCheIlGraficoNonTieneLoDice)
{
    const struct { const char *nome; double massimo, minimo; } casi[] = {
        {"infinite high", 1e300, 1},
        {"span past the range", 3e38, -3e38},
    };
    for (const auto &c : casi) {
        for (const int16_t stile : {DisegnoTitolo::Chiusura, DisegnoTitolo::Candele}) {
            Titolo t;
            auto r = giorni(QDate(2004, 3, 1), 10);
            r[3].Massimo = c.massimo;
            r[4].Minimo = c.minimo;
            t.CaricaRighe(r);
            t.VisualizzaUltimiGG(10);
            t.CalcolaMaxMinRelativi(false);
            t.setGraphStyle(stile);
            Pannello p;
            DisegnoTitolo::Disegna(t, p.area, p.valori, p.periodo, 0);
            const auto testi = p.area.testi();
            ASSERT_EQ(testi.size(), 1u) << c.nome;
            EXPECT_TRUE(testi[0].startsWith("Il grafico non si può disegnare")) << c.nome;
            for (const E &e : p.area.di(E::Linea))
                EXPECT_NE(e.colore, 1u) << c.nome << ": no series drawn";
            EXPECT_TRUE(pieni(p.area).empty()) << c.nome;
            EXPECT_TRUE(p.valori.testi().empty()) << c.nome;
            IndicatoriTitolo indicatori;
            DisegnoTitolo::DisegnaSovrapposti(t, indicatori, p.area);
        }
    }
}
