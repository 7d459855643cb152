// A large archive, generated (never stored in the repository): by default
// 5,000 securities x 5,000 days, 25 M price rows, about 1.3 GB; set
// VELARIX_SCALA=titoli,giorni for another size. The exchange files are kept
// in /tmp/velarix-scala-<titoli>x<giorni> (or VELARIX_SCALA_CARTELLA)
// between runs. Four paths whose cost must follow what they show or write,
// each as a ratio against a baseline run in the same process:
// - the file listed day by day against the same file ordered by security,
//   each into an empty archive (target at most 1.5);
// - the alarm window's scan of every security against a fifth of them,
//   time a row (target at most 1.5: linear in its rows);
// - the alarm scan's best period of a security with 50,000 stored trades
//   against the whole trade report it used to build (the lower the better);
// - the securities window's statistics against the query that joined and
//   grouped the whole price table (target under 2 s). An archive from an
//   earlier version gets its statistics at the first open, timed.
// VELARIX_SCALA_RIUSA=1 skips the imports and reuses the archive the last
// run left in the folder. Wall clock throughout (the imports wait on the
// disk); the others run in turns, each first every other time, and give the
// best of three.
#include "FileScambioBench.h"
#include "ImportaBench.h"
#include "Tempi.h"
#include "core/ArchivioVuoto.h"
#include "core/BancaDati.h"
#include "core/ConvertiChiusura.h"
#include "core/DBDati.h"
#include "core/DBDatiQuery.h"
#include "core/DBDatiReport.h"
#include "core/Progresso.h"
#include "core/SchemaArchivio.h"
#include "dataimport/ImportaDati.h"
#include "dataimport/RegistroTitoli.h"
#include "trading/ServiziTS.h"
#include "trading/frmAllarmi.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTableWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

int titoli = 5000, giorni = 5000;
QString cartella;

QString fileScambio(bool perTitolo)
{
    const QString percorso = QDir(cartella).filePath(perTitolo ? QStringLiteral("per-titolo.txt")
                                                               : QStringLiteral("per-giorno.txt"));
    const qint64 atteso = static_cast<qint64>(titoli) * giorni;
    if (QFileInfo(percorso + QStringLiteral(".fatto")).exists())
        return percorso;
    std::printf("writing %s (%lld rows)\n", qPrintable(percorso), static_cast<long long>(atteso));
    if (!ScriviFileScambioOrdinato(percorso, giorni, titoli, perTitolo))
        return {};
    QFile segno(percorso + QStringLiteral(".fatto"));
    segno.open(QIODevice::WriteOnly);
    return percorso;
}

// Best of three of each side, in turns, each first every other time.
void inTurni(const std::function<void()> &nostro, const std::function<void()> &base, Tempi &tn, Tempi &tb)
{
    for (int giro = 0; giro < 3; ++giro)
        for (int lato = 0; lato < 2; ++lato) {
            QElapsedTimer t;
            t.start();
            if ((lato == 0) == (giro % 2 == 0)) {
                nostro();
                tn.aggiungi(t);
            } else {
                base();
                tb.aggiungi(t);
            }
        }
}

class ServiziScala : public ServiziTS {
public:
    void TraduciForm(QWidget *) override {}
    std::unique_ptr<Progresso> ApriProgresso(QWidget *) override { return std::make_unique<ProgressoMuto>(); }
    void AggiungiGrafico(const QString &) override {}
};

// Seconds of the alarm window's scan over the securities 1..quanti, each
// with run parameters and no stored trade.
double scansione(int quanti)
{
    {
        SqlTransaction t(BancaDati());
        BancaDati().exec(QStringLiteral("DELETE FROM Titolo_TS_Parameters"));
        auto st = BancaDati().prepare(QStringLiteral(
            "INSERT INTO Titolo_TS_Parameters (cod_titolo, tipo_ts, nomeparametro, valoreparametro, ordine) "
            "VALUES (?1, 1, 'Titolo', 'x', 0)"));
        for (int c = 1; c <= quanti; ++c)
            st.bind(1, c).run();
        t.commit();
    }
    frmAllarmi::Mostra();
    frmAllarmi &f = frmAllarmi::Istanza();
    QElapsedTimer t;
    t.start();
    f.cmdCalcola->click();
    const double s = static_cast<double>(t.nsecsElapsed()) / 1e9;
    const bool tutte = f.dgAlarm->rowCount() == quanti && f.dgAlarm->item(quanti - 1, 5)->text() == "NO DATA";
    delete frmAllarmi::Aperto();
    return tutte ? s : -1;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const char *s = std::getenv("VELARIX_SCALA"))
        std::sscanf(s, "%d,%d", &titoli, &giorni);
    cartella = qEnvironmentVariableIsSet("VELARIX_SCALA_CARTELLA")
                   ? qEnvironmentVariable("VELARIX_SCALA_CARTELLA")
                   : QStringLiteral("/tmp/velarix-scala-%1x%2").arg(titoli).arg(giorni);
    QDir().mkpath(cartella);
    const QString perGiorno = fileScambio(false), perTitolo = fileScambio(true);
    if (perGiorno.isEmpty() || perTitolo.isEmpty()) {
        std::fprintf(stderr, "cannot write the exchange files in %s\n", qPrintable(cartella));
        return 1;
    }
    const double righe = static_cast<double>(titoli) * giorni;
    std::printf("%d securities x %d days, %.0f rows\n", titoli, giorni, righe);

    // 1. The two orders of one file, one after the other (each takes minutes).
    const QString dati = QDir(cartella).filePath(QStringLiteral("archivio"));
    if (!qEnvironmentVariableIsSet("VELARIX_SCALA_RIUSA") || !QFileInfo::exists(dati)) {
        const double sTitolo = ImportaInArchivioNuovo(perTitolo, dati);
        const double sGiorno = ImportaInArchivioNuovo(perGiorno, dati);
        if (sTitolo < 0 || sGiorno < 0) {
            std::fprintf(stderr, "an import failed\n");
            return 1;
        }
        std::printf("import ordered by security: %.1f s (%.0f k rows/s); listed day by day: %.1f s (%.0f k rows/s); "
                    "day by day / by security = %.2f (target at most 1.5)\n",
                    sTitolo, righe / sTitolo / 1e3, sGiorno, righe / sGiorno / 1e3, sGiorno / sTitolo);
    }
    std::fflush(stdout);
    DBDati::ApriBancaDati(dati);
    // An archive left by an earlier version has no statistics: the start-up builds them once.
    if (!SchemaArchivio::HaStatisticaTitoli(BancaDati())) {
        QElapsedTimer t;
        t.start();
        ConvertiChiusura::Converti(BancaDati());
        std::printf("statistics of an archive without them, built from its rows at the start-up: %.1f s\n",
                    static_cast<double>(t.nsecsElapsed()) / 1e9);
    }

    // 2. The securities window's statistics.
    Tempi statNuove, statVecchie;
    size_t lette = 0;
    inTurni([&] { lette = RegistroTitoli::Carica().size(); },
            [&] {
                auto st = BancaDati().prepare(QStringLiteral(
                    "SELECT t.cod_titolo, t.cod_yahoo, t.desc_yahoo, t.nome_gruppo_titolo, t.nome_gruppo_titolo_2, "
                    "t.nome_gruppo_titolo_3, t.nome_gruppo_titolo_4, MIN(g.Data), MAX(g.Data), COUNT(*) "
                    "FROM Titolo t JOIN Chiusura c ON c.cod_titolo = t.cod_titolo "
                    "JOIN Giorno g ON g.cod_giorno = c.cod_giorno GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 3"));
                while (st.next()) {
                }
            },
            statNuove, statVecchie);
    std::fflush(stdout);
    std::printf("securities window, %zu lines: %.2f s (target under 2 s); the whole-table query: %.2f s; "
                "ratio %.3f\n",
                lette, statNuove.migliore, statVecchie.migliore, statNuove.migliore / statVecchie.migliore);

    // 3. The best period against the whole report, 200 periods of 250 trades.
    {
        SqlTransaction t(BancaDati());
        auto st = BancaDati().prepare(QStringLiteral(
            "INSERT INTO Trading_Result (cod_titolo, tipo_ts, giorni_ts, data_acq, valore_acq, data_ven, valore_ven) "
            "VALUES (1, 1, ?1, ?2, ?3, ?4, ?5)"));
        BancaDati().exec(QStringLiteral("DELETE FROM Trading_Periodo WHERE cod_titolo = 1"));
        const QDate primo(1990, 1, 1);
        for (int p = 0; p < 200; ++p)
            for (int k = 0; k < 250; ++k)
                st.bind(1, QString::number(p + 2)).bind(2, primo.addDays(k * 10)).bind(3, 10.0 + (p * k) % 7)
                    .bind(4, primo.addDays(k * 10 + 5)).bind(5, 10.0 + (p + k) % 11).run();
        t.commit();
    }
    const QString nome = DBDati::LeggiDescTitolo(1);
    Tempi periodoNuovo, periodoVecchio;
    QString nuovo, vecchio;
    inTurni([&] { nuovo = DBDati::MigliorPeriodoTrading(nome, 1).value_or(QString()); },
            [&] { vecchio = DBDati::ApriReportTrading(nome, 1).front().Giorni_TS; }, periodoNuovo, periodoVecchio);
    std::printf("best period of 50,000 trades: %.4f s against the whole report's %.4f s, ratio %.3f%s\n",
                periodoNuovo.migliore, periodoVecchio.migliore, periodoNuovo.migliore / periodoVecchio.migliore,
                nuovo == vecchio ? "" : " (DIFFERENT PERIODS)");

    // 4. The alarm window, a row's time over all the securities against a fifth.
    ServiziScala servizi;
    FinestreTS::ImpostaServizi(&servizi);
    const int parte = std::max(1, titoli / 5);
    Tempi parteT, tutteT;
    bool fallita = false;
    inTurni([&] { fallita |= scansione(titoli) < 0; }, [&] { fallita |= scansione(parte) < 0; }, tutteT, parteT);
    FinestreTS::ImpostaServizi(nullptr);
    std::printf("alarm window: %d rows %.2f s, %d rows %.2f s; time a row, all / a fifth = %.2f "
                "(target at most 1.5)%s\n",
                titoli, tutteT.migliore, parte, parteT.migliore,
                (tutteT.migliore / titoli) / (parteT.migliore / parte), fallita ? " (A SCAN FAILED)" : "");
    DBDati::ChiudiBancaDati();
    return 0;
}
