// Metastock folders: MBF values, the three index kinds, price files and damaged files.
#include "CartellaMetastock.h"
#include "NumeroErrore.h"
#include "TestSupport.h"
#include "dataimport/ErroreImportazione.h"
#include "dataimport/Metastock.h"
#include <QDir>
#include <QProcess>
#include <cmath>
#include <gtest/gtest.h>

namespace {
// Packs the four bytes into an array in the order given, b0 first, so each case below lists them
// in the order InIEEE reads them.
float daByte(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3)
{
    const uint8_t b[4] = {b0, b1, b2, b3};
    return FloatMBF::InIEEE(b);
}

// The second symbol holds a NUL with more characters after it, the third entry has 5 fields and no
// symbol, and the second is weekly. The readers are checked to cut the symbol at the NUL, to read
// the field count and period back, and to read a date such as 1040105 as 2004-01-05.
const std::vector<VoceDiProva> kVoci = {
    {1, "ALF", "Alfa", 'D', 7, 1040105, 1041231},
    {2, "BET\0junk", "Beta", 'W', 7, 990104, 1000131},
    {3, "", "Gamma", 'D', 5, 1000104, 1000131},
};
} // namespace

// FloatMBF::InIEEE is checked against known byte patterns, and FloatMBF::DaIEEE is checked to
// round-trip values from prices up to 1.5e30.
TEST(FloatMBF, ValoriNoti)
{
    EXPECT_EQ(daByte(0, 0, 0, 0x81), 1.0f);
    EXPECT_EQ(daByte(0, 0, 0, 0x80), 0.5f);
    EXPECT_EQ(daByte(0, 0, 0x20, 0x84), 10.0f);
    EXPECT_EQ(daByte(0, 0, 0x80, 0x81), -1.0f);
    EXPECT_EQ(daByte(0, 0, 0, 0), 0.0f);
    EXPECT_EQ(daByte(0xff, 0xff, 0x7f, 0), 0.0f);     // exponent 0 is zero whatever the mantissa
    EXPECT_EQ(daByte(0xff, 0xff, 0xff, 2), 0.0f);     // below the smallest normal single
    EXPECT_GT(daByte(0, 0, 0, 3), 0.0f);              // the smallest that survives
    // EXPECT_EQ on floats demands the very same value back, so DaIEEE followed by InIEEE must lose
    // no mantissa bit for any of these.
    for (float v : {79.97f, 1308.62f, -7718.84f, 970923.0f, 1.5e30f}) {
        uint8_t b[4];
        FloatMBF::DaIEEE(v, b);
        EXPECT_EQ(FloatMBF::InIEEE(b), v);
    }
}

// The blank-padded seven-character form counts years from 1900: " 1040105" is 104 + 1900 = 2004,
// and " 990104" is 1999. The eight-digit "20040105" reads as a full year. Month 13, 31 February,
// empty text and letters all give an invalid QDate.
TEST(Metastock, ConversioneDelleDate)
{
    const struct { const char *cifre; QDate attesa; } casi[] = {
        {" 1040105", {2004, 1, 5}}, {"20040105", {2004, 1, 5}}, {" 990104", {1999, 1, 4}},
        {" 1041305", {}}, {" 1040231", {}}, {"", {}}, {"abc", {}},
    };
    for (const auto &c : casi)
        EXPECT_EQ(Metastock::ConvertiDataMetastock(QString::fromLatin1(c.cifre)), c.attesa) << c.cifre;
    // CifreData turns the stored double back into the same blank-padded seven-character text that
    // a MASTER entry carries.
    EXPECT_EQ(Metastock::CifreData(1040105.0), QStringLiteral(" 1040105"));
}

// A record's date read straight from the number is the date of its digits,
// across the edges of the quick reading (5 and 9 digits, the year 1000).
TEST(Metastock, DataRecordComeLeSueCifre)
{
    // The inputs sit on each edge of the quick reading: four and five digits, eight and nine
    // digits, the year 1000, huge, negative and fractional values, an impossible month or day, NaN
    // and infinity. For every one, DataRecord must agree with formatting through CifreData and
    // parsing with ConvertiDataMetastock, invalid results included.
    const double casi[] = {0, 1, 9999, 10000, 10101, 991231, 1000229, 1040105, 9991231, 10000101, 10001231,
                           20040105, 29991231, 99991231, 999999999, 1e9, 1000000101, 1.5e11, 1e15, 1e16, -1040105,
                           1040105.5, 1040104.999, 1041305, 1040231, 1040100, std::nan(""), HUGE_VAL};
    for (const double x : casi)
        EXPECT_EQ(Metastock::DataRecord(x), Metastock::ConvertiDataMetastock(Metastock::CifreData(x))) << x;
    EXPECT_EQ(Metastock::DataRecord(1040105), QDate(2004, 1, 5));
    // 10000101 has eight digits and is taken as the full year 1000, not as 1000 years after 1900.
    EXPECT_EQ(Metastock::DataRecord(10000101), QDate(1000, 1, 1));
    // Every seventh number from 900000 up to 1299999 covers the years 1990 to 2029 in the
    // years-from-1900 form, along with many impossible month and day pairs. ASSERT stops at the
    // first mismatch.
    for (int n = 900000; n < 1300000; n += 7)
        ASSERT_EQ(Metastock::DataRecord(n), Metastock::ConvertiDataMetastock(Metastock::CifreData(n))) << n;
}

TEST(Metastock, TreTipiDiIndice)
{
    CartellaTemporanea dir;
    dir.scrivi("MASTER", CartellaMetastock::Master(kVoci));
    dir.scrivi("emaster", CartellaMetastock::Emaster(kVoci));
    // The XMaster copy has its file numbers raised by 297, so the third entry becomes 300. Its
    // dates gain 19000000, so 1040105 becomes 20040105, and the date checks below show that both
    // forms read to the same day.
    std::vector<VoceDiProva> x = kVoci;
    for (auto &v : x) {
        v.numeroFile += 297;
        v.primaData += 19000000;
        v.ultimaData += 19000000;
    }
    dir.scrivi("XMaster", CartellaMetastock::Xmaster(x));

    // The file names are in mixed case; each of the three must still be read as its own index
    // kind.
    for (const char *nome : {"MASTER", "emaster", "XMaster"}) {
        const IndiceMetastock i = Metastock::LeggiIndice(dir.file(nome), dir.path());
        ASSERT_EQ(i.Conteggio(), 3) << nome;
        EXPECT_TRUE(i.cartella.endsWith(u'/'));
        EXPECT_EQ(i.voci[0].simbolo, QStringLiteral("ALF"));
        EXPECT_EQ(i.voci[0].nome, QStringLiteral("Alfa"));
        EXPECT_EQ(i.voci[1].simbolo, QStringLiteral("BET"));   // cut at the NUL
        EXPECT_EQ(i.voci[1].periodo, QStringLiteral("W"));
        EXPECT_TRUE(i.voci[2].simbolo.isEmpty());
        EXPECT_EQ(Metastock::ConvertiDataMetastock(i.voci[0].primaData), QDate(2004, 1, 5)) << nome;
        EXPECT_EQ(Metastock::ConvertiDataMetastock(i.voci[0].ultimaData), QDate(2004, 12, 31)) << nome;
    }
    // MASTER keeps the date as its blank-padded text; it is converted only when passed to
    // ConvertiDataMetastock.
    EXPECT_EQ(Metastock::LeggiIndice(dir.file("MASTER"), dir.path()).voci[0].primaData, QStringLiteral(" 1040105"));
    EXPECT_EQ(Metastock::LeggiIndice(dir.file("MASTER"), dir.path()).voci[2].numeroCampi, 5);
    const IndiceMetastock xi = Metastock::LeggiIndice(dir.file("XMaster"), dir.path());
    EXPECT_EQ(xi.voci[2].numeroFile, 300);
    // The XMaster entry reads back 7 fields, although the source entry had 5, while MASTER keeps
    // the 5. That is why the 5-field rejection below is taken from MASTER.
    EXPECT_EQ(xi.voci[2].numeroCampi, 7);
    EXPECT_EQ(xi.secondaWordIntestazione, 1234);

    // emaster before master, then xmaster; a name outside the three gives no entries.
    const QStringList trovati = Metastock::TrovaFileIndice(dir.path());
    // Three index files lie in the folder, yet only two come back: with emaster present, MASTER is
    // not listed.
    ASSERT_EQ(trovati.size(), 2);
    EXPECT_TRUE(trovati[0].endsWith("emaster"));
    EXPECT_TRUE(trovati[1].endsWith("XMaster"));
    dir.scrivi("master.dat", CartellaMetastock::Master(kVoci));
    EXPECT_EQ(Metastock::LeggiIndice(dir.file("master.dat"), dir.path()).Conteggio(), 0);

    // An accepted daily 7-field entry gives an empty string; the weekly entry and the 5-field
    // entry get different messages.
    EXPECT_EQ(Metastock::MotivoRifiuto(xi.voci[0]), QString());
    EXPECT_EQ(Metastock::MotivoRifiuto(xi.voci[1]), QStringLiteral("Sono consentiti solo dati in formato giornaliero (D)."));
    EXPECT_EQ(Metastock::MotivoRifiuto(Metastock::LeggiIndice(dir.file("MASTER"), dir.path()).voci[2]),
              QStringLiteral("Sono consentiti solo dati in formato 7 campi."));
}

// Two bars give ultimoRecord 3, one more than the records. An empty file's word of 1 likewise
// means no records.
TEST(Metastock, FilePrezzi)
{
    CartellaTemporanea dir;
    dir.scrivi("F1.DAT", CartellaMetastock::Prezzi({{1040105, 1.5f, 1.6f, 1.3f, 1.4f, 1000, 0}, {1040106, 2, 2, 2, 2, 0, 0}}));
    dir.scrivi("F300.mwd", CartellaMetastock::Prezzi({}));
    const QString f1 = Metastock::PercorsoFilePrezzi(dir.path(), 1);
    EXPECT_TRUE(f1.endsWith("F1.DAT"));
    const FileDatiMetastock d = Metastock::LeggiFileDati(f1);
    EXPECT_EQ(d.ultimoRecord, 3);
    ASSERT_EQ(d.record.size(), 2u);
    // Record indices follow the order of the values passed to Prezzi: index 0 is the date and
    // index 5 the sixth value, here 1000.
    EXPECT_EQ(d.record[0][1], 1.5f);
    EXPECT_EQ(d.record[0][5], 1000.0f);
    // The date is stored as a number and read through CifreData, so 1040106 becomes 2004-01-06.
    EXPECT_EQ(Metastock::ConvertiDataMetastock(Metastock::CifreData(d.record[1][0])), QDate(2004, 1, 6));
    const QString f300 = Metastock::PercorsoFilePrezzi(dir.path(), 300);
    EXPECT_TRUE(f300.endsWith("F300.mwd"));
    EXPECT_TRUE(Metastock::LeggiFileDati(f300).record.empty());   // last-record word 1: no records
}

TEST(Metastock, FileDanneggiatiRifiutati)
{
    CartellaTemporanea dir;
    QByteArray master = CartellaMetastock::Master(kVoci);
    QByteArray emasterCorto = CartellaMetastock::Emaster(kVoci);
    emasterCorto.chop(1);
    QByteArray xmasterGrande = CartellaMetastock::Xmaster(kVoci);
    // Writing 30000 into the word at offset 10 makes the XMaster fail as damaged rather than be
    // read.
    CartellaMetastock::word(xmasterGrande, 10, 30000);
    QByteArray masterNegativo = master;
    // 0x8001 sets the top bit of the first word, and reading it fails with Overflow rather than as
    // damage.
    CartellaMetastock::word(masterNegativo, 0, 0x8001);
    QByteArray prezzi = CartellaMetastock::Prezzi({{1040105, 1, 1, 1, 1, 1, 1}, {1040106, 1, 1, 1, 1, 1, 1}});
    QByteArray prezziCorti = prezzi.left(prezzi.size() - 3);
    QByteArray prezziZero = prezzi;
    CartellaMetastock::word(prezziZero, 2, 0);

    // A file cut inside its content is FileDanneggiato, while a one-byte index and an empty price
    // file fail earlier with FineFileSuperata.
    const struct { const char *nome; QByteArray dati; bool indice; int errore; } casi[] = {
        {"emaster", emasterCorto, true, ErroreImportazione::FileDanneggiato},
        {"xmaster", xmasterGrande, true, ErroreImportazione::FileDanneggiato},
        {"master", masterNegativo, true, ErroreImportazione::Overflow},
        {"master", QByteArray("\x01", 1), true, ErroreImportazione::FineFileSuperata},
        {"F1.dat", prezziCorti, false, ErroreImportazione::FileDanneggiato},
        {"F1.dat", prezziZero, false, ErroreImportazione::FileDanneggiato},
        {"F1.dat", QByteArray(), false, ErroreImportazione::FineFileSuperata},
    };
    for (const auto &c : casi) {
        dir.scrivi(c.nome, c.dati);
        const QString p = dir.file(c.nome);
        EXPECT_EQ(numeroErrore([&] {
                      if (c.indice)
                          Metastock::LeggiIndice(p, dir.path());
                      else
                          Metastock::LeggiFileDati(p);
                  }),
                  c.errore)
            << c.nome << " " << c.dati.size();
    }
    // A price file that does not exist gives code 53, not one of the ErroreImportazione codes
    // above.
    EXPECT_EQ(numeroErrore([&] { Metastock::LeggiFileDati(dir.file("F9.dat")); }), 53);
}

// The real folders of the shared data, unpacked into a scratch folder.
class CartelleVere : public ::testing::Test {
protected:
    // Returns an empty string when the archive is absent, so each test can fail with a message.
    // Otherwise it unpacks into dir_ with tar and returns the folder named like the archive.
    QString scompatta(const QString &nome)
    {
        const QString archivio = QStringLiteral(VELARIX_DATA_DIR "/metastock/") + nome + QStringLiteral(".tar.xz");
        if (!QFile::exists(archivio))
            return {};
        QProcess tar;
        tar.setWorkingDirectory(dir_.path());
        tar.start(QStringLiteral("tar"), {QStringLiteral("xJf"), archivio});
        EXPECT_TRUE(Terminato(tar));
        EXPECT_EQ(tar.exitCode(), 0) << tar.readAllStandardError().toStdString();
        return dir_.file(nome);
    }
    CartellaTemporanea dir_;
};

TEST_F(CartelleVere, EquisConTreIndici)
{
    const QString cartella = scompatta(QStringLiteral("msdir_equis_b"));
    if (cartella.isEmpty())
        FAIL() << "test data folder absent: " VELARIX_DATA_DIR;
    // LeggiCartella joins both indexes: the two emaster entries come first, then the two XMaster
    // ones, so AZM.L, first in XMaster, is third. The scratch root holds no index and gives no
    // entries.
    const IndiceMetastock tutte = Metastock::LeggiCartella(cartella);
    ASSERT_EQ(tutte.Conteggio(), 4);
    EXPECT_EQ(tutte.voci[1].simbolo, QStringLiteral(".FCHI"));
    EXPECT_EQ(tutte.voci[2].simbolo, QStringLiteral("AZM.L"));
    EXPECT_EQ(Metastock::LeggiCartella(dir_.path()).Conteggio(), 0);
    const QStringList indici = Metastock::TrovaFileIndice(cartella);
    ASSERT_EQ(indici.size(), 2);
    const IndiceMetastock e = Metastock::LeggiIndice(indici[0], cartella);
    const IndiceMetastock x = Metastock::LeggiIndice(indici[1], cartella);
    ASSERT_EQ(e.Conteggio(), 2);
    ASSERT_EQ(x.Conteggio(), 2);
    EXPECT_EQ(e.voci[0].simbolo, QStringLiteral(".DJX"));
    EXPECT_EQ(e.voci[0].nome, QStringLiteral("1/100 Dow Jones"));
    EXPECT_EQ(Metastock::ConvertiDataMetastock(e.voci[0].primaData), QDate(1997, 9, 23));
    EXPECT_EQ(Metastock::ConvertiDataMetastock(e.voci[1].ultimaData), QDate(2011, 12, 27));
    EXPECT_EQ(x.voci[0].simbolo, QStringLiteral("AZM.L"));
    EXPECT_EQ(x.voci[1].numeroFile, 2853);
    EXPECT_EQ(Metastock::ConvertiDataMetastock(x.voci[1].ultimaData), QDate(2011, 12, 27));

    // File 2853 is reached only through XMaster. Prices are single-precision, so closes are
    // compared within 0.001.
    const struct { int numero; size_t barre; QDate prima; float chiusura; } file[] = {
        {1, 1, {1997, 9, 23}, 79.70f}, {2, 2, {1988, 8, 19}, 1308.62f},
        {256, 1, {1996, 12, 31}, 28.5818f}, {2853, 2, {1982, 1, 4}, 7718.84f},
    };
    for (const auto &f : file) {
        const FileDatiMetastock d = Metastock::LeggiFileDati(Metastock::PercorsoFilePrezzi(cartella, f.numero));
        ASSERT_EQ(d.record.size(), f.barre) << f.numero;
        EXPECT_EQ(Metastock::ConvertiDataMetastock(Metastock::CifreData(d.record[0][0])), f.prima);
        EXPECT_NEAR(d.record[0][4], f.chiusura, 0.001) << f.numero;
    }
}

// An intraday entry, period I, gets the same daily-only refusal as a weekly one.
TEST_F(CartelleVere, StooqIntradayRifiutato)
{
    const QString cartella = scompatta(QStringLiteral("msdir_stooq"));
    if (cartella.isEmpty())
        FAIL() << "test data folder absent: " VELARIX_DATA_DIR;
    const QStringList indici = Metastock::TrovaFileIndice(cartella);
    ASSERT_EQ(indici.size(), 1);
    const IndiceMetastock m = Metastock::LeggiIndice(indici[0], cartella);
    ASSERT_EQ(m.Conteggio(), 1);
    EXPECT_EQ(m.voci[0].simbolo, QStringLiteral("2HR.DE"));
    EXPECT_EQ(m.voci[0].periodo, QStringLiteral("I"));
    EXPECT_EQ(Metastock::MotivoRifiuto(m.voci[0]), QStringLiteral("Sono consentiti solo dati in formato giornaliero (D)."));
}
