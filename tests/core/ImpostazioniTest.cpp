/*
 * Tests how the global settings are loaded from and saved to an INI file. It covers the first-run
 * defaults, a round trip through saving and reloading, hand-edited values that cannot be parsed,
 * and values outside their allowed range. The fixture hands out files in a temporary folder. After
 * each test it loads an empty file, so the globals return to their first-run values, and it resets
 * the locale to C. Loading sets each checked global even when its key is missing, so tests store
 * other values first and expect the defaults back.
 */
#include "TestSupport.h"
#include "core/Impostazioni.h"
#include <QLocale>
#include <QSettings>
#include <gtest/gtest.h>

namespace {
class Impostazioni : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Back to the first-run values for the other tests.
        QSettings vuoto(cartella.file(QStringLiteral("vuoto.ini")), QSettings::IniFormat);
        // An empty file gives each key its default, undoing whatever the test changed in the
        // globals.
        Globale::CaricaImpostazioni(vuoto);
        QLocale::setDefault(QLocale::c());
    }
    QSettings store(const QString &nome = QStringLiteral("Velarix.ini"))
    {
        return QSettings(cartella.file(nome), QSettings::IniFormat);
    }
    CartellaTemporanea cartella;
};
} // namespace

TEST_F(Impostazioni, FirstRunDefaults)
{
    // Non-default values set beforehand prove that loading overwrites them rather than leaving
    // them in place.
    Globale::VisZoom = 1;
    Globale::ColoriSfondo[5] = 1;
    // x.ini does not exist, as on a first run.
    QSettings s(cartella.file(QStringLiteral("x.ini")), QSettings::IniFormat);
    Globale::CaricaImpostazioni(s);
    EXPECT_FLOAT_EQ(Globale::Commissioni, 0.002f);
    EXPECT_TRUE(Globale::MaxMinRelativi);
    EXPECT_FALSE(Globale::ObvMaxMinRelativi || Globale::MacdMaxMinRelativi || Globale::PistaMaxMinRelativi);
    EXPECT_EQ(Globale::VisZoom, 700);
    EXPECT_EQ(Globale::VisDefault, 0);
    EXPECT_TRUE(Globale::VisCommenti);
    EXPECT_EQ(Globale::CommentiFontName, QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(Globale::CommentiFontSize, 10);
    EXPECT_EQ(Globale::CommentiForeColor, 0);
    EXPECT_EQ(Globale::CommentiBackColor, 16777215);
    EXPECT_FALSE(Globale::CommentiFontBold || Globale::CommentiFontItalic || Globale::CompactDB);
    // Every background colour gets the same default, including entry 5 changed above.
    for (int32_t c : Globale::ColoriSfondo)
        EXPECT_EQ(c, -2147483633);
    EXPECT_TRUE(Globale::DirMetastock.isEmpty() && Globale::DiskPrn.isEmpty());
    EXPECT_FALSE(Globale::PrincipaleMaximize);
}

TEST_F(Impostazioni, RoundTripInTheStoredForms)
{
    // Italian uses a decimal comma. The stored 8.5 and 0.0015 below show the file keeps a period
    // regardless.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    Globale::Commissioni = 0.0015f;
    Globale::PistaMaxMinRelativi = true;
    Globale::MaxMinRelativi = false;
    Globale::VisZoom = 240;
    Globale::CommentiFontSize = 8.5f;
    Globale::ColoriSfondo[3] = 255;
    // A comma and a space inside a path must survive the round trip, since QSettings can read
    // comma-separated INI values back as lists.
    Globale::DirAscii = QStringLiteral("/home/u/dati, vecchi");
    Globale::PrincipaleMaximize = true;
    // Two separators are stored. The file check below sees the first under SEPARATORE_CAMPI_ASCII,
    // and the reload brings back both.
    Globale::SeparatoreCampi = {QStringLiteral(";"), QStringLiteral("TAB")};
    {
        QSettings s = store();
        Globale::SalvaImpostazioni(s);
        s.beginGroup(QStringLiteral("Settaggi"));
        // Booleans are written as the upper-case words TRUE and FALSE.
        EXPECT_EQ(s.value("PISTAMAXMINRELATIVI").toString(), QStringLiteral("TRUE"));
        EXPECT_EQ(s.value("MAXMINRELATIVI").toString(), QStringLiteral("FALSE"));
        EXPECT_EQ(s.value("COMMENTI_FONTSIZE").toString(), QStringLiteral("8.5"));
        EXPECT_EQ(s.value("COMMISSIONI").toString(), QStringLiteral("0.0015"));
        // Colours never changed are written too, with their default value.
        EXPECT_EQ(s.value("COL_BAC_VOLUME").toString(), QStringLiteral("-2147483633"));
        EXPECT_EQ(s.value("SEPARATORE_CAMPI_ASCII").toString(), QStringLiteral(";"));
        // The count pins the full set of keys written, so adding or dropping a setting must update
        // it.
        EXPECT_EQ(s.allKeys().size(), 32);
    }
    // Loading an empty file first ensures the values checked next come from the saved file, not
    // from what is still in memory.
    QSettings vuoto(cartella.file(QStringLiteral("vuoto.ini")), QSettings::IniFormat);
    Globale::CaricaImpostazioni(vuoto);
    EXPECT_EQ(Globale::SeparatoreCampi[0], QStringLiteral(","));
    QSettings s(DaRileggere(cartella.file(QStringLiteral("Velarix.ini"))), QSettings::IniFormat);
    Globale::CaricaImpostazioni(s);
    EXPECT_FLOAT_EQ(Globale::Commissioni, 0.0015f);
    EXPECT_EQ(Globale::SeparatoreCampi[0], QStringLiteral(";"));
    EXPECT_EQ(Globale::SeparatoreCampi[1], QStringLiteral("TAB"));
    EXPECT_TRUE(Globale::PistaMaxMinRelativi);
    EXPECT_FALSE(Globale::MaxMinRelativi);
    EXPECT_EQ(Globale::VisZoom, 240);
    EXPECT_FLOAT_EQ(Globale::CommentiFontSize, 8.5f);
    EXPECT_EQ(Globale::ColoriSfondo[3], 255);
    EXPECT_EQ(Globale::ColoriSfondo[0], -2147483633);
    EXPECT_EQ(Globale::DirAscii, QStringLiteral("/home/u/dati, vecchi"));
    EXPECT_TRUE(Globale::PrincipaleMaximize);
}

TEST_F(Impostazioni, HandEditedValuesFallBackToTheirDefaults)
{
    // Each line breaks one rule: lower-case true, text for the zoom, a default view far out of
    // range, a number with two points, and a colour with trailing text. FALSE and 12 are valid and
    // kept.
    cartella.scrivi(QStringLiteral("Velarix.ini"), "[Settaggi]\n"
                                                   "MAXMINRELATIVI=true\n"
                                                   "VISCOMMENTI=FALSE\n"
                                                   "VISZOOM=tanti\n"
                                                   "VISDEFAULT=70000\n"
                                                   "COMMISSIONI=0.5.5\n"
                                                   "COMMENTI_FONTSIZE=12\n"
                                                   "COL_BAC_RSI=12x\n"
                                                   // No text: half of a surrogate pair.
                                                   "COMMENTI_FONTNAME=Times\\xdc00\n"
                                                   "DIR_PRN=/dati/\\xd800x\n"
                                                   "DIR_ASCII=/dati/\\x00e8\n");
    QSettings s = store();
    Globale::CaricaImpostazioni(s);
    EXPECT_FALSE(Globale::MaxMinRelativi); // only "TRUE" is true
    EXPECT_FALSE(Globale::VisCommenti);
    // A zoom that fails to parse falls back to 700 rather than reading as 0.
    EXPECT_EQ(Globale::VisZoom, 700);
    EXPECT_EQ(Globale::VisDefault, 0);
    EXPECT_FLOAT_EQ(Globale::Commissioni, 0.002f);
    EXPECT_FLOAT_EQ(Globale::CommentiFontSize, 12);
    EXPECT_EQ(Globale::ColoriSfondo[1], -2147483633);
    // A name holding half a surrogate pair is not valid text. The font name falls back to Arial
    // and the print folder to empty, while the proper escape in DIR_ASCII decodes to è.
    EXPECT_EQ(Globale::CommentiFontName, QStringLiteral("Arial"));
    EXPECT_EQ(Globale::DirPrn, QString());
    EXPECT_EQ(Globale::DirAscii, QStringLiteral("/dati/\u00e8"));
}

TEST_F(Impostazioni, ValuesOutOfTheirRangeFallBackToTheirDefaults)
{
    struct Caso { const char *chiave; const char *testo; };
    // Each case writes one bad key and leaves the others missing, so all four globals must end at
    // their defaults whichever key was bad. The cases show the limits: commissions 2, negative or
    // too small to represent are rejected. Font size must be positive and finite, zoom at least 1,
    // and the default view between 0 and 3.
    const Caso casi[] = {{"COMMISSIONI", "nan"},      {"COMMISSIONI", "inf"},         {"COMMISSIONI", "-0.002"},
                         {"COMMISSIONI", "1e999"},    {"COMMISSIONI", "2"},           {"COMMENTI_FONTSIZE", "-3"},
                         {"COMMENTI_FONTSIZE", "0"},  {"COMMENTI_FONTSIZE", "nan"},   {"COMMENTI_FONTSIZE", "inf"},
                         {"COMMENTI_FONTSIZE", "1e9"}, {"VISZOOM", "0"},              {"VISZOOM", "-5"},
                         {"VISDEFAULT", "4"},         {"VISDEFAULT", "-1"},
                         // Not 0, yet too small for single precision or for a double.
                         {"COMMISSIONI", "1e-50"},    {"COMMISSIONI", "1e-400"},      {"COMMISSIONI", "-1e-400"},
                         // A control character is no blank.
                         {"COMMISSIONI", "\v0.5"},    {"VISZOOM", "5\f"},           {"VISDEFAULT", "\r1"}};
    for (const Caso &c : casi) {
        Globale::Commissioni = 0.5f;
        Globale::CommentiFontSize = 33;
        Globale::VisZoom = 10;
        Globale::VisDefault = 2;
        QSettings s = store(QStringLiteral("intervallo.ini"));
        // A single string is written, so the loader sees exactly this text.
        s.setValue(QStringLiteral("Settaggi/") + QLatin1String(c.chiave), QString::fromLatin1(c.testo));
        Globale::CaricaImpostazioni(s);
        EXPECT_EQ(Globale::Commissioni, 0.002f) << c.chiave << "=" << c.testo;
        EXPECT_EQ(Globale::CommentiFontSize, 10.0f) << c.chiave << "=" << c.testo;
        EXPECT_EQ(Globale::VisZoom, 700) << c.chiave << "=" << c.testo;
        EXPECT_EQ(Globale::VisDefault, 0) << c.chiave << "=" << c.testo;
        // The same file is reused, so clearing the group leaves it empty for the next case.
        s.remove(QStringLiteral("Settaggi"));
    }
    // The edges that stay usable.
    cartella.scrivi(QStringLiteral("bordi.ini"), "[Settaggi]\nCOMMISSIONI=0\nVISZOOM=1\nVISDEFAULT=3\nCOMMENTI_FONTSIZE=0.5\n");
    QSettings s = store(QStringLiteral("bordi.ini"));
    Globale::CaricaImpostazioni(s);
    EXPECT_EQ(Globale::Commissioni, 0.0f);
    EXPECT_EQ(Globale::VisZoom, 1);
    EXPECT_EQ(Globale::VisDefault, 3);
    EXPECT_EQ(Globale::CommentiFontSize, 0.5f);
}
