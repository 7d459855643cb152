// Numbers read from files and typed into boxes mean what they say under
// every session locale: a field is a number as a whole or fails its line, a
// grouped whole number is what the file's convention makes it and a price
// read so is named in the summary, a number too small for a double is never
// 0, and the daily values editor reads and shows as every other box.
#include "core/ArchivioProva.h"
#include "core/Formato.h"
#include "dataimport/ImportaDati.h"
#include "dataimport/Importa_FileASCII.h"
#include "dataimport/ValoriTitolo.h"
#include <QFile>
#include <QLocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

using namespace std::string_view_literals;

namespace {

constexpr double Fallisce = std::numeric_limits<double>::quiet_NaN();
// A text that has no place in an exchange file: its comma splits the row.
constexpr double NonApplicabile = -1;

QByteArray byte(std::string_view testo) { return QByteArray(testo.data(), static_cast<qsizetype>(testo.size())); }

class CampiNumerici : public ArchivioProva {
protected:
    void SetUp() override
    {
        ArchivioProva::SetUp();
        QLocale::setDefault(QLocale::system());
        titolo(1, QStringLiteral("Alfa"), QStringLiteral("ALF"));
    }

    // The value the archive holds for the day, or nothing.
    static std::optional<double> memorizzato(const char *colonna)
    {
        auto st = BancaDati().prepare(QStringLiteral("SELECT ") + QLatin1String(colonna) +
                                      QStringLiteral(" FROM Chiusura WHERE cod_titolo = 1"));
        return st.next() ? std::optional<double>(st.real(0)) : std::nullopt;
    }

    // One exchange row with `campo` as its close or its volume: what went in.
    std::optional<double> scambio(std::string_view campo, bool volume)
    {
        esegui("DELETE FROM Chiusura");
        const QByteArray riga = volume ? "2004-01-05,Alfa,ALF," + byte(campo) + ",5,5,5,5"
                                       : "2004-01-05,Alfa,ALF,1000," + byte(campo) + ",5,5,5";
        dir.scrivi(QStringLiteral("f.dat"), "DNTVCOLH\r\n" + riga + "\r\n");
        Importa w(BancaDati());
        ImportaDati importa(w);
        ProgressoMuto muto;
        const ImportaDati::Esito esito = importa.ImportaFileDati(dir.file(QStringLiteral("f.dat")), 0, muto);
        const std::optional<double> v = memorizzato(volume ? "QtaScambiate" : "Chiusura");
        EXPECT_EQ(esito.conteggio.fallite == 1, !v) << esito.log.toStdString();
        return v;
    }

    // A page of ";"-separated fields with ISO dates, every date in the period.
    static ImpostazioniTesto pagina(const char *campi, const char *decimale)
    {
        ImpostazioniTesto s;
        s.stringaImportazione = QString::fromLatin1(campi);
        s.formatoData = QStringLiteral("YYYYMMDD");
        s.separatoreData = QStringLiteral("-");
        s.separatoreCampi = QStringLiteral(";");
        s.separatoreDecimale = QString::fromLatin1(decimale);
        s.saltaPrimaRiga = false;
        s.dataDa = QDate(1900, 1, 1);
        s.dataAl = QDate(2100, 1, 1);
        return s;
    }

    // One delimited or PRN row with `campo` as its close or its volume.
    std::optional<double> testo(std::string_view campo, const char *decimale, bool prn, bool volume)
    {
        esegui("DELETE FROM Chiusura");
        const ImpostazioniTesto s = pagina("DOCV", decimale);
        const QByteArray riga = volume ? "2004-01-05;5;5;" + byte(campo) : "2004-01-05;5;" + byte(campo) + ";1000";
        dir.scrivi(QStringLiteral("f.txt"), riga + "\r\n");
        Importa w(BancaDati());
        Importa_FileASCII imp(w);
        ProgressoMuto muto;
        int16_t cod = 1;
        QString nome;
        int64_t conteggioByte = 0;
        log = prn ? imp.ImportaFilePRN(cod, nome, dir.file(QStringLiteral("f.txt")), conteggioByte, s, muto)
                  : imp.ImportaFileASCII(cod, dir.file(QStringLiteral("f.txt")), conteggioByte, s, muto);
        conteggio = imp.Conteggio();
        const std::optional<double> v = memorizzato(volume ? "QtaScambiate" : "Chiusura");
        EXPECT_EQ(conteggio.fallite == 1, !v) << log.toStdString();
        return v;
    }

    static void confronta(std::optional<double> letto, double atteso, std::string_view campo, const char *lettore)
    {
        const std::string nome = std::string(lettore) + " [" + QString::fromLatin1(byte(campo)).toStdString() + "]";
        if (std::isnan(atteso))
            EXPECT_FALSE(letto) << nome << " stored " << letto.value_or(0);
        else if (!letto)
            ADD_FAILURE() << nome << " failed";
        else
            EXPECT_DOUBLE_EQ(*letto, atteso) << nome;
    }

    QString log;
    ConteggioRighe conteggio;
};

} // namespace

// Each field through each file reader: the exchange file (decimal "."),
// delimited text and PRN with the page's decimal "." and ",".
TEST_F(CampiNumerici, OgniLettoreDiFileLeggeIlCampoIntero)
{
    const struct {
        std::string_view campo;
        double scambio, punto, virgola; // Fallisce: the line fails
    } prezzi[] = {
        {"12.5"sv, 12.5, 12.5, Fallisce},
        {"12,5"sv, NonApplicabile, Fallisce, 12.5},
        {"10.0\0" "400"sv, Fallisce, Fallisce, Fallisce},
        {"\0" "1008"sv, Fallisce, Fallisce, Fallisce},
        {"10.5\x01"sv, Fallisce, Fallisce, Fallisce},
        {"12abc"sv, Fallisce, Fallisce, Fallisce},
        {"1.2.3"sv, Fallisce, Fallisce, Fallisce},
        {" 1 000.5 "sv, 1000.5, 1000.5, Fallisce},
        {"1.5e1"sv, 15, 15, Fallisce},
        {"1e-5"sv, Fallisce, Fallisce, Fallisce},
        {"1e-400"sv, Fallisce, Fallisce, Fallisce},
        {"-1e-400"sv, Fallisce, Fallisce, Fallisce},
        // Grouping: one to three digits, the first not 0, then groups of three.
        {"0,125"sv, NonApplicabile, Fallisce, 0.125},
        {"0.125"sv, 0.125, 0.125, Fallisce},
        {"-0,125"sv, NonApplicabile, Fallisce, -0.125},
        {"012,500"sv, NonApplicabile, Fallisce, 12.5},
        {"1,125"sv, NonApplicabile, 1125, 1.125},
        {"1.125"sv, 1.125, 1.125, 1125},
        {"1,234,567.5"sv, NonApplicabile, 1234567.5, Fallisce},
        {"1.234.567,5"sv, NonApplicabile, Fallisce, 1234567.5},
        {"1,2345"sv, NonApplicabile, Fallisce, 1.2345},
        {"1234,567"sv, NonApplicabile, Fallisce, 1234.567},
        {"1,234,56"sv, NonApplicabile, Fallisce, Fallisce},
    };
    for (const auto &c : prezzi) {
        if (c.scambio != NonApplicabile)
            confronta(scambio(c.campo, false), c.scambio, c.campo, "exchange close");
        confronta(testo(c.campo, ".", false, false), c.punto, c.campo, "text close, decimal .");
        confronta(testo(c.campo, ".", true, false), c.punto, c.campo, "PRN close, decimal .");
        confronta(testo(c.campo, ",", false, false), c.virgola, c.campo, "text close, decimal ,");
        confronta(testo(c.campo, ",", true, false), c.virgola, c.campo, "PRN close, decimal ,");
    }

    const struct {
        std::string_view campo;
        double scambio, punto, virgola;
    } volumi[] = {
        {"1\0" "9"sv, Fallisce, Fallisce, Fallisce},
        {"\0" "1008"sv, Fallisce, Fallisce, Fallisce},
        {"\0"sv, Fallisce, Fallisce, Fallisce},
        // A control character is no blank, nor an empty field.
        {"\v"sv, Fallisce, Fallisce, Fallisce},
        {"\f"sv, Fallisce, Fallisce, Fallisce},
        {"\t7\t"sv, 7, 7, 7},
        {"12,500"sv, NonApplicabile, 12500, 12.5 /* to the even whole */},
        {"12.500"sv, 12.5, 12.5, 12500},
        {"1e-400"sv, 0, 0, 0},
        {""sv, 0, 0, 0},
    };
    for (const auto &c : volumi) {
        const auto intero = [](double v) { return std::isnan(v) ? v : std::nearbyint(v); };
        if (c.scambio != NonApplicabile)
            confronta(scambio(c.campo, true), intero(c.scambio), c.campo, "exchange volume");
        confronta(testo(c.campo, ".", false, true), intero(c.punto), c.campo, "text volume, decimal .");
        confronta(testo(c.campo, ",", true, true), intero(c.virgola), c.campo, "PRN volume, decimal ,");
    }
}

// A field that is no number because of the other mark says that the decimal
// separator may be wrong; prices read as grouped thousands are counted in
// the summary with one of them, volumes are not.
TEST_F(CampiNumerici, IlSeparatoreDecimaleForseSbagliatoSiVede)
{
    for (const char *decimale : {".", ","}) {
        const bool punto = decimale[0] == '.';
        testo(punto ? "0,125"sv : "0.125"sv, decimale, false, false);
        EXPECT_TRUE(log.contains(QStringLiteral("separatore decimale"))) << log.toStdString();
        testo(punto ? "1,125"sv : "1.125"sv, decimale, false, false);
        EXPECT_EQ(conteggio.prezziRaggruppati, 1);
        EXPECT_TRUE(conteggio.Riepilogo().contains(punto ? QStringLiteral("1,125") : QStringLiteral("1.125")))
            << conteggio.Riepilogo().toStdString();
        testo(punto ? "12,500"sv : "12.500"sv, decimale, false, true);
        EXPECT_EQ(conteggio.prezziRaggruppati, 0);
        EXPECT_FALSE(conteggio.Riepilogo().contains(QStringLiteral("separatore")));
    }
}

// A real series of prices under 1 with three European decimals, imported
// with the decimal at ".": no row goes in at a thousand times its price.
// Prices of 1 and more written so go in as grouped thousands, and the
// summary names them.
TEST_F(CampiNumerici, PrezziEuropeiConIlPuntoComeDecimale)
{
    QFile f(QStringLiteral(VELARIX_SOURCE_DIR "/tests/data/msft-timeseries.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> righe = f.readAll().split('\n');
    const QLocale it(QLocale::Italian, QLocale::Italy);
    for (const double scala : {0.01, 0.1}) {
        SCOPED_TRACE(scala);
        QByteArray file;
        int n = 0;
        for (const QByteArray &r : righe.mid(1)) {
            const QList<QByteArray> c = r.trimmed().split(';');
            if (c.size() < 6)
                continue;
            QByteArray e = c[0];
            for (int i = 1; i <= 4; ++i)
                e += ';' + it.toString(c[i].toDouble() * scala, 'f', 3).toUtf8();
            file += e + ';' + c[5] + "\r\n";
            ++n;
        }
        ASSERT_EQ(n, 249);
        esegui("DELETE FROM Chiusura");
        const ImpostazioniTesto s = pagina("DOHLCV", ".");
        dir.scrivi(QStringLiteral("msft.csv"), file);
        Importa w(BancaDati());
        Importa_FileASCII imp(w);
        ProgressoMuto muto;
        int16_t cod = 1;
        int64_t conteggioByte = 0;
        log = imp.ImportaFileASCII(cod, dir.file(QStringLiteral("msft.csv")), conteggioByte, s, muto);
        const ConteggioRighe &esito = imp.Conteggio();
        if (scala < 0.05) {
            EXPECT_EQ(esito.scritte, 0);
            EXPECT_EQ(esito.fallite, 249);
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Chiusura")), 0);
            EXPECT_TRUE(log.contains(QStringLiteral("separatore decimale"))) << log.left(400).toStdString();
        } else {
            EXPECT_EQ(esito.scritte, 249);
            EXPECT_EQ(esito.prezziRaggruppati, 4 * 249);
            const QString riepilogo = esito.Riepilogo();
            EXPECT_TRUE(riepilogo.contains(QStringLiteral(": 996 ("))) << riepilogo.toStdString();
            EXPECT_TRUE(riepilogo.contains(QStringLiteral("6,063 alla riga 1"))) << riepilogo.toStdString(); // the first close, 60.625 / 10
        }
    }
}

// The daily values editor reads a typed value as every other box does, in
// the session's locale and without grouping, and offers every stored digit.
TEST_F(CampiNumerici, LEditorLeggeEMostraComeOgniCasella)
{
    const QLocale l;
    const QString p = l.decimalPoint(), g = l.groupSeparator();
    prezzo(1, QDate(2026, 2, 2), 10, 10, 10, 10, 1000);
    const struct {
        QString testo;
        double atteso; // Fallisce: refused, nothing saved
    } casi[] = {
        {QStringLiteral("1") + g + QStringLiteral("234"), Fallisce},
        {QStringLiteral("1") + g + QStringLiteral("234") + p + QStringLiteral("5"), Fallisce},
        {QStringLiteral("1234") + p + QStringLiteral("5"), 1234.5},
        {QStringLiteral(" 12 "), 12},
        {QStringLiteral("12") + QChar(0) + QStringLiteral("5"), Fallisce},
        {QStringLiteral("\v"), Fallisce},
        {QStringLiteral("12\f"), Fallisce},
        {QStringLiteral("\t12"), 12},
        {QStringLiteral("1e-400"), Fallisce},
        {QStringLiteral("1e-5"), Fallisce},
        {QStringLiteral("123456789") + p + QStringLiteral("1234"), 123456789.1234},
    };
    for (const auto &c : casi) {
        auto righe = ValoriTitolo(1).Carica();
        ASSERT_EQ(righe.size(), 1u);
        righe[0].celle[2] = c.testo;
        righe[0].modificata[2] = true;
        messaggi.messaggi.clear();
        const bool salvato = ValoriTitolo(1).Salva(righe, 0, 0);
        if (std::isnan(c.atteso)) {
            EXPECT_FALSE(salvato) << c.testo.toStdString();
            EXPECT_EQ(*memorizzato("Chiusura"), 10) << c.testo.toStdString();
        } else {
            EXPECT_TRUE(salvato) << c.testo.toStdString();
            EXPECT_EQ(*memorizzato("Chiusura"), c.atteso) << c.testo.toStdString();
        }
        esegui("UPDATE Chiusura SET Chiusura = 10");
    }

    // What the editor offers is the whole stored value, which reads back as it.
    for (const double v : {123456789.1234, 900719925474.0991, 0.0001, 46.35, 1234567.0}) {
        RigaValori r;
        r.prezzi[1] = v;
        const QString offerto = ValoriTitolo::ValoreIniziale(r, 2);
        double letto = 0;
        EXPECT_TRUE(Formato::Leggi(offerto, letto)) << offerto.toStdString();
        EXPECT_EQ(letto, v) << offerto.toStdString();
        EXPECT_FALSE(offerto.contains(g)) << offerto.toStdString();
    }
}
