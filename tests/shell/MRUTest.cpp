/*
 * Tests the recent list MRU against a menu made of a separator and MRU::Massimo actions, with
 * names kept under Settaggi/MRU1 to MRU6 in the settings store. Each test loads with CaricaMRU,
 * changes the list with AggiungiMRU and saves with SalvaMRU. Entries read "&N name", unused
 * actions stay hidden, and the separator shows only when the list has names.
 */
#include "AmbienteShell.h"
#include "shell/MRU.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {
// Six entries and their separator, as the File menu holds them.
struct MenuMRU {
    QAction separatore;
    std::array<QAction, MRU::Massimo> voci;
    // Hands the entries' addresses in menu order, the form the MRU constructor takes.
    std::array<QAction *, MRU::Massimo> puntatori() { return {&voci[0], &voci[1], &voci[2], &voci[3], &voci[4], &voci[5]}; }
};

QStringList elenco(const MRU &m)
{
    QStringList l;
    for (const QString &n : m.Elenco())
        l << n;
    return l;
}

// The same organization and application name select the store the tests seed before loading and
// read after saving.
QSettings impostazioni() { return QSettings(QStringLiteral("Velarix"), QStringLiteral("Velarix")); }
} // namespace

TEST_F(AmbienteShell, RecentListFirstRunIsEmptyAndHidesItsEntries)
{
    MenuMRU menu;
    MRU mru(&menu.separatore, menu.puntatori());
    mru.CaricaMRU();
    EXPECT_EQ(mru.Elenco().Count(), 0);
    EXPECT_FALSE(menu.separatore.isVisible());
    for (QAction &v : menu.voci)
        EXPECT_FALSE(v.isVisible());
}

TEST_F(AmbienteShell, RecentListSkipsEmptyKeysAndSavesEveryPosition)
{
    {
        QSettings s = impostazioni();
        // Blank keys 1 and 3 are skipped on load, so Beta lands in slot 2; saving then writes all
        // six keys, blank after the last name.
        s.setValue("Settaggi/MRU1", "");
        s.setValue("Settaggi/MRU2", "Alfa");
        s.setValue("Settaggi/MRU3", "");
        s.setValue("Settaggi/MRU4", "Beta");
    }
    MenuMRU menu;
    MRU mru(&menu.separatore, menu.puntatori());
    mru.CaricaMRU();
    EXPECT_EQ(elenco(mru), QStringList({"Alfa", "Beta"}));
    EXPECT_TRUE(menu.separatore.isVisible());
    EXPECT_EQ(menu.voci[1].text(), "&2 Beta");
    // Dropping the first three characters, the "&2 " prefix, leaves the bare name.
    EXPECT_EQ(menu.voci[1].text().mid(3), "Beta");
    EXPECT_FALSE(menu.voci[2].isVisible());
    mru.SalvaMRU();
    QSettings s = impostazioni();
    const char *attesi[] = {"Alfa", "Beta", "", "", "", ""};
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(s.value(QStringLiteral("Settaggi/MRU%1").arg(i)).toString(), QString::fromLatin1(attesi[i - 1]));
}

// A hand-edited list: a comma needs no quotes, and a name that is no text
// (half of a surrogate pair, from an escape) is left out.
TEST_F(AmbienteShell, RecentListReadsHandEditedNamesAsWritten)
{
    const QString file = impostazioni().fileName();
    QDir().mkpath(QFileInfo(file).path());
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // MRU1 keeps its unquoted comma whole; MRU2's escape is a lone low surrogate, so that name
        // is left out and MRU3's becomes the second.
        f.write("[Settaggi]\nMRU1=/home/u/dati,vecchi/veldati.mdb\nMRU2=/dati/\\xdc00/veldati.mdb\n"
                "MRU3=/dati/veldati.mdb\n");
    }
    MenuMRU menu;
    MRU mru(&menu.separatore, menu.puntatori());
    mru.CaricaMRU();
    EXPECT_EQ(elenco(mru), QStringList({"/home/u/dati,vecchi/veldati.mdb", "/dati/veldati.mdb"}));
    mru.SalvaMRU();
    // After saving, the kept names take positions 1 and 2.
    QSettings s(DaRileggere(file), QSettings::IniFormat);
    EXPECT_EQ(s.value("Settaggi/MRU1").toString(), "/home/u/dati,vecchi/veldati.mdb");
    EXPECT_EQ(s.value("Settaggi/MRU2").toString(), "/dati/veldati.mdb");
}

TEST_F(AmbienteShell, RecentListKeepsSixNamesNewestFirstWithoutDuplicates)
{
    MenuMRU menu;
    MRU mru(&menu.separatore, menu.puntatori());
    mru.CaricaMRU();
    struct Caso {
        const char *apre;
        QStringList atteso;
    };
    // Each case opens one name and gives the list newest first: G pushes A out at six, D moves up
    // from position 4, and "d" replaces D because matching ignores case.
    const Caso casi[] = {
        {"A", {"A"}},
        {"B", {"B", "A"}},
        {"C", {"C", "B", "A"}},
        {"D", {"D", "C", "B", "A"}},
        {"E", {"E", "D", "C", "B", "A"}},
        {"F", {"F", "E", "D", "C", "B", "A"}},
        {"G", {"G", "F", "E", "D", "C", "B"}}, // the oldest goes
        {"D", {"D", "G", "F", "E", "C", "B"}}, // position 4 moves to the top
        {"d", {"d", "G", "F", "E", "C", "B"}}, // one entry whatever the case, stored as passed
    };
    for (const Caso &c : casi) {
        mru.AggiungiMRU(QString::fromLatin1(c.apre));
        EXPECT_EQ(elenco(mru), c.atteso) << c.apre;
    }
    EXPECT_EQ(menu.voci[0].text(), "&1 d");
    // The lookup ignores case too, and A left the list when G came in.
    EXPECT_TRUE(mru.EsisteMRU("g"));
    EXPECT_FALSE(mru.EsisteMRU("A"));
}
